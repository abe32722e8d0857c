/*
 * Formats the three PASS lines from the cell count, the two margins the caller passes in, and the
 * candidate's value fraction. It checks nothing itself.
 */
#include "dovalin/report.hpp"

#include "core/display.hpp"
#include "core/message.hpp"
#include "dovalin/candidate_score.hpp"

namespace dovalin {

std::string pass_report(cert_int margin_sym, cert_int margin_anti) {
    using core::decimal;
    std::string report;
    report += core::message("PASS: all {} field distributions and RLT row budgets exact\n", {decimal(cells)});
    report += core::message("PASS: symmetric/antisymmetric PSD residual margins {}, {}\n",
                            {decimal(margin_sym), decimal(margin_anti)});
    // This delta_3 fraction is the fixed candidate value, not a value read from the certificate.
    report += core::message("PASS: continuum lower bound equals candidate; delta_3 = {}/{}\n",
                            {decimal(candidate_value_numerator), decimal(candidate_value_denominator)});
    return report;
}

}  // namespace dovalin
