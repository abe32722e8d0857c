// The continuum certificate, read in its fixed order and range-checked value by value.
//
//   AP_DOVALIN_V1
//   L <cells>                     exactly 548                          "parameters"
//   denom <D>                     1..10^9                              "parameters"
//   factor_scale <R>              1..10^9                              "parameters"
//   U <274·274 values>            0..10^15 each, by rows               "matrix range"
//   V <274·274 values>            0..10^15 each, by rows               "matrix range"
//   NA <lower triangle>           see matrix_sections.hpp              "N range"
//   NB <lower triangle>
//   eta <274 values>              0..10^15 each                        "eta range"
//   factor_sym <lower triangle>   see matrix_sections.hpp              "factor range"
//   factor_anti <lower triangle>
//   (nothing more)                                                     "trailing tokens"
//
// Every number, L included, is read as a certificate integer; a malformed one fails with
// "bad {}" and its label (L, D, R, U, V, eta, or the section keyword). The three header values
// are checked together once all three have been read; every other value is checked before
// the next token is read. Nothing is computed from the values until the stream is exhausted.
#pragma once

#include <cstdint>
#include <vector>

#include "core/tokens.hpp"
#include "dovalin/dimensions.hpp"
#include "dovalin/matrix_sections.hpp"

namespace dovalin {

// The tables are range-checked to 0..10^15 as they arrive, so 64 bits hold them exactly.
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

}  // namespace dovalin
