// No false PASS from dovalin: every continuum certificate of the project, changed one value
// at a time. A U, V or eta value pushed one unit past its row's budget must be rejected with
// that row; multipliers, factor diagonals, D and R moved by one or by sign must give the
// verdict recomputed from the changed numbers, PASS lines and margins included. Moving weight
// between U[i][j] and U[j][i] (or V[i][j] and V[j][i]) within row i's budget changes no sector
// entry, so the changed certificate stays valid with the very same margins, which the
// recomputation confirms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dovalin/checker.hpp"
#include "tests/no_false_pass/mutation.hpp"

namespace no_false_pass {
namespace {

using reference::integer;
using reference::value_of;

struct Mutation {
    std::string name;
    Changes changes;
    std::string verdict;  // the verdict it must give; empty: whatever the recomputation says
};

constexpr std::size_t half = 274;
constexpr integer largest_value = 1000000000000000;

TEST(NoFalsePass, DovalinCertificates) {
    const std::vector<std::string> paths = certificates_of("dovalin");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::vector<std::string> tokens = tokens_of_file(path);
        const std::string shipped_verdict = reference::continuum_verdict(tokens);
        ASSERT_EQ(shipped_verdict.rfind("PASS: ", 0), 0u) << shipped_verdict;
        expect_verdict(dovalin::verify, "unchanged", tokens, shipped_verdict);

        const auto value = [&](std::size_t at) { return value_of(tokens[at]); };
        const std::size_t u_at = index_of(tokens, "U") + 1, v_at = index_of(tokens, "V") + 1;
        const std::size_t na_at = index_of(tokens, "NA") + 1, nb_at = index_of(tokens, "NB") + 1;
        const std::size_t eta_at = index_of(tokens, "eta") + 1;
        const std::size_t sym_at = index_of(tokens, "factor_sym") + 1, anti_at = index_of(tokens, "factor_anti") + 1;
        const auto table = [](std::size_t at, std::size_t i, std::size_t k) { return at + i * half + k; };
        const auto triangle = [](std::size_t at, std::size_t i, std::size_t j) { return at + i * (i + 1) / 2 + j; };
        const std::vector<integer> slack = reference::continuum_budget_slack(tokens);

        std::vector<Mutation> mutations;
        for (const std::size_t i : {std::size_t{0}, std::size_t{137}, std::size_t{273}}) {
            const std::string row = std::to_string(i);
            // A column where row i of U holds weight, if there is one.
            std::size_t j = (i + 101) % half;
            for (std::size_t k = 0; k < half; ++k) {
                if (value(table(u_at, i, k)) > 0) {
                    j = k;
                    break;
                }
            }
            const std::string over = "FAIL: row budget " + row + "\n";
            for (const auto& [name, at] : {std::pair<const char*, std::size_t>{"U", u_at}, {"V", v_at}}) {
                const integer raised = value(table(at, i, j)) + slack[i] + 1;
                if (raised <= largest_value) {
                    mutations.push_back({std::string(name) + " over row " + row + "'s budget", {{table(at, i, j), raised}}, over});
                }
            }
            const integer eta_raised = value(eta_at + i) + (slack[i] + 1 + 273) / 274;
            if (eta_raised <= largest_value) mutations.push_back({"eta over row " + row + "'s budget", {{eta_at + i, eta_raised}}, over});

            for (const integer step : {integer{1}, integer{-1}}) {
                const std::string by = step > 0 ? " + 1" : " - 1";
                mutations.push_back({"U[" + row + "][j]" + by, {{table(u_at, i, j), value(table(u_at, i, j)) + step}}, ""});
                mutations.push_back({"NA[" + row + "][j]" + by, {{triangle(na_at, i, j % (i + 1)), value(triangle(na_at, i, j % (i + 1))) + step}}, ""});
                mutations.push_back({"NB[" + row + "][" + row + "]" + by, {{triangle(nb_at, i, i), value(triangle(nb_at, i, i)) + step}}, ""});
                mutations.push_back({"eta[" + row + "]" + by, {{eta_at + i, value(eta_at + i) + step}}, ""});
            }
            for (const std::size_t at : {sym_at, anti_at}) {
                const integer f = value(triangle(at, i, i));
                for (const integer changed_entry : {f + 1, f - 1, -f, integer{0}}) {
                    mutations.push_back({(at == sym_at ? "factor_sym[" : "factor_anti[") + row + "][" + row +
                                             "] = " + reference::decimal(changed_entry),
                                         {{triangle(at, i, i), changed_entry}}, ""});
                }
            }
        }
        // Weight moved from T[b][a] to T[a][b], T being U or V, within row a's slack: the sums
        // T[a][b] + T[b][a] that enter the sectors do not change, row b's budget shrinks and
        // row a's stays within its limit.
        for (const auto& [name, at] : {std::pair<const char*, std::size_t>{"U", u_at}, {"V", v_at}}) {
            bool found = false;
            for (std::size_t a = 0; a < half && !found; ++a) {
                for (std::size_t b = 0; b < half && !found && slack[a] > 0; ++b) {
                    const integer moved = std::min({value(table(at, b, a)), slack[a], largest_value - value(table(at, a, b))});
                    if (a == b || moved <= 0) continue;
                    mutations.push_back({std::string(name) + " weight moved into row " + std::to_string(a),
                                         {{table(at, a, b), value(table(at, a, b)) + moved},
                                          {table(at, b, a), value(table(at, b, a)) - moved}},
                                         shipped_verdict});
                    found = true;
                }
            }
        }
        for (const std::size_t at : {std::size_t{4}, std::size_t{6}}) {
            for (const integer changed_value : {value(at) + 1, value(at) - 1}) {
                mutations.push_back({"header value at " + std::to_string(at) + " = " + reference::decimal(changed_value),
                                     {{at, changed_value}}, ""});
            }
        }

        for (const Mutation& mutation : mutations) {
            const Changed changed(tokens, mutation.changes);
            const std::vector<std::string>& mutated = changed.tokens();
            // Values pushed below 0 or past their bound are range faults, recomputed like the rest.
            const std::string verdict = reference::continuum_verdict(mutated);
            if (!mutation.verdict.empty()) {
                EXPECT_EQ(verdict, mutation.verdict) << mutation.name;
            }
            expect_verdict(dovalin::verify, mutation.name, mutated, verdict);
        }
    }
}

}  // namespace
}  // namespace no_false_pass
