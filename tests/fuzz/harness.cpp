/*
 * Runs a verifier in process and aborts whenever its verdict is one the program could never show.
 * `initialise` must run first. It makes the in-memory file that `run` rewrites with each input
 * before calling the program's `verify` on its `/proc` path. `require_possible` then compares the
 * verdict with the independent recomputation when one is available. It matches an acceptance
 * against the PASS pattern and `report_sound`, and a rejection against the printable, length and
 * catalogue rules. `matches` is a backtracking matcher over the placeholder patterns, and
 * `split_tokens` with `decode_strictly` gives the recomputations their own token split.
 */
#include "tests/fuzz/harness.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/tokens.hpp"
#include "tests/no_false_pass/reference.hpp"

namespace fuzz {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The lengths a placeholder may take at the start of `text`, longest first.
std::vector<std::size_t> candidate_lengths(std::string_view kind, std::string_view text) {
    std::vector<std::size_t> lengths;
    std::size_t at = 0;
    if (kind == "{t}") {
        while (at < text.size() && text[at] >= 0x20 && text[at] <= 0x7E) ++at;
        // Longest first, so `matches` first tries to let `{t}` take all the printable ASCII and
        // backtracks one byte at a time.
        for (std::size_t n = at; n > 0; --n) lengths.push_back(n);
        return lengths;
    }
    const bool may_be_negative = kind == "{z}" || kind == "{f}";
    // Only `{z}` and `{f}` accept a leading minus; `{n}` must begin with a digit.
    if (may_be_negative && at < text.size() && text[at] == '-') ++at;
    const std::size_t digits_start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    const std::size_t digits = at - digits_start;
    if (digits == 0) return lengths;
    // A fixed-point value needs at least one digit on each side of the point, for example
    // "-0.051"; there is only one candidate length.
    if (kind == "{f}") {
        if (at >= text.size() || text[at] != '.') return lengths;
        ++at;
        const std::size_t fraction_start = at;
        while (at < text.size() && is_digit(text[at])) ++at;
        if (at == fraction_start) return lengths;
        lengths.push_back(at);
        return lengths;
    }
    // Integers as the program writes them: no leading zero, and no "-0".
    if (digits > 1 && text[digits_start] == '0') return lengths;
    // A sign was taken and the only digit is 0, so this is "-0", which is not accepted.
    if (digits_start > 0 && digits == 1 && text[digits_start] == '0') return lengths;
    lengths.push_back(at);
    return lengths;
}

int certificate_fd = -1;
std::string certificate_path;

// Shows at most 400 bytes of the message and of the report, then aborts so the fuzzer records the
// input.
[[noreturn]] void finding(const char* what, const Verdict& verdict) {
    std::fprintf(stderr, "\n*** %s\n*** accepted: %d\n*** message (%zu bytes): %.*s\n*** standard output: %.*s\n", what,
                 verdict.accepted ? 1 : 0, verdict.message.size(), static_cast<int>(verdict.message.size() > 400 ? 400 : verdict.message.size()),
                 verdict.message.data(), static_cast<int>(verdict.report.size() > 400 ? 400 : verdict.report.size()),
                 verdict.report.data());
    std::abort();
}

}  // namespace

bool matches(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    // A brace, any character and a closing brace form a placeholder; the rest of the pattern must
    // then match the rest of the text after some candidate length.
    if (pattern.size() >= 3 && pattern[0] == '{' && pattern[2] == '}') {
        const std::string_view kind = pattern.substr(0, 3);
        for (const std::size_t length : candidate_lengths(kind, text)) {
            if (matches(pattern.substr(3), text.substr(length))) return true;
        }
        return false;
    }
    // A literal character must equal the next byte of text exactly.
    return !text.empty() && text[0] == pattern[0] && matches(pattern.substr(1), text.substr(1));
}

void initialise() {
    // The certificate file lives in memory and is rewritten for every run.
    certificate_fd = ::memfd_create("certificate", 0);
    if (certificate_fd < 0) std::abort();
    // The program opens the certificate by name, as it would any file; this path names the
    // in-memory file.
    certificate_path = "/proc/self/fd/" + std::to_string(certificate_fd);
}

Verdict run(const Program& program, std::string_view text) {
    // Truncating first means that no bytes of a longer earlier input remain behind a shorter one.
    if (::ftruncate(certificate_fd, 0) != 0) std::abort();
    // An empty text leaves the file empty; a short write aborts.
    if (!text.empty() && ::pwrite(certificate_fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        std::abort();
    }
    const core::Verdict verdict = program.verify(certificate_path.c_str());
    if (verdict.passed) return {true, "", verdict.text};
    return {false, verdict.text, ""};
}

// How many verdicts the recomputation judged, shown when the fuzzer ends.
std::size_t runs_seen = 0;
// Runs where the recomputation gave a verdict rather than an empty string.
std::size_t runs_recomputed = 0;

void report_recomputed_share() {
    std::fprintf(stderr, "recomputed verdicts compared: %zu of %zu runs\n", runs_recomputed, runs_seen);
}

void require_possible(const Program& program, std::string_view text, const Verdict& verdict) {
    // Registers the closing report once, on the first run.
    if (runs_seen++ == 0) std::atexit(report_recomputed_share);
    if (program.recomputed != nullptr) {
        const std::string expected = program.recomputed(text);
        if (!expected.empty()) ++runs_recomputed;
        // Puts the verdict in the recomputation's form: the PASS lines, or "FAIL: " followed by
        // the message and a line feed.
        const std::string shown = verdict.accepted ? verdict.report : "FAIL: " + verdict.message + "\n";
        if (!expected.empty() && shown != expected) {
            std::fprintf(stderr, "\n*** recomputed verdict: %.*s\n", static_cast<int>(std::min<std::size_t>(expected.size(), 400)),
                         expected.data());
            finding("the verdict differs from the one recomputed independently", verdict);
        }
    }
    // An accepted verdict is judged only by its report; the message checks below apply to
    // rejections alone.
    if (verdict.accepted) {
        if (!matches(program.report, verdict.report)) finding("accepted with a report that is not the PASS lines", verdict);
        if (program.report_sound != nullptr && !program.report_sound(verdict.report)) {
            finding("accepted with PASS lines whose numbers contradict each other", verdict);
        }
        return;
    }
    if (!verdict.report.empty()) finding("rejected after printing on standard output", verdict);
    // Whatever the message, nothing but printable ASCII and the space may reach the terminal.
    for (const char c : verdict.message) {
        if (c < 0x20 || c > 0x7E) {
            finding("rejected with a message that is not printable ASCII", verdict);
            break;
        }
    }
    // A shown token is at most 40 escapes and a byte count: no message comes near 600 bytes.
    if (verdict.message.size() > 600) finding("rejected with a message of unbounded length", verdict);
    // Any single catalogue pattern that matches the message is enough.
    for (const std::string& pattern : program.rejections) {
        if (matches(pattern, verdict.message)) return;
    }
    finding("rejected with a message the program can never give on a certificate", verdict);
}

namespace {

// The Unicode White_Space characters.
bool is_white_space(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The length of the well-formed UTF-8 character at the start of `text` and its code point, or
// 0 when the bytes there are no such character.
std::size_t decode_strictly(std::string_view text, std::uint32_t& code_point) {
    // The caller must pass a non-empty `text`, since the lead byte is read unchecked.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[k])); };
    const std::uint32_t lead = byte(0);
    std::size_t length;
    std::uint32_t least;
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        length = 2, least = 0x80, code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, least = 0x800, code_point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        // Leads from 0x80 to 0xBF are continuation bytes, and leads from 0xF8 up start nothing, so
        // both fall through to 0.
        length = 4, least = 0x10000, code_point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        code_point = code_point << 6 | (byte(k) & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0, which is below 0x80), values above 0x10FFFF and
    // UTF-16 surrogates.
    if (code_point < least || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool split_tokens(std::string_view text, std::vector<std::string>& tokens) {
    tokens.clear();
    std::string token;
    while (!text.empty()) {
        std::uint32_t code_point;
        const std::size_t length = decode_strictly(text, code_point);
        // On failure, `tokens` keeps whatever was split before the bad byte.
        if (length == 0) return false;
        if (is_white_space(code_point)) {
            // A run of whitespace ends at most one token, so no empty token is ever stored.
            if (!token.empty()) tokens.push_back(std::move(token));
            token.clear();
        } else {
            token.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    if (!token.empty()) tokens.push_back(std::move(token));
    return true;
}

}  // namespace fuzz
