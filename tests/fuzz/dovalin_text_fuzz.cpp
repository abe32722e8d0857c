// The whole road of `dovalin` from a certificate text to its verdict, the text being the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/programs.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Program& program = fuzz::dovalin_program();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::require_possible(program, text, fuzz::run(program, text));
    return 0;
}
