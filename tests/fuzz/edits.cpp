/*
 * Turns a fuzz input into an edited copy of a base certificate that passes. The constructor splits
 * the base text into whitespace-separated tokens once, as views into its own copy of the text.
 * `apply` then reads the input as a script with `ScriptReader`. It gathers every edit in one
 * `Slot` per touched token index, and finally writes all tokens back out, each followed by a line
 * feed. `bound_numerals` feeds edit 3, and `read_whole_file` loads the base text.
 */
#include "tests/fuzz/edits.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/display.hpp"
#include "core/numeral.hpp"

namespace fuzz {

const std::vector<std::string> bound_numerals = {
    "0", "-0", "+0", "1", "-1", "2", "3", "4",
    "511", "512", "513", "514", "547", "548", "549", "000548",
    "2000000", "2000001", "999999999", "1000000000", "1000000001", "+0001000000000",
    "999999999999", "1000000000000", "1000000000001", "-1000000000000", "-1000000000001",
    "999999999999999", "1000000000000000", "1000000000000001", "-1000000000000000",
    "9223372036854775807", "9223372036854775808", "18446744073709551615", "18446744073709551616",
    "170141183460469231731687303715884105727", "170141183460469231731687303715884105728",
    "-170141183460469231731687303715884105728", "-170141183460469231731687303715884105729",
    "-170141183460469231731687303715884105727", "00000000000000000000000000000000000000000001",
    "+", "-", "+-1", "--1", "1e3", "0x10", "1,000",
};

// The views in `tokens_` point into `base_text_`, so they stay valid only as long as this object
// keeps that string unchanged.
EditedCertificate::EditedCertificate(std::string base_text) : base_text_(std::move(base_text)) {
    // The shipped certificates separate their tokens by ASCII whitespace only.
    std::size_t at = 0;
    // Accepts space and the range tab through carriage return: tab, line feed, vertical tab, form
    // feed and carriage return.
    const auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (at < base_text_.size()) {
        while (at < base_text_.size() && is_space(base_text_[at])) ++at;
        const std::size_t start = at;
        while (at < base_text_.size() && !is_space(base_text_[at])) ++at;
        if (at > start) tokens_.push_back(std::string_view(base_text_).substr(start, at - start));
    }
    // An index read from three script bytes reaches at most 2^24 - 1, so a base of 2^24 tokens or
    // more aborts, as does an empty base, which would make `% tokens_.size()` divide by zero.
    if (tokens_.empty() || tokens_.size() >= (std::size_t{1} << 24)) std::abort();
}

namespace {

// Every edit made to one token index, gathered before the text is rebuilt. Inserted texts keep
// their script order and survive even if the token itself is deleted.
struct Slot {
    std::vector<std::string> inserted_before;
    std::optional<std::string> token;  // nothing: deleted
};

class ScriptReader {
public:
    ScriptReader(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}
    bool done() const { return at_ == end_; }
    // Past the end of the script every read yields 0, so a script cut off in the middle of an edit
    // still finishes it with zero bytes.
    std::uint8_t byte() { return at_ < end_ ? *at_++ : 0; }
    // Three bytes, little-endian: bytes 01 02 00 give 0x000201 = 513.
    std::size_t index() {
        std::size_t value = byte();
        value |= static_cast<std::size_t>(byte()) << 8;
        value |= static_cast<std::size_t>(byte()) << 16;
        return value;
    }
    std::string bytes() {
        // The length byte is taken mod 48 and then clamped to what remains, so a length byte of 50
        // with only 1 byte left gives 1 byte.
        std::size_t length = byte() % 48;
        if (length > static_cast<std::size_t>(end_ - at_)) length = static_cast<std::size_t>(end_ - at_);
        std::string text(reinterpret_cast<const char*>(at_), length);
        at_ += length;
        return text;
    }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

// Applies `change` to the value of `token` when it is a certificate integer and the result fits.
template <class Change>
void change_value(std::optional<std::string>& token, Change change) {
    if (!token) return;
    const auto value = core::parse_cert_int(*token);
    if (!value) return;
    core::cert_int result;
    if (!change(*value, result)) return;
    *token = core::decimal(result);
}

}  // namespace

std::string EditedCertificate::apply(const std::uint8_t* script, std::size_t size) const {
    // Kept in index order, so the rebuild below can walk the slots alongside the tokens with one
    // iterator.
    std::map<std::size_t, Slot> slots;
    // The number of tokens written out; edit 6 only ever lowers it.
    std::size_t kept = tokens_.size();
    ScriptReader reader(script, size);
    while (!reader.done()) {
        const unsigned op = reader.byte() % 8u;
        const std::size_t index = reader.index() % tokens_.size();
        auto found = slots.find(index);
        // A token is copied into its slot the first time it is touched, so later edits act on the
        // token as edited so far.
        if (found == slots.end()) found = slots.emplace(index, Slot{{}, std::string(tokens_[index])}).first;
        Slot& slot = found->second;
        switch (op) {
            case 0: slot.token = reader.bytes(); break;
            case 1: slot.inserted_before.push_back(reader.bytes()); break;
            case 2: slot.token.reset(); break;
            case 3: {
                const std::string& numeral = bound_numerals[reader.byte() % bound_numerals.size()];
                // A deleted token stays deleted.
                if (slot.token) *slot.token = numeral;
                break;
            }
            case 4: {
                // The byte read as signed: 0xFF adds -1, and the amounts run from -128 to 127.
                const auto amount = static_cast<std::int8_t>(reader.byte());
                change_value(slot.token, [amount](core::cert_int v, core::cert_int& r) {
                    return !__builtin_add_overflow(v, static_cast<core::cert_int>(amount), &r);
                });
                break;
            }
            case 5:
                // Negating the smallest `cert_int` overflows, so that value is left unchanged.
                change_value(slot.token, [](core::cert_int v, core::cert_int& r) {
                    return !__builtin_sub_overflow(static_cast<core::cert_int>(0), v, &r);
                });
                break;
            case 6:
                // A cut after index 2 leaves tokens 0 to 2. A later cut further on cannot restore
                // anything already cut.
                if (index + 1 < kept) kept = index + 1;
                break;
            case 7:
                change_value(slot.token, [](core::cert_int v, core::cert_int& r) { return !__builtin_add_overflow(v, v, &r); });
                break;
        }
    }

    std::string text;
    // Only a capacity hint; the string grows past it when the inserted texts are longer.
    text.reserve(base_text_.size() + 64 * slots.size());
    auto next_slot = slots.begin();
    for (std::size_t k = 0; k < kept; ++k) {
        // Slots at or past `kept` are never reached, so their edits vanish with the cut.
        if (next_slot != slots.end() && next_slot->first == k) {
            for (const std::string& inserted : next_slot->second.inserted_before) {
                text += inserted;
                text += '\n';
            }
            if (next_slot->second.token) {
                text += *next_slot->second.token;
                text += '\n';
            }
            ++next_slot;
        } else {
            text += tokens_[k];
            text += '\n';
        }
    }
    return text;
}

std::string read_whole_file(const char* path) {
    // Binary mode keeps every byte as it is in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::abort();
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
