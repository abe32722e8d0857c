// The continuum checker: everything `dovalin` does with a certificate's token stream.
//
// Phases, in order; the first failure ends the run and nothing later is computed:
//   1. read and range-check every field (continuum_certificate.hpp), "trailing tokens"
//   2. the built-in candidate and its balance (candidate.hpp)
//   3. the field distribution of every cell and their reflection (field_distributions.hpp)
//   4. the quadratic matrix and its reflection (quadratic_matrix.hpp)
//   5. row budgets and the two sector matrices, their symmetry (sector_matrices.hpp)
//   6. the PSD residual check, symmetric sector first, then antisymmetric (check_psd.hpp)
//   7. the candidate's score (candidate_score.hpp), then the three PASS lines, all at once
//      (report.hpp)
#pragma once

#include <string>

#include "core/entry.hpp"
#include "core/tokens.hpp"

namespace dovalin {

// Returns the three PASS lines; rejects through `fail`.
std::string check_continuum(core::T& tokens);

// The program's entry: the verdict `dovalin path` gives, loading included, without printing.
core::Verdict verify(const char* path);

}  // namespace dovalin
