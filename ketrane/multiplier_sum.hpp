// The claimed multiplier sum, recomputed exactly: S must equal the sum of all diag values and
// all triangle multipliers ("sum {} != claim {}"; overflow labels "diag sum", "multiplier sum").
#pragma once

#include <vector>

#include "ketrane/limits.hpp"

namespace ketrane {

void check_multiplier_sum(const std::vector<cert_int>& diag, cert_int lambda_sum, cert_int claimed_sum);

}  // namespace ketrane
