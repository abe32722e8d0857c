#include "core/entry.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/fail.hpp"
#include "core/load.hpp"
#include "core/program_texts.hpp"
#include "core/utf8.hpp"

namespace core {

namespace {

bool is_utf8(const char* argument) {
    Utf8Validator utf8;
    utf8.feed(reinterpret_cast<const unsigned char*>(argument), std::strlen(argument));
    return utf8.finish();
}

}  // namespace

int run_program(int argc, char** argv, Checker checker) {
    // Arguments are UTF-8 text; one that is not cannot name a certificate reliably.
    for (int i = 0; i < argc; ++i) {
        if (!is_utf8(argv[i])) fail("command-line argument is not valid UTF-8");
    }
    if (argc < 2) fail(program_texts.usage);
    if (argc > 2) fail(program_texts.too_many_args);

    const CertificateText text = load_certificate(argv[1], program_texts.size_limit);
    T tokens(text.view());
    checker(tokens);

    // A report that did not reach standard output must never look like success.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error_number = errno;
        std::string text_of_error = "write: ";
        text_of_error += error_number != 0 ? os_error_text(error_number) : "standard output failed";
        fail(text_of_error);
    }
    return 0;
}

}  // namespace core
