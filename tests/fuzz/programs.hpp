// The two verifiers as the fuzz targets see them. Each target links exactly one of them,
// since each program compiles the shared core with its own texts.
#pragma once

#include "tests/fuzz/harness.hpp"

namespace fuzz {

const Program& ketrane_program();
const Program& dovalin_program();

}  // namespace fuzz
