// The four 274×274 matrix sections of a continuum certificate.
//
//   <keyword> then 274·275/2 integers: the lower triangle with the diagonal, by rows
//   (0,0) (1,0) (1,1) (2,0) ... (273,273); the upper triangle is never written.
//
//   read_sym     "NA", "NB"                    0..10^15 each         "N range"
//   read_factor  "factor_sym", "factor_anti"   |v| <= 10^12 each     "abs overflow", "factor range"
//
// Entries are read with the section's keyword as their label ("bad NA", "bad factor_sym"),
// and each is range-checked before the next token is read. A section one entry short thus
// swallows the next keyword as its last entry and fails on it; one entry too many leaves a
// number where the next keyword is due.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/tokens.hpp"
#include "dovalin/dimensions.hpp"

namespace dovalin {

// A 274×274 certificate table, row-major: entry (i, j) is element 274·i + j. Its entries are range-checked
// as they are read, to 0..10^15 < 2^63, so 64 bits hold them exactly; every use widens them
// to certificate integers before any arithmetic.
using TableMatrix = std::vector<std::int64_t>;

// A 274×274 lower-triangular factor, row-major, zero above the diagonal. Its entries are at
// most 10^12 < 2^63 in size, so 64 bits hold them exactly and the products of two fit the
// 128-bit type without a test.
using FactorMatrix = std::vector<std::int64_t>;

// Symmetric: the value read for (i, j) is stored at (i, j) and at (j, i).
TableMatrix read_sym(core::T& tokens, std::string_view keyword);

// Lower triangular: the value read for (i, j) is stored at (i, j) only.
FactorMatrix read_factor(core::T& tokens, std::string_view keyword);

}  // namespace dovalin
