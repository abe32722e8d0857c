// Hostile files: paths that name no certificate, files with nothing in them, files the size
// of the limit and far beyond it, and binary junk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <string>

#include "tests/hostile/hostile.hpp"
#include "tests/no_false_pass/reference.hpp"
#include "tests/support/run_program.hpp"

namespace hostile {
namespace {

using namespace std::string_literals;

// Every Unicode White_Space character, UTF-8 encoded.
const char* const white_space[] = {
    "\t", "\n", "\v", "\f", "\r", " ", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

TEST(HostileFiles, NothingButWhiteSpaceIsNoToken) {
    std::string all;
    for (int round = 0; round < 3; ++round) {
        for (const char* space : white_space) all += space;
    }
    for (const Program* program : both()) {
        expect_on_text(*program, "every White_Space character", all, failure("unexpected EOF"));
        expect_on_text(*program, "empty file", "", failure("unexpected EOF"));
    }
    // ketrane's end-to-end tests already cover these three for ketrane.
    expect_on_path(dovalin(), "/dev/null", "/dev/null", failure("unexpected EOF"));
    expect_on_path(dovalin(), "a directory", "/", failure("read: Is a directory (os error 21)"));
    expect_on_path(dovalin(), "a file named -", "-", failure("read: No such file or directory (os error 2)"));
}

TEST(HostileFiles, PathsThatNameNoFile) {
    const std::string file = testing_support::write_temporary_file("plain-file", "AP_KETRANE_V1");
    const std::string loop = file + "-loop";
    std::remove(loop.c_str());
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    for (const Program* program : both()) {
        expect_on_path(*program, "empty path", "", failure("read: No such file or directory (os error 2)"));
        expect_on_path(*program, "a file used as a folder", file + "/certificate",
                       failure("read: Not a directory (os error 20)"));
        expect_on_path(*program, "a link to itself", loop, failure("read: Too many levels of symbolic links (os error 40)"));
        expect_on_path(*program, "a name longer than any file name", "/tmp/" + std::string(300, 'x'),
                       failure("read: File name too long (os error 36)"));
    }
    std::remove(loop.c_str());
}

TEST(HostileFiles, DovalinLikeKetraneOnAFullDiskAndAnArgumentThatIsNoText) {
    // ketrane's end-to-end tests cover both for ketrane: a report that cannot be written is
    // no success, and an argument that is not UTF-8 names no certificate.
    const std::string shipped = std::string(PROJECT_DIR) + "/certificates/dovalin/candidate.txt";
    const auto full = testing_support::run_program(dovalin().path, {shipped}, "/dev/full");
    EXPECT_EQ(full.standard_error, "FAIL: write: No space left on device (os error 28)\n");
    EXPECT_EQ(full.exit_status, 1);
    expect_on_path(dovalin(), "a path that is no UTF-8", "cert-\xFF.txt",
                   failure("command-line argument is not valid UTF-8"));
}

TEST(HostileFiles, AFileThatReportsNoSizeIsReadToItsEnd) {
    // /proc files report size 0; this one holds the program's own command line, arguments
    // separated by NUL bytes, which are no whitespace: one token.
    for (const Program* program : both()) {
        const std::string token = program->path + "\0/proc/self/cmdline\0"s;
        expect_on_path(*program, "/proc/self/cmdline", "/proc/self/cmdline",
                       failure("expected " + program->keywords[0] + ", got " + reference::shown_token(token)));
    }
}

TEST(HostileFiles, TheSizeLimitCountsBytesNotCharacters) {
    for (const Program* program : both()) {
        // The shipped certificate after a run of three-byte spaces that fills the file to
        // exactly the limit; the last byte of the file is the last byte of the last token.
        std::string certificate = joined(program->shipped);
        certificate.pop_back();
        const std::size_t room = program->size_limit - certificate.size();
        std::string text;
        text.reserve(program->size_limit + 1);
        for (std::size_t k = 0; k < room / 3; ++k) text += "\xE3\x80\x80";
        text.append(room % 3, ' ');
        text += certificate;
        ASSERT_EQ(text.size(), program->size_limit);
        expect_on_text(*program, "exactly the limit, padded in front", text, passes(*program));
        expect_on_text(*program, "one byte over", " " + text, failure("too large"));
        // The UTF-8 check covers a text within the limit; over it, the size alone decides.
        expect_on_text(*program, "one invalid byte over", "\xFF" + text, failure("too large"));
        text[0] = '\xFF';
        expect_on_text(*program, "one invalid byte within", text, failure("read: stream did not contain valid UTF-8"));
    }
}

TEST(HostileFiles, FilesAndDevicesFarOverTheLimit) {
    // 2^32 + 10 bytes (a length that a 32-bit count would take for 10) and 64 GiB. The file
    // starts with a certificate that passes and the rest is a hole, read as NUL bytes; a byte
    // that is no UTF-8 at its very end is never reached. Reading stops one byte past the limit,
    // so each run ends in about the time it takes to read the limit (the test's time-out is
    // the only bound on time here).
    const std::string path = testing_support::write_temporary_file("sparse.txt", joined(ketrane().shipped));
    for (const off_t length : {(off_t{1} << 32) + 10, off_t{1} << 36}) {
        ASSERT_EQ(::truncate(path.c_str(), length), 0);
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "\xFF", 1, length - 1), 1);
        ::close(fd);
        for (const Program* program : both()) {
            expect_on_path(*program, "sparse, " + std::to_string(length) + " bytes", path, failure("too large"));
        }
    }
    std::remove(path.c_str());
    for (const Program* program : both()) {
        expect_on_path(*program, "/dev/zero", "/dev/zero", failure("too large"));
        expect_on_path(*program, "/dev/urandom", "/dev/urandom", failure("too large"));
    }
}

TEST(HostileFiles, AFileLargerThanTheMemoryAllowed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit set here";
#endif
    // With 40 MiB of address space no buffer for the limit can be had. A file within the
    // limit fails for want of memory; one over it is too large all the same, the verdict it
    // gets wherever memory suffices.
    const std::string path = testing_support::write_temporary_file("large.txt", "");
    for (const Program* program : both()) {
        for (const std::size_t size : {program->size_limit, program->size_limit + 1000}) {
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
            const auto result = testing_support::run_program(
                "/bin/sh", {"-c", "ulimit -v 40960 && exec \"$0\" \"$1\"", program->path, path});
            const std::string expected = size > program->size_limit ? "FAIL: too large\n" : "FAIL: read: out of memory\n";
            EXPECT_EQ(result.standard_output, "") << program->name << " " << size;
            EXPECT_EQ(result.standard_error, expected) << program->name << " " << size;
            EXPECT_EQ(result.exit_status, 1) << program->name << " " << size;
        }
    }
    std::remove(path.c_str());
}

// Under a cap on address space: the shipped certificates that fit pass as without it, and a
// certificate whose tables find no memory is a verdict, never an abort.
TEST(HostileFiles, TablesWithinAndBeyondTheMemoryAllowed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limits set here";
#endif
    const std::string copy = testing_support::write_temporary_file("capped.txt", "");
    struct Shipped {
        const Program* program;
        std::string file;
        std::string last_line;
    };
    const std::string dir = std::string(PROJECT_DIR) + "/certificates/";
    const Shipped shipped[] = {
        {&ketrane(), "ketrane/L128-diagonal.txt", "PASS: delta_3 >= 1675269797/32768000000 = 0.051125176910"},
        {&ketrane(), "ketrane/L128-cuts.txt", "PASS: delta_3 >= 6867991863207/131072000000000 = 0.052398619562"},
        {&ketrane(), "ketrane/L256-cuts.txt", "PASS: delta_3 >= 6931428176191/131072000000000 = 0.052882600221"},
        {&ketrane(), "ketrane/L512-cuts.txt.gz", "PASS: delta_3 >= 111425785476923/2097152000000000 = 0.053131954897"},
        {&ketrane(), "ketrane/L512-ladder.txt.gz", "PASS: delta_3 >= 55713020651503/1048576000000000 = 0.053132076885"},
        {&dovalin(), "dovalin/candidate.txt", "PASS: continuum lower bound equals candidate; delta_3 = 117/2192"},
        {&dovalin(), "dovalin/made-by-dovalin-prove.txt", "PASS: continuum lower bound equals candidate; delta_3 = 117/2192"},
    };
    for (const Shipped& c : shipped) {
        // gzip -dc passes a file that is not compressed through unchanged (-f).
        const auto result = testing_support::run_program(
            "/bin/sh", {"-c", "gzip -dcf <\"$1\" >\"$2\" && ulimit -v 65536 && exec \"$0\" \"$2\"", c.program->path,
                        dir + c.file, copy});
        EXPECT_NE(result.standard_output.find(c.last_line + "\n"), std::string::npos) << c.file << ": " << result.standard_error;
        EXPECT_EQ(result.standard_error, "") << c.file;
        EXPECT_EQ(result.exit_status, 0) << c.file;
    }
    // L = 512 with every value 0: 264 KB of text, and its two 4 MiB tables do not fit in 9 MB.
    std::string zeros = "AP_KETRANE_V1 L 512 denom 1 factor_scale 1 diag";
    for (int k = 0; k < 512; ++k) zeros += " 0";
    zeros += " triangles 0 factor";
    for (int k = 0; k < 512 * 513 / 2; ++k) zeros += " 0";
    zeros += " claimed_multiplier_sum 0 claimed_q_bound 0 1 claimed_delta_bound 0 1\n";
    const std::string path = testing_support::write_temporary_file("zeros-512.txt", zeros);
    const auto result =
        testing_support::run_program("/bin/sh", {"-c", "ulimit -v 9000 && exec \"$0\" \"$1\"", ketrane().path, path});
    EXPECT_EQ(result.standard_output, "");
    EXPECT_EQ(result.standard_error, "FAIL: out of memory\n");
    EXPECT_EQ(result.exit_status, 1);
    std::remove(path.c_str());
    std::remove(copy.c_str());
}

TEST(HostileFiles, BinaryJunk) {
    // Random bytes are no UTF-8 text.
    std::string random_bytes(1 << 20, '\0');
    std::uint64_t state = 88172645463325252u;
    for (char& byte : random_bytes) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        byte = static_cast<char>(state >> 56);
    }
    // Valid UTF-8 that holds no whitespace: control characters, letters of other scripts,
    // symbols and characters beyond the basic plane, as one token.
    std::string one_token, shown;
    for (int k = 0; k < 2000; ++k) {
        one_token += "\x01\x1B\x7F" "A~\xC3\xA9\xD0\x96\xE4\xB8\xAD\xEF\xBF\xBD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF";
    }
    // Eleven code points in 23 bytes to a round: three rounds and the first seven of a fourth.
    const std::string round = "\\u{1}\\u{1b}\\u{7f}A~\\u{e9}\\u{416}\\u{4e2d}\\u{fffd}\\u{1f600}\\u{10ffff}";
    shown = round + round + round + "\\u{1}\\u{1b}\\u{7f}A~\\u{e9}\\u{416}... (46000 bytes)";
    for (const Program* program : both()) {
        expect_on_text(*program, "random bytes", random_bytes, failure("read: stream did not contain valid UTF-8"));
        expect_on_path(*program, "its own executable", program->path, failure("read: stream did not contain valid UTF-8"));
        expect_on_text(*program, "one token of junk", one_token + "\n" + joined(program->shipped),
                       failure("expected " + program->keywords[0] + ", got " + shown));
    }
}

}  // namespace
}  // namespace hostile
