// How a certificate token is shown in a message.
//
// `shown_token` returns the token with every control and format character (the general
// categories Cc and Cf of Unicode 14.0) written as `\u{` + its code point in lowercase
// hexadecimal without leading zeros + `}`; every other character is shown as it is, a
// backslash included, with no quoting and no truncation. The escaped code points are
//   U+0000..U+001F, U+007F..U+009F, U+00AD, U+0600..U+0605, U+061C, U+06DD, U+070F,
//   U+0890..U+0891, U+08E2, U+180E, U+200B..U+200F, U+202A..U+202E, U+2060..U+2064,
//   U+2066..U+206F, U+FEFF, U+FFF9..U+FFFB, U+110BD, U+110CD, U+13430..U+13438,
//   U+1BCA0..U+1BCA3, U+1D173..U+1D17A, U+E0001, U+E0020..U+E007F.
//
// Why: a token may hold any character that is not White_Space, so shown raw it could carry
// terminal control sequences (ESC or the C1 CSI) that erase the FAIL line and paint PASS lines
// in its place, and format characters (bidirectional overrides, zero-width characters, tag
// characters, the byte-order mark) that reorder or hide what a person reads. Escaped, each of
// them is visible text. A token that itself holds the text `\u{1b}` shows the same as one
// holding an ESC; the run fails either way.
//
// The token must be valid UTF-8. Every token of the stream is: load.hpp rejects a text that is
// not, and the stream splits only before and after whole whitespace characters.
#pragma once

#include <string>
#include <string_view>

namespace core {

std::string shown_token(std::string_view token);

}  // namespace core
