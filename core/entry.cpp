#include "core/entry.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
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

// Rejects through `fail` unless the command line names exactly one certificate.
void check_command_line(int argc, char** argv) {
    // Arguments are UTF-8 text; one that is not cannot name a certificate reliably.
    for (int i = 0; i < argc; ++i) {
        if (!is_utf8(argv[i])) fail("command-line argument is not valid UTF-8");
    }
    if (argc < 2) fail(program_texts.usage);
    if (argc > 2) fail(program_texts.too_many_args);
}

// Writes the PASS lines; rejects through `fail` when they did not reach standard output.
void write_report(const std::string& report) {
    std::fwrite(report.data(), 1, report.size(), stdout);
    // A report that did not reach standard output must never look like success.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error_number = errno;
        std::string text_of_error = "write: ";
        text_of_error += error_number != 0 ? os_error_text(error_number) : "standard output failed";
        fail(text_of_error);
    }
}

}  // namespace

Verdict verify(const char* path, Checker checker) {
    try {
        std::optional<CertificateText> text;
        try {
            text.emplace(load_certificate(path, program_texts.size_limit));
        } catch (const std::bad_alloc&) {
            fail("read: out of memory");
        }
        // Memory a check cannot obtain (its tables, a message) is a verdict, not an abort:
        // unwinding gives back every table, so the message and the FAIL line find room.
        try {
            T tokens(text->view());
            return {true, checker(tokens)};
        } catch (const std::bad_alloc&) {
            fail("out of memory");
        }
    } catch (Rejection& rejection) {
        return {false, std::move(rejection.message)};
    }
}

int run_program(int argc, char** argv, Verdict (*verify_file)(const char* path)) {
    Verdict verdict;
    try {
        check_command_line(argc, argv);
        verdict = verify_file(argv[1]);
        if (verdict.passed) {
            write_report(verdict.text);
            return 0;
        }
    } catch (Rejection& rejection) {
        verdict = {false, std::move(rejection.message)};
    } catch (const std::bad_alloc&) {
        verdict = {false, "out of memory"};  // a short string: held within the object itself
    }
    // One write from a buffer on the stack, so that the line goes out whole and needs no memory.
    // Every message is short (a shown token is at most about 500 bytes), but the copy is cut
    // to the buffer all the same.
    char line[1024];
    const std::size_t room = sizeof line - 7;
    const std::size_t length = verdict.text.size() < room ? verdict.text.size() : room;
    std::memcpy(line, "FAIL: ", 6);
    std::memcpy(line + 6, verdict.text.data(), length);
    line[6 + length] = '\n';
    std::fwrite(line, 1, length + 7, stderr);
    std::fflush(stderr);
    return 1;
}

}  // namespace core
