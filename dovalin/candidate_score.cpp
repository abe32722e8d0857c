/*
 * Computes the candidate colouring's score by a direct double loop over all ordered cell pairs,
 * and compares it with the one score that the value 117/2192 requires. The required score is fixed
 * at compile time from the value's numerator and denominator.
 */
#include "dovalin/candidate_score.hpp"

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"

namespace dovalin {

namespace {

// 8·548² / 2192 = 1096 exactly, so the value's score is an integer.
constexpr cert_uint score_scale = 8 * cells * cells;
static_assert(score_scale % static_cast<cert_uint>(candidate_value_denominator) == 0);
// 8·548² = 2402432 and 2402432 / 2192 = 1096, so the required score is 1096·117 = 128232; dividing
// before multiplying is exact because of the static_assert above.
constexpr cert_uint required_score =
    score_scale / static_cast<cert_uint>(candidate_value_denominator) * static_cast<cert_uint>(candidate_value_numerator);

}  // namespace

cert_uint candidate_score(const Colouring& s) {
    // At most 2·548² in total: no overflow.
    cert_uint score = 0;
    for (count a = 0; a < cells; ++a) {
        for (count b = 0; b < cells; ++b) {
            // Only same-coloured pairs count; for a = b the midpoint is a itself, so every
            // diagonal pair adds 2.
            if (s[a] != s[b]) continue;
            const count sum = a + b;
            if (sum % 2 == 0) {
                if (s[sum / 2] == s[a]) score += 2;
            } else {
                // An odd sum puts the midpoint on a cell boundary, for example a = 0, b = 3 gives
                // cells 1 and 2, each worth half.
                if (s[(sum - 1) / 2] == s[a]) score += 1;
                if (s[(sum + 1) / 2] == s[a]) score += 1;
            }
        }
    }
    return score;
}

void check_candidate_score(const Colouring& signs) {
    const cert_uint score = candidate_score(signs);
    if (score != required_score) core::fail(core::message("candidate score {}", {core::decimal(score)}));
}
}  // namespace dovalin
