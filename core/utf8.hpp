// Full UTF-8 validation, fed in pieces.
//
// Accepts exactly the well-formed UTF-8 byte sequences: no overlong forms, no surrogates
// (U+D800..U+DFFF), nothing above U+10FFFF, no stray continuation bytes, and no sequence cut
// off at the end. A piece may end inside a character; the next piece continues it, so a file
// can be validated while it is read, without keeping what has been validated.
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

class Utf8Validator {
public:
    // Validates the next piece; false once any invalid byte has been seen.
    bool feed(const unsigned char* bytes, std::size_t length);
    // True when every piece fed so far was valid and no character is left unfinished.
    bool finish() const { return valid_ && pending_ == 0; }

private:
    bool valid_ = true;
    int pending_ = 0;              // continuation bytes still due for the current character
    unsigned char next_low_ = 0;   // accepted range of the next continuation byte; narrower than
    unsigned char next_high_ = 0;  // 0x80..0xBF only right after E0, ED, F0 and F4
};

}  // namespace core
