// A start for the solver from an earlier continuum certificate: its multipliers divided by D.
// The solver then begins where that certificate stands instead of at zero; its factors are not
// read back, only checked to be in range as the verifier reads them.
#pragma once

#include <string>

#include "dovalin/continuum_certificate.hpp"
#include "tools/dovalin-prove/multipliers.hpp"

namespace dovalin_prove {

Multipliers multipliers_of(const dovalin::ContinuumCertificate& cert);

// Throws std::invalid_argument with the verifier's words when the file cannot be read as a
// continuum certificate ("start FILE: ..."). A certificate that reads but would not pass still
// gives a start: the solver keeps its multipliers feasible from the first step on.
Multipliers read_start(const std::string& path);

}  // namespace dovalin_prove
