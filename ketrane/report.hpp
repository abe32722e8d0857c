// The three PASS lines of a box-SOS certificate that passed every check.
#pragma once

#include <string>

#include "ketrane/claimed_bounds.hpp"

namespace ketrane {

// The three PASS lines, as one text.
std::string pass_report(count size, count triangle_count, cert_int min_margin, const ClaimedBounds& claims);

}  // namespace ketrane
