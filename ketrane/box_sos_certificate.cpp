/*
 * Reads a box-SOS certificate token by token in its fixed order and fails on the first value out
 * of range. The target builder is seeded from L, D and diag. Each triangle record is read, checked
 * and handed straight to that builder, so no record is kept. The factor's lower triangle fills a
 * zeroed L×L table. The claimed sum and the two claimed fractions are read without checks, for the
 * later phases.
 */
#include "ketrane/box_sos_certificate.hpp"

#include <utility>

#include "core/fail.hpp"

namespace ketrane {

namespace {

// One record, all five values read before any is checked: "invalid triangle".
TriangleRecord read_triangle(core::T& tokens, count size) {
    TriangleRecord record;
    record.type = tokens.u("type");
    record.i = tokens.u("i");
    record.j = tokens.u("j");
    record.k = tokens.u("k");
    record.lambda = tokens.z("lambda");
    // Requiring i < j < k < L means each record names three distinct in-range cells in increasing
    // order. All five tokens are consumed before this test, even when the first field is bad.
    const bool valid = record.lambda >= 0 && record.type <= 3 && record.i < record.j && record.j < record.k &&
                       record.k < size && record.lambda <= largest_multiplier;
    if (!valid) core::fail("invalid triangle");
    return record;
}

}  // namespace

BoxSosCertificate read_box_sos(core::T& tokens) {
    BoxSosCertificate cert;
    tokens.e("AP_KETRANE_V1");
    tokens.e("L");
    cert.size = tokens.u("L");
    tokens.e("denom");
    cert.denom = tokens.z("D");
    tokens.e("factor_scale");
    cert.factor_scale = tokens.z("R");
    // L − 1 as an unsigned number rejects L = 0 together with L > 512.
    const bool parameters_in_range = cert.size - 1 <= largest_size - 1 && cert.size % 2 == 0 &&
                                     cert.denom >= 1 && cert.denom <= largest_parameter &&
                                     cert.factor_scale >= 1 && cert.factor_scale <= largest_parameter;
    if (!parameters_in_range) core::fail("parameter range");
    const count size = cert.size;

    tokens.e("diag");
    cert.diag.assign(size, 0);
    for (count k = 0; k < size; ++k) {
        const cert_int value = tokens.z("diag");
        cert.diag[k] = value;
        if (value < 0 || value > largest_multiplier) core::fail("diag range");
    }
    // The builder starts from L, D and the complete diag, so it can only be created once every
    // diag value has been read.
    TargetBuilder target(init_target(size, cert.denom, cert.diag));

    tokens.e("triangles");
    cert.triangle_count = tokens.u("triangle count");
    if (cert.triangle_count > most_triangles) core::fail("too many triangles");
    for (count t = 0; t < cert.triangle_count; ++t) target.add(read_triangle(tokens, size));
    cert.target = std::move(target).finish();

    tokens.e("factor");
    // Row r reads r + 1 values, so L = 4 reads 1 + 2 + 3 + 4 = 10. The zero fill leaves every
    // entry above the diagonal zero.
    cert.factor.assign(size * size, 0);
    for (count row = 0; row < size; ++row) {
        for (count column = 0; column <= row; ++column) {
            const cert_int value = tokens.z("factor");
            if (core::abs(value) > largest_factor_entry) core::fail("factor range");
            // |value| <= 10^12 < 2^63: the entry fits 64 bits exactly.
            cert.factor[row * size + column] = static_cast<std::int64_t>(value);
        }
    }

    tokens.e("claimed_multiplier_sum");
    cert.claimed_sum = tokens.z("sum");
    tokens.e("claimed_q_bound");
    cert.q_numerator = tokens.z("q numerator");
    cert.q_denominator = tokens.z("q denominator");
    tokens.e("claimed_delta_bound");
    cert.bound_numerator = tokens.z("bound numerator");
    cert.bound_denominator = tokens.z("bound denominator");

    tokens.expect_end();
    return cert;
}

}  // namespace ketrane
