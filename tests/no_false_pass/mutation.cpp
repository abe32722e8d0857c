#include "tests/no_false_pass/mutation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "tests/support/run_program.hpp"

namespace no_false_pass {

std::vector<std::string> certificates_of(const std::string& program) {
    std::vector<std::string> paths;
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
        if (::pclose(pipe) != 0) throw std::runtime_error("gzip failed on " + path);
    } else {
        std::ifstream in(path, std::ios::binary);
        contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::istringstream text{contents};
    return {std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};
}

std::size_t index_of(const std::vector<std::string>& tokens, const std::string& keyword) {
    const auto found = std::find(tokens.begin(), tokens.end(), keyword);
    if (found == tokens.end()) throw std::runtime_error("no token " + keyword);
    return static_cast<std::size_t>(found - tokens.begin());
}

std::vector<std::string> changed(std::vector<std::string> tokens, const Changes& changes) {
    for (const auto& [at, value] : changes) tokens.at(at) = reference::decimal(value);
    return tokens;
}

void expect_verdict(const std::string& program_path, const std::string& case_name,
                    const std::vector<std::string>& tokens, const std::string& verdict) {
    std::string text;
    for (const std::string& token : tokens) text += token + "\n";
    const std::string path = testing_support::write_temporary_file("mutated.txt", text);
    const auto result = testing_support::run_program(program_path, {path});
    std::remove(path.c_str());
    const bool passes = verdict.rfind("PASS: ", 0) == 0;
    EXPECT_EQ(result.standard_output, passes ? verdict : "") << case_name;
    EXPECT_EQ(result.standard_error, passes ? "" : verdict) << case_name;
    EXPECT_EQ(result.exit_status, passes ? 0 : 1) << case_name;
}

}  // namespace no_false_pass
