/*
 * Formats the three PASS lines from values that have already been checked: L, the record count and
 * the least residual margin, followed by each claimed fraction beside its decimal form.
 */
#include "ketrane/report.hpp"

#include "core/display.hpp"
#include "core/message.hpp"

namespace ketrane {

std::string pass_report(count size, count triangle_count, cert_int min_margin, const ClaimedBounds& claims) {
    using core::decimal;
    std::string report;
    report += core::message("PASS: exact box-SOS certificate (L={}, triangles={}, min residual margin={})\n",
                            {decimal(size), decimal(triangle_count), decimal(min_margin)});
    // ratio_decimal is given 9 here and 12 on the delta_3 line. Both fractions arrive in lowest
    // terms with positive denominators.
    report += core::message("PASS: q_L >= {}/{} = {}\n",
                            {decimal(claims.q_numerator), decimal(claims.q_denominator),
                             core::ratio_decimal(claims.q_numerator, claims.q_denominator, 9)});
    report += core::message("PASS: delta_3 >= {}/{} = {}\n",
                            {decimal(claims.bound_numerator), decimal(claims.bound_denominator),
                             core::ratio_decimal(claims.bound_numerator, claims.bound_denominator, 12)});
    return report;
}

}  // namespace ketrane
