// The two verifiers as the fuzz targets see them.
#pragma once

#include "tests/fuzz/harness.hpp"

namespace fuzz {

const Program& ketrane_program();
const Program& dovalin_program();

}  // namespace fuzz
