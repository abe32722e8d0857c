#include <gtest/gtest.h>

#include <string>

#include "core/load.hpp"
#include "tests/support/fail_trap.hpp"
#include "tests/support/run_program.hpp"

namespace {

using testing_support::rejection_of;
using testing_support::write_temporary_file;

// The verdict of loading `path` with a size limit of `limit` bytes: the text, or the message.
std::string load(const std::string& path, std::size_t limit) {
    std::string text;
    const std::string rejection = rejection_of([&] { text = std::string(core::load_certificate(path.c_str(), limit).view()); });
    return rejection == "(accepted)" ? "text:" + text : rejection;
}

TEST(Load, ReportsOperatingSystemErrorsWithTheirNumbers) {
    EXPECT_EQ(load("/nonexistent/certificate.txt", 100), "read: No such file or directory (os error 2)");
    EXPECT_EQ(load("/", 100), "read: Is a directory (os error 21)");
    EXPECT_EQ(load("/dev/null", 100), "text:");
}

TEST(Load, SizeLimitIsInclusiveAndDecidesBeforeUtf8) {
    const std::string ten = "0123456789";
    EXPECT_EQ(load(write_temporary_file("ten.txt", ten), 10), "text:" + ten);
    EXPECT_EQ(load(write_temporary_file("eleven.txt", ten + "x"), 10), "too large");
    EXPECT_EQ(load(write_temporary_file("long.txt", std::string(300000, 'x')), 10), "too large");
    // Over the limit, the bytes are never judged: bad UTF-8 within them or after them is
    // "too large" all the same. Within the limit, bad UTF-8 anywhere decides.
    EXPECT_EQ(load(write_temporary_file("late-bad.txt", std::string(200000, 'x') + "\xFF"), 10), "too large");
    EXPECT_EQ(load(write_temporary_file("early-bad.txt", "\xFF" + ten), 10), "too large");
    EXPECT_EQ(load(write_temporary_file("bad-within.txt", "012345678\xFF"), 10), "read: stream did not contain valid UTF-8");
    EXPECT_EQ(load(write_temporary_file("bad.txt", "AP \xC0\xAF"), 100), "read: stream did not contain valid UTF-8");
    EXPECT_EQ(load(write_temporary_file("cut.txt", "AP \xE2\x80"), 100), "read: stream did not contain valid UTF-8");
}

// Devices that never end are read only to one byte past the limit.
TEST(Load, EndlessDevicesAreTooLarge) {
    EXPECT_EQ(load("/dev/zero", 100000000), "too large");
    EXPECT_EQ(load("/dev/urandom", 1000000), "too large");
}

// Texts from 1 MiB on are read into a mapping of whole 2 MiB pages, smaller ones into malloc's
// memory: every size around the boundaries comes back byte for byte.
TEST(Load, TextsOfEverySizeComeBackWhole) {
    const std::size_t mib = std::size_t{1} << 20;
    for (const std::size_t size : {mib - 2, mib - 1, mib, 2 * mib - 1, 2 * mib, 2 * mib + 1, 5 * mib + 12345}) {
        std::string text(size, ' ');
        for (std::size_t at = 0; at < size; at += 7) text[at] = static_cast<char>('0' + at % 10);
        EXPECT_EQ(load(write_temporary_file("sized.txt", text), 100000000), "text:" + text) << size << " bytes";
    }
}

TEST(Load, ReadsFilesWhoseSizeIsNotKnownInAdvance) {
    // /proc files report a size of 0 and are read until their end all the same.
    const std::string text = load("/proc/self/stat", 1 << 20);
    ASSERT_EQ(text.substr(0, 5), "text:");
    EXPECT_GT(text.size(), 10u);
}

}  // namespace
