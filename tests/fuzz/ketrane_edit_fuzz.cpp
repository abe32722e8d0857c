// The whole road of `ketrane` on its shipped certificate, edited by the input (edits.hpp).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/edits.hpp"
#include "tests/fuzz/programs.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::EditedCertificate base(fuzz::read_whole_file(BASE_CERTIFICATE));
    const fuzz::Program& program = fuzz::ketrane_program();
    const std::string text = base.apply(data, size);
    fuzz::require_possible(program, text, fuzz::run(program, text));
    return 0;
}
