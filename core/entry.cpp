#include "core/entry.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <string_view>

#include "core/fail.hpp"
#include "core/load.hpp"
#include "core/memory.hpp"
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
void check_command_line(int argc, char** argv, const ProgramTexts& texts) {
    // Arguments are UTF-8 text; one that is not cannot name a certificate reliably.
    for (int i = 0; i < argc; ++i) {
        if (!is_utf8(argv[i])) fail("command-line argument is not valid UTF-8");
    }
    if (argc < 2) fail(texts.usage);
    if (argc > 2) fail(texts.too_many_args);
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

Verdict verify(const char* path, Checker checker, const ProgramTexts& texts) {
    try {
        const CertificateText text = load_certificate(path, texts.size_limit);
        T tokens(text.view());
        return {true, checker(tokens)};
    } catch (const Rejection& rejection) {
        return {false, rejection.worded(texts)};
    }
}

int run_program(int argc, char** argv, const ProgramTexts& texts, Verdict (*verify_file)(const char* path)) {
    Verdict verdict;
    try {
        check_command_line(argc, argv, texts);
        use_huge_pages_for_tables();
        verdict = verify_file(argv[1]);
        if (verdict.passed) {
            write_report(verdict.text);
            return 0;
        }
    } catch (const Rejection& rejection) {
        verdict = {false, rejection.worded(texts)};
    }
    std::string line;
    line.reserve(verdict.text.size() + 7);  // the message may be hundreds of megabytes long
    line = "FAIL: ";
    line.append(verdict.text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return 1;
}

}  // namespace core
