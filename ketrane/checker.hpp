// The box-SOS checker: everything `ketrane` does with a certificate's token stream.
//
// Phases, in order; the first failure ends the run and nothing later is computed:
//   1. read and range-check every field, building H as the records arrive
//      (box_sos_certificate.hpp, target_matrix.hpp), "trailing tokens"
//   2. the multiplier sum (multiplier_sum.hpp)
//   3. residual diagonal dominance, row by row (residual.hpp)
//   4. the q_L bound, the delta_3 bound, the PRS08 comparison (claimed_bounds.hpp)
//   5. the three PASS lines, all at once (report.hpp)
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
