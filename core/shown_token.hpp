// How a certificate token is shown in a message.
//
// `shown_token` writes the token as printable ASCII only. Each of its first 40 code points is
// written as itself when it lies in U+0021..U+007E and is not the backslash, and as `\u{` +
// its code point in lowercase hexadecimal without leading zeros + `}` otherwise (the
// backslash as `\u{5c}`). A token of more than 40 code points is followed, after its first
// 40, by `... (N bytes)`, N its whole length in bytes. So a byte-order mark before a keyword
// shows as `\u{feff}AP_KETRANE_V1`, and fifty U+2800 as forty `\u{2800}` then `... (150 bytes)`.
//
// Why: a token may hold any character that is not White_Space. Shown raw it could carry
// terminal control sequences (ESC, the C1 CSI) that erase the FAIL line and paint PASS lines in
// its place, characters that draw as nothing (U+2800, variation selectors, fillers) that make
// a wrong keyword look right or push the FAIL line off the screen, and bytes that an 8-bit
// terminal reads as C1 controls. Written in printable ASCII, every character is visible text,
// and escaping the backslash keeps `\u{` in a shown token the start of an escape. The cap of 40
// code points bounds every message: at most 40 × 10 bytes of escapes and a count of at most 20
// digits, whatever the size of the token.
//
// A byte that does not begin a well-formed UTF-8 character counts as one code point and is
// written as `\u{` + the byte's value in hexadecimal + `}`, so the result is printable ASCII
// for any bytes. A certificate's tokens never hold such a byte (load.hpp rejects a text that
// is not UTF-8, and the stream splits only around whole whitespace characters).
#pragma once

#include <string>
#include <string_view>

namespace core {

std::string shown_token(std::string_view token);

}  // namespace core
