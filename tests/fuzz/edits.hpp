// A certificate that passes, edited by a fuzz input: the way to reach the checks behind the
// reading, which a certificate typed byte by byte from nothing never gets to (a continuum
// certificate alone has 301140 tokens).
//
// The fuzz input is a script of edits, each naming a token of the base certificate by its
// index and what to do with it:
//
//   op (1 byte, taken mod 8)   index (3 bytes, little-endian, taken mod the token count)
//   0  replace the token by raw bytes        then: length (1 byte, mod 48), the bytes
//   1  insert raw bytes before the token     then: length (1 byte, mod 48), the bytes
//   2  delete the token
//   3  set the token to a numeral at or beside a range bound   then: which (1 byte)
//   4  add a small signed amount to the token's value          then: the amount (1 byte, signed)
//   5  negate the token's value
//   6  cut the certificate after the token
//   7  double the token's value
//
// Raw bytes may hold anything, whitespace and invalid UTF-8 included. The numeric edits act on
// the token as edited so far and leave a token that is not a certificate integer as it is.
// The edited tokens are joined by line feeds; an empty script gives the base certificate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class EditedCertificate {
public:
    explicit EditedCertificate(std::string base_text);

    std::string apply(const std::uint8_t* script, std::size_t size) const;

    std::size_t token_count() const { return tokens_.size(); }

private:
    std::string base_text_;
    std::vector<std::string_view> tokens_;
};

// The numerals the numeric edit 3 picks from: every range bound of both certificates, one
// below and one above, and a few forms of writing them.
extern const std::vector<std::string> bound_numerals;

// The whole text of the file at `path`; aborts when it cannot be read.
std::string read_whole_file(const char* path);

}  // namespace fuzz
