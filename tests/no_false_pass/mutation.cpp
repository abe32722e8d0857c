/*
 * Helpers for the mutation tests: list a program's certificate files in sorted order, read one
 * into whitespace-separated tokens (piping `.gz` files through gzip), find a keyword's position,
 * overwrite token positions for a while, and run a checker on a token list to compare its output
 * with an expected verdict. Changed works as a scope guard: it writes decimal values into the
 * caller's own token vector, and its destructor puts the saved tokens back. Each case must
 * therefore be applied and checked inside one Changed lifetime. expect_verdict joins the tokens
 * one per line into an in-memory file and gives the checker that file's /proc path.
 */
#include "tests/no_false_pass/mutation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <sys/mman.h>
#include <unistd.h>

namespace no_false_pass {

std::vector<std::string> certificates_of(const std::string& program) {
    std::vector<std::string> paths;
    // Throws if the directory does not exist; the sort gives a fixed case order.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PROJECT_DIR) + "/certificates/" + program)) {
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> tokens_of_file(const std::string& path) {
    std::string contents;
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0) {
        // Large certificates are shipped compressed.
        FILE* pipe = ::popen(("gzip -dc '" + path + "'").c_str(), "r");
        if (pipe == nullptr) throw std::runtime_error("cannot run gzip on " + path);
        char buffer[1 << 16];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) contents.append(buffer, got);
        // A nonzero status means gzip reported an error, even if some data was read.
        if (::pclose(pipe) != 0) throw std::runtime_error("gzip failed on " + path);
    } else {
        std::ifstream in(path, std::ios::binary);
        contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::istringstream text{contents};
    return {std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};
}

std::size_t index_of(const std::vector<std::string>& tokens, const std::string& keyword) {
    // Finds the first occurrence only.
    const auto found = std::find(tokens.begin(), tokens.end(), keyword);
    if (found == tokens.end()) throw std::runtime_error("no token " + keyword);
    return static_cast<std::size_t>(found - tokens.begin());
}

Changed::Changed(std::vector<std::string>& tokens, const Changes& changes) : tokens_(tokens) {
    for (const auto& [at, value] : changes) {
        // The original is saved before each write. at() throws on a position past the end.
        saved_.emplace_back(at, tokens_.at(at));
        tokens_[at] = reference::decimal(value);
    }
}

Changed::~Changed() {
    // Backwards, so that a position changed twice gets its first value back.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) tokens_[it->first] = std::move(it->second);
}

void expect_verdict(Verify verify, const std::string& case_name, const std::vector<std::string>& tokens,
                    const std::string& verdict) {
    std::size_t size = 0;
    for (const std::string& token : tokens) size += token.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& token : tokens) {
        text += token;
        text += '\n';
    }
    // One in-memory file for the whole run, rewritten for every case.
    static const int file = ::memfd_create("mutated", 0);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::ftruncate(file, 0), 0);
    ASSERT_EQ(::pwrite(file, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    const core::Verdict shown = verify(path.c_str());
    // A failing result is given the reference's "FAIL: …\n" form before comparing.
    EXPECT_EQ(shown.passed ? shown.text : "FAIL: " + shown.text + "\n", verdict) << case_name;
}

}  // namespace no_false_pass
