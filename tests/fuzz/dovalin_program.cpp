// dovalin as the fuzz targets see it: its checker, every message a certificate can make it
// give, and its PASS lines.
#include <stdexcept>
#include <string>

#include "dovalin/checker.hpp"
#include "tests/fuzz/programs.hpp"
#include "tests/no_false_pass/reference.hpp"

namespace fuzz {

namespace {

Patterns dovalin_rejections() {
    // The built-in candidate passes its own checks (balance, field distributions, quadratic
    // matrix, sector symmetry, score) whatever the certificate says, and within the reading
    // limits no labelled operation can overflow. So none of those messages, and no "overflow
    // {}" at all, may ever come from a certificate: each would be a finding.
    Patterns patterns = {
        "read: stream did not contain valid UTF-8",
        "unexpected EOF", "trailing tokens",
        "parameters", "matrix range", "eta range", "N range", "factor range", "abs overflow",
        "row budget {n}", "PSD residual row {n}",
    };
    for (const char* keyword : {"AP_DOVALIN_V1", "L", "denom", "factor_scale", "U", "V", "NA", "NB", "eta",
                                "factor_sym", "factor_anti"}) {
        patterns.push_back(std::string("expected ") + keyword + ", got {t}");
    }
    for (const char* label : {"L", "D", "R", "U", "V", "NA", "NB", "eta", "factor_sym", "factor_anti"}) {
        patterns.push_back(std::string("bad ") + label);
    }
    return patterns;
}

// As for ketrane: only texts the recomputation can split and read are judged by it.
std::string recomputed_continuum(std::string_view text) {
    std::vector<std::string> tokens;
    if (!split_tokens(text, tokens)) return "";
    try {
        return reference::continuum_verdict(tokens);
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace

const Program& dovalin_program() {
    static const Program program{
        dovalin::verify,
        dovalin_rejections(),
        "PASS: all 548 field distributions and RLT row budgets exact\n"
        "PASS: symmetric/antisymmetric PSD residual margins {n}, {n}\n"
        "PASS: continuum lower bound equals candidate; delta_3 = 117/2192\n",
        nullptr,
        recomputed_continuum,
    };
    return program;
}

}  // namespace fuzz
