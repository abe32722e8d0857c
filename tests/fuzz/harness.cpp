#include "tests/fuzz/harness.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "core/tokens.hpp"

namespace fuzz {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The lengths a placeholder may take at the start of `text`, longest first.
std::vector<std::size_t> candidate_lengths(std::string_view kind, std::string_view text) {
    std::vector<std::size_t> lengths;
    std::size_t at = 0;
    if (kind == "{t}") {
        while (at < text.size() && core::whitespace_length(text.data() + at, text.data() + text.size()) == 0) ++at;
        for (std::size_t n = at; n > 0; --n) lengths.push_back(n);
        return lengths;
    }
    const bool may_be_negative = kind == "{z}" || kind == "{f}";
    if (may_be_negative && at < text.size() && text[at] == '-') ++at;
    const std::size_t digits_start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    const std::size_t digits = at - digits_start;
    if (digits == 0) return lengths;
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
    if (digits_start > 0 && digits == 1 && text[digits_start] == '0') return lengths;
    lengths.push_back(at);
    return lengths;
}

int certificate_fd = -1;
std::string certificate_path;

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
    if (pattern.size() >= 3 && pattern[0] == '{' && pattern[2] == '}') {
        const std::string_view kind = pattern.substr(0, 3);
        for (const std::size_t length : candidate_lengths(kind, text)) {
            if (matches(pattern.substr(3), text.substr(length))) return true;
        }
        return false;
    }
    return !text.empty() && text[0] == pattern[0] && matches(pattern.substr(1), text.substr(1));
}

void initialise() {
    // The certificate file lives in memory and is rewritten for every run.
    certificate_fd = ::memfd_create("certificate", 0);
    if (certificate_fd < 0) std::abort();
    certificate_path = "/proc/self/fd/" + std::to_string(certificate_fd);
}

Verdict run(const Program& program, std::string_view text) {
    if (::ftruncate(certificate_fd, 0) != 0) std::abort();
    if (!text.empty() && ::pwrite(certificate_fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        std::abort();
    }
    const core::Verdict verdict = program.verify(certificate_path.c_str());
    if (verdict.passed) return {true, "", verdict.text};
    return {false, verdict.text, ""};
}

// How many verdicts the recomputation judged, shown when the fuzzer ends.
std::size_t runs_seen = 0;
std::size_t runs_recomputed = 0;

void report_recomputed_share() {
    std::fprintf(stderr, "recomputed verdicts compared: %zu of %zu runs\n", runs_recomputed, runs_seen);
}

void require_possible(const Program& program, std::string_view text, const Verdict& verdict) {
    if (runs_seen++ == 0) std::atexit(report_recomputed_share);
    if (program.recomputed != nullptr) {
        const std::string expected = program.recomputed(text);
        if (!expected.empty()) ++runs_recomputed;
        const std::string shown = verdict.accepted ? verdict.report : "FAIL: " + verdict.message + "\n";
        if (!expected.empty() && shown != expected) {
            std::fprintf(stderr, "\n*** recomputed verdict: %.*s\n", static_cast<int>(std::min<std::size_t>(expected.size(), 400)),
                         expected.data());
            finding("the verdict differs from the one recomputed independently", verdict);
        }
    }
    if (verdict.accepted) {
        if (!matches(program.report, verdict.report)) finding("accepted with a report that is not the PASS lines", verdict);
        if (program.report_sound != nullptr && !program.report_sound(verdict.report)) {
            finding("accepted with PASS lines whose numbers contradict each other", verdict);
        }
        return;
    }
    if (!verdict.report.empty()) finding("rejected after printing on standard output", verdict);
    for (const std::string& pattern : program.rejections) {
        if (matches(pattern, verdict.message)) return;
    }
    finding("rejected with a message the program can never give on a certificate", verdict);
}

bool split_ascii(std::string_view text, std::vector<std::string>& tokens) {
    tokens.clear();
    std::string token;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            if (!token.empty()) tokens.push_back(std::move(token));
            token.clear();
        } else {
            token.push_back(c);
        }
    }
    if (!token.empty()) tokens.push_back(std::move(token));
    return true;
}

}  // namespace fuzz
