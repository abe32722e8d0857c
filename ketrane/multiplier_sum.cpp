/*
 * Adds every diag value to the triangle-multiplier sum the target builder kept, checking each
 * addition. Fails, showing both numbers, when the total differs from the claimed S.
 */
#include "ketrane/multiplier_sum.hpp"

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"

namespace ketrane {

void check_multiplier_sum(const std::vector<cert_int>& diag, cert_int lambda_sum, cert_int claimed_sum) {
    cert_int diag_sum = 0;
    for (const cert_int value : diag) diag_sum = core::add(diag_sum, value, "diag sum");
    const cert_int total = core::add(diag_sum, lambda_sum, "multiplier sum");
    if (total != claimed_sum) {
        core::fail(core::message("sum {} != claim {}", {core::decimal(total), core::decimal(claimed_sum)}));
    }
}

}  // namespace ketrane
