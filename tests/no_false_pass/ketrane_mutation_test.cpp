// No false PASS from ketrane: every box-SOS certificate of the project, changed one value at a
// time. Each claim moves by one and by sign and must be rejected with its own message; a
// sample of other values (diag values, triangle multipliers, factor entries, D and R) moves
// the same way, and the verdict must be the one recomputed from the changed numbers. Where
// that recomputation finds the changed certificate still valid, the program must print the
// recomputed PASS lines, margin and claims included.
#include <gtest/gtest.h>

#include <string>

#include "ketrane/checker.hpp"
#include "tests/no_false_pass/mutation.hpp"

namespace no_false_pass {
namespace {

using reference::integer;
using reference::value_of;

struct Mutation {
    std::string name;
    Changes changes;
    // Stored without the "FAIL: " prefix and the newline, which the comparison adds.
    std::string message;  // the rejection it must give; empty: whatever the recomputation says
};

TEST(NoFalsePass, KetraneCertificates) {
    const std::vector<std::string> paths = certificates_of("ketrane");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::vector<std::string> tokens = tokens_of_file(path);
        // The shipped certificate must pass the reference first, and the program must then print
        // exactly that verdict.
        const std::string shipped_verdict = reference::box_sos_verdict(tokens);
        ASSERT_EQ(shipped_verdict.rfind("PASS: ", 0), 0u) << shipped_verdict;
        expect_verdict(ketrane::verify, "unchanged", tokens, shipped_verdict);

        const auto value = [&](std::size_t at) { return value_of(tokens[at]); };
        // The header values sit at fixed token positions.
        const std::size_t size_at = 2, denom_at = 4, scale_at = 6;
        const std::size_t diag_at = index_of(tokens, "diag") + 1;
        const std::size_t count_at = index_of(tokens, "triangles") + 1;
        const std::size_t factor_at = index_of(tokens, "factor") + 1;
        const std::size_t sum_at = index_of(tokens, "claimed_multiplier_sum") + 1;
        const std::size_t q_at = index_of(tokens, "claimed_q_bound") + 1;
        const std::size_t bound_at = index_of(tokens, "claimed_delta_bound") + 1;
        const integer size = value(size_at), denom = value(denom_at), sum = value(sum_at);
        const auto records = static_cast<std::size_t>(value(count_at));
        // Factor rows are stored as a lower triangle, so row r starts r(r+1)/2 entries in.
        // Example: r = 2, c = 1 gives offset 4.
        const auto entry_at = [&](std::size_t r, std::size_t c) { return factor_at + r * (r + 1) / 2 + c; };

        // The claims a certificate with multiplier sum `new_sum` must make, as changes.
        const auto claims_for = [&](integer new_sum) {
            // The five claim tokens: the multiplier sum, then two tokens each for the q bound and
            // the delta bound. The test appends them with plus so that a diag or lambda change and
            // its matching claims land in one mutation.
            const std::vector<integer> claims = reference::box_sos_claims(size, denom, new_sum);
            return Changes{{sum_at, claims[0]}, {q_at, claims[1]}, {q_at + 1, claims[2]},
                           {bound_at, claims[3]}, {bound_at + 1, claims[4]}};
        };
        const auto plus = [](Changes a, const Changes& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };

        std::vector<Mutation> mutations;
        for (const integer claim : {sum + 1, sum - 1, -sum}) {
            // −sum equals sum when sum is 0, and a case that changes nothing is skipped.
            if (claim == sum) continue;
            mutations.push_back({"sum " + reference::decimal(claim), {{sum_at, claim}},
                                 "sum " + reference::decimal(sum) + " != claim " + reference::decimal(claim)});
        }
        for (const auto& [at, message] : {std::pair<std::size_t, const char*>{q_at, "wrong q bound"},
                                          {q_at + 1, "wrong q bound"},
                                          {bound_at, "wrong delta bound"},
                                          {bound_at + 1, "wrong delta bound"}}) {
            for (const integer claim : {value(at) + 1, value(at) - 1, -value(at)}) {
                if (claim == value(at)) continue;
                mutations.push_back({"claim at " + std::to_string(at) + " = " + reference::decimal(claim), {{at, claim}}, message});
            }
        }

        const auto n = static_cast<std::size_t>(size);
        // The row choices can repeat for small sizes, which only repeats cases.
        for (const std::size_t r : {std::size_t{0}, std::size_t{1}, n / 2, n - 1}) {
            const std::string row = std::to_string(r);
            const integer d = value(diag_at + r);
            // A diag value counts into the multiplier sum, so raising one alone must give a
            // mismatch naming the new sum first and the old claim second.
            mutations.push_back({"diag " + row + " + 1", {{diag_at + r, d + 1}},
                                 "sum " + reference::decimal(sum + 1) + " != claim " + reference::decimal(sum)});
            mutations.push_back({"diag " + row + " + 1, claims recomputed", plus({{diag_at + r, d + 1}}, claims_for(sum + 1)), ""});
            // Lowering a zero diag would make it negative, and negating zero changes nothing, so
            // both need d > 0.
            if (d > 0) {
                mutations.push_back({"diag " + row + " - 1", {{diag_at + r, d - 1}},
                                     "sum " + reference::decimal(sum - 1) + " != claim " + reference::decimal(sum)});
                mutations.push_back({"diag " + row + " - 1, claims recomputed", plus({{diag_at + r, d - 1}}, claims_for(sum - 1)), ""});
                mutations.push_back({"diag " + row + " negated", {{diag_at + r, -d}}, "diag range"});
            }
            const integer p = value(entry_at(r, r));
            for (const integer changed_entry : {p + 1, p - 1, -p, integer{0}}) {
                mutations.push_back({"P[" + row + "][" + row + "] = " + reference::decimal(changed_entry),
                                     {{entry_at(r, r), changed_entry}}, ""});
            }
            if (r > 0) {
                mutations.push_back({"P[" + row + "][0] + 1", {{entry_at(r, 0), value(entry_at(r, 0)) + 1}}, ""});
            }
        }
        // Triangle records: the first and the last, when there are any.
        for (const std::size_t t : {std::size_t{0}, records - 1}) {
            // When there are no records, records − 1 wraps around; breaking on the first pass
            // avoids reading it. With a single record, both passes pick record 0.
            if (records == 0) break;
            // Each triangle record is five tokens after the count, with the multiplier fifth.
            const std::size_t lambda_at = count_at + 1 + 5 * t + 4;
            const integer lambda = value(lambda_at);
            const std::string record = "record " + std::to_string(t);
            mutations.push_back({record + " lambda + 1", {{lambda_at, lambda + 1}},
                                 "sum " + reference::decimal(sum + 1) + " != claim " + reference::decimal(sum)});
            mutations.push_back({record + " lambda + 1, claims recomputed", plus({{lambda_at, lambda + 1}}, claims_for(sum + 1)), ""});
            if (lambda > 0) {
                mutations.push_back({record + " lambda - 1, claims recomputed", plus({{lambda_at, lambda - 1}}, claims_for(sum - 1)), ""});
                mutations.push_back({record + " lambda negated", {{lambda_at, -lambda}}, "invalid triangle"});
            }
        }
        for (const std::size_t at : {denom_at, scale_at}) {
            for (const integer changed_value : {value(at) + 1, value(at) - 1}) {
                mutations.push_back({"header value at " + std::to_string(at) + " = " + reference::decimal(changed_value),
                                     {{at, changed_value}}, ""});
            }
        }

        for (const Mutation& mutation : mutations) {
            // Changed restores the tokens when it goes out of scope, so every mutation starts from
            // the shipped certificate.
            const Changed changed(tokens, mutation.changes);
            const std::vector<std::string>& mutated = changed.tokens();
            const std::string verdict = reference::box_sos_verdict(mutated);
            if (!mutation.message.empty()) {
                EXPECT_EQ(verdict, "FAIL: " + mutation.message + "\n") << mutation.name;
            }
            expect_verdict(ketrane::verify, mutation.name, mutated, verdict);
        }
    }
}

}  // namespace
}  // namespace no_false_pass
