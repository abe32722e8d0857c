// The box-SOS checker: everything `ketrane` does with a certificate's token stream.
//
// Phases, in order; the first failure ends the run and nothing later is computed:
//   1. read and range-check every field, building H as the records arrive
//   2. "trailing tokens"
//   3. the multiplier sum
//   4. residual diagonal dominance, row by row
//   5. the q_L bound, the delta_3 bound, the PRS08 comparison
//   6. the three PASS lines, all at once
#pragma once

#include <string>

#include "core/entry.hpp"
#include "core/tokens.hpp"

namespace ketrane {

// Returns the three PASS lines; rejects through `fail`.
std::string check_box_sos(core::T& tokens);

// The program's entry: the verdict `ketrane path` gives, loading included, without printing.
core::Verdict verify(const char* path);

}  // namespace ketrane
