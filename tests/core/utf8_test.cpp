#include <gtest/gtest.h>

#include <string>

#include "core/utf8.hpp"

namespace {

bool valid(const std::string& bytes, std::size_t split = std::string::npos) {
    core::Utf8Validator utf8;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (split == std::string::npos || split > bytes.size()) split = bytes.size();
    utf8.feed(data, split);
    utf8.feed(data + split, bytes.size() - split);
    return utf8.finish();
}

TEST(Utf8, AcceptsExactlyWellFormedSequences) {
    const std::pair<std::string, bool> cases[] = {
        {"", true}, {"AP_KETRANE_V1 L 4\n", true}, {std::string("a\0b", 3), true},
        {"\xC2\x80", true}, {"\xDF\xBF", true}, {"\xE0\xA0\x80", true}, {"\xED\x9F\xBF", true},
        {"\xEE\x80\x80", true}, {"\xEF\xBB\xBF", true}, {"\xF0\x90\x80\x80", true},
        {"\xF4\x8F\xBF\xBF", true},                          // U+10FFFF
        {"\x80", false}, {"\xBF", false},                    // stray continuation bytes
        {"\xC0\xAF", false}, {"\xC1\xBF", false},            // overlong two-byte forms
        {"\xE0\x9F\xBF", false}, {"\xF0\x8F\xBF\xBF", false},  // overlong three/four-byte forms
        {"\xED\xA0\x80", false}, {"\xED\xBF\xBF", false},    // surrogates
        {"\xF4\x90\x80\x80", false}, {"\xF5\x80\x80\x80", false}, {"\xFF", false},  // above U+10FFFF
        {"\xC2", false}, {"\xE2\x80", false}, {"abc\xF0\x90\x80", false},  // cut off at the end
        {"\xC2\x41", false}, {"0123456789abcdef\xC3", false},
    };
    for (const auto& [bytes, expected] : cases) {
        for (std::size_t split = 0; split <= bytes.size(); ++split) {
            EXPECT_EQ(valid(bytes, split), expected) << "case of " << bytes.size() << " bytes split at " << split;
        }
        // Behind and before runs of ASCII, so that each case meets the eight- and thirty-two-byte
        // steps at every offset (the ASCII after a cut-off sequence cannot complete it).
        for (std::size_t before = 0; before <= 40; ++before) {
            const std::string padded = std::string(before, 'a') + bytes + std::string(40, 'b');
            for (const std::size_t split : {std::size_t{0}, before, before + 1, padded.size() - 3, padded.size()}) {
                EXPECT_EQ(valid(padded, split), expected)
                    << "case of " << bytes.size() << " bytes after " << before << " ASCII bytes, split at " << split;
            }
        }
    }
}

}  // namespace
