// The three PASS lines of a continuum certificate that passed every check.
#pragma once

#include <string>

#include "dovalin/limits.hpp"

namespace dovalin {

// The three PASS lines, as one text.
std::string pass_report(cert_int margin_sym, cert_int margin_anti);

}  // namespace dovalin
