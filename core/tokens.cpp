#include "core/tokens.hpp"

#include <array>
#include <cstring>


#include "core/fail.hpp"
#include "core/message.hpp"
#include "core/numeral.hpp"
#include "core/shown_token.hpp"

namespace core {

namespace {

enum ByteClass : unsigned char { token_byte, ascii_space, may_start_space };

// Of the bytes above 0x7F only the lead bytes C2, E1, E2 and E3 can begin a whitespace
// character; everything else decides on one byte.
constexpr std::array<ByteClass, 256> byte_classes = [] {
    std::array<ByteClass, 256> classes{};
    for (int b = 0x09; b <= 0x0D; ++b) classes[static_cast<std::size_t>(b)] = ascii_space;
    classes[0x20] = ascii_space;
    for (int b : {0xC2, 0xE1, 0xE2, 0xE3}) classes[static_cast<std::size_t>(b)] = may_start_space;
    return classes;
}();

}  // namespace

std::size_t whitespace_length(const char* at, const char* end) {
    const auto* p = reinterpret_cast<const unsigned char*>(at);
    const std::size_t room = static_cast<std::size_t>(end - at);
    switch (byte_classes[p[0]]) {
        case token_byte: return 0;
        case ascii_space: return 1;
        case may_start_space: break;
    }
    if (p[0] == 0xC2) return room >= 2 && (p[1] == 0x85 || p[1] == 0xA0) ? 2 : 0;  // U+0085, U+00A0
    if (room < 3) return 0;
    if (p[0] == 0xE1) return p[1] == 0x9A && p[2] == 0x80 ? 3 : 0;  // U+1680
    if (p[0] == 0xE3) return p[1] == 0x80 && p[2] == 0x80 ? 3 : 0;  // U+3000
    if (p[1] == 0x80) {
        // U+2000..U+200A, U+2028, U+2029, U+202F; U+200B is not whitespace.
        return p[2] <= 0x8A || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF ? 3 : 0;
    }
    return p[1] == 0x81 && p[2] == 0x9F ? 3 : 0;  // U+205F
}

ByteMasks classify_block_plain(const char* block) {
    ByteMasks masks{};
    for (unsigned i = 0; i < 64; ++i) {
        const auto byte = static_cast<unsigned char>(block[i]);
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (byte_classes[byte] == ascii_space) masks.spaces |= bit;
        if (byte >= '0' && byte <= '9') masks.digits |= bit;
    }
    return masks;
}

void T::refill(const char* start) {
    window_ = start;
    ByteMasks masks;
    if (end_ - start >= 64) {
        masks = classify_block(start);
    } else {
        // The last bytes of the text, padded with spaces: no token runs past the end.
        char last[64];
        std::memset(last, ' ', sizeof last);
        if (start != end_) std::memcpy(last, start, static_cast<std::size_t>(end_ - start));
        masks = classify_block(last);
    }
    const std::uint64_t after_spaces = masks.spaces << 1 | 1;
    starts_ = ~masks.spaces & after_spaces;
    ends_ = masks.spaces & ~after_spaces;
    digits_ = masks.digits;
}

std::string_view T::next() {
    leave_window();  // at_ moves here as the window does not know
    const auto* at = reinterpret_cast<const unsigned char*>(at_);
    const auto* const end = reinterpret_cast<const unsigned char*>(end_);
    // Skip whitespace; the common case is one ASCII separator.
    for (;;) {
        while (at < end && byte_classes[*at] == ascii_space) ++at;
        if (at == end || byte_classes[*at] == token_byte) break;
        const std::size_t space = whitespace_length(reinterpret_cast<const char*>(at), end_);
        if (space == 0) break;
        at += space;
    }
    if (at == end) {
        at_ = end_;
        fail("unexpected EOF");
    }
    const auto* const start = at;
    for (;;) {
        while (at < end && byte_classes[*at] == token_byte) ++at;
        if (at == end || byte_classes[*at] == ascii_space) break;
        if (whitespace_length(reinterpret_cast<const char*>(at), end_) != 0) break;
        ++at;  // a lead byte of a character that is not whitespace; its tail bytes are token bytes
    }
    at_ = reinterpret_cast<const char*>(at);
    return {reinterpret_cast<const char*>(start), static_cast<std::size_t>(at - start)};
}

bool T::exhausted() {
    leave_window();
    while (at_ < end_) {
        const std::size_t space = whitespace_length(at_, end_);
        if (space == 0) return false;
        at_ += space;
    }
    return true;
}

void T::expect_end() {
    if (!exhausted()) fail("trailing tokens");
}

void T::e(std::string_view keyword) {
    const std::string_view token = next();
    if (token != keyword) fail(message("expected {}, got {}", {keyword, shown_token(token)}));
}

count T::plain_u(std::string_view label) {
    const auto value = parse_count(next());
    if (!value) fail(message("bad {}", {label}));
    return *value;
}

cert_int T::plain_z(std::string_view label) {
    const auto value = parse_cert_int(next());
    if (!value) fail(message("bad {}", {label}));
    return *value;
}

}  // namespace core
