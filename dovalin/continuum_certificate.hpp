// The continuum certificate, read in its fixed order and range-checked value by value; the
// ranges are those of limits.hpp.
//
//   AP_DOVALIN_V1
//   L <cells>                     exactly 548                          "parameters"
//   denom <D>                     1..10^9                              "parameters"
//   factor_scale <R>              1..10^9                              "parameters"
//   U <274·274 values>            0..10^15 each, by rows               "matrix range"
//   V <274·274 values>            0..10^15 each, by rows               "matrix range"
//   NA <lower triangle>           0..10^15 each                        "N range"
//   NB <lower triangle>
//   eta <274 values>              0..10^15 each                        "eta range"
//   factor_sym <lower triangle>   |v| <= 10^12 each                    "abs overflow", "factor range"
//   factor_anti <lower triangle>
//   (nothing more)                                                     "trailing tokens"
//
// A lower triangle is 274·275/2 integers, the lower triangle with the diagonal by rows:
// (0,0) (1,0) (1,1) (2,0) ... (273,273); the upper triangle is never written. NA and NB are
// symmetric (the value read for (i, j) lands at (i, j) and (j, i)); the factors are lower
// triangular (zero above the diagonal).
//
// Every number, L included, is read as a certificate integer; a malformed one fails with
// "bad {}" and its label (L, D, R, U, V, eta, or the section keyword: "bad NA",
// "bad factor_sym"). The three header values are checked together once all three have been
// read; every other value is checked before the next token is read. A triangle section one
// entry short thus swallows the next keyword as its last entry and fails on it; one entry
// too many leaves a number where the next keyword is due. Nothing is computed from the values
// until the stream is exhausted.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/tokens.hpp"
#include "dovalin/limits.hpp"

namespace dovalin {

// A 274×274 certificate table, row-major: entry (i, j) is element 274·i + j. Its entries are
// range-checked as they are read, to 0..10^15 < 2^63, so 64 bits hold them exactly; every use
// widens them to certificate integers before any arithmetic.
using TableMatrix = std::vector<std::int64_t>;

// A 274×274 lower-triangular factor, row-major, zero above the diagonal, |x| <= 10^12 < 2^63.
using FactorMatrix = std::vector<std::int64_t>;

struct ContinuumCertificate {
    cert_int denom = 0;               // D: 1..10^9
    cert_int factor_scale = 0;        // R: 1..10^9
    TableMatrix U;                    // 274×274, row-major, 0..10^15
    TableMatrix V;                    // 274×274, row-major, 0..10^15
    TableMatrix NA;                   // symmetric, 0..10^15
    TableMatrix NB;                   // symmetric, 0..10^15
    std::vector<std::int64_t> eta;    // 274 values, 0..10^15
    FactorMatrix factor_sym;          // lower triangular, |x| <= 10^12
    FactorMatrix factor_anti;         // lower triangular, |x| <= 10^12
};

ContinuumCertificate read_continuum(core::T& tokens);

// One triangle section each, keyword included: "NA" or "NB" for `read_sym`, "factor_sym" or
// "factor_anti" for `read_factor`.
TableMatrix read_sym(core::T& tokens, std::string_view keyword);
FactorMatrix read_factor(core::T& tokens, std::string_view keyword);

}  // namespace dovalin
