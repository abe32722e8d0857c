#include "dovalin/continuum_certificate.hpp"

#include "core/fail.hpp"

namespace dovalin {

namespace {

// `size` values under `keyword`, each labelled `label` and checked before the next is read.
// Every value is written, in order, so the room is reserved rather than zero-filled.
std::vector<std::int64_t> read_values(core::T& tokens, std::string_view keyword, std::string_view label,
                                      count size, std::string_view range_message) {
    tokens.e(keyword);
    std::vector<std::int64_t> values;
    values.reserve(size);
    for (count k = 0; k < size; ++k) {
        const cert_int value = tokens.z(label);
        if (value < 0 || value > largest_value) core::fail(range_message);
        values.push_back(static_cast<std::int64_t>(value));
    }
    return values;
}

}  // namespace

TableMatrix read_sym(core::T& tokens, std::string_view keyword) {
    tokens.e(keyword);
    TableMatrix matrix(table_size, 0);
    for (count i = 0; i < half; ++i) {
        for (count j = 0; j <= i; ++j) {
            const cert_int value = tokens.z(keyword);
            if (value < 0 || value > largest_value) core::fail("N range");
            matrix[i * half + j] = static_cast<std::int64_t>(value);
            matrix[j * half + i] = static_cast<std::int64_t>(value);
        }
    }
    return matrix;
}

FactorMatrix read_factor(core::T& tokens, std::string_view keyword) {
    tokens.e(keyword);
    FactorMatrix matrix(table_size, 0);
    for (count i = 0; i < half; ++i) {
        for (count j = 0; j <= i; ++j) {
            const cert_int value = tokens.z(keyword);
            // -2^127 has no absolute value: "abs overflow" comes before the range.
            if (core::abs(value) > largest_factor_entry) core::fail("factor range");
            matrix[i * half + j] = static_cast<std::int64_t>(value);
        }
    }
    return matrix;
}

ContinuumCertificate read_continuum(core::T& tokens) {
    ContinuumCertificate cert;
    tokens.e("AP_DOVALIN_V1");
    tokens.e("L");
    const cert_int size = tokens.z("L");
    tokens.e("denom");
    cert.denom = tokens.z("D");
    tokens.e("factor_scale");
    cert.factor_scale = tokens.z("R");
    // L only confirms the dimension the program has fixed; no size is taken from it.
    const bool valid = size == static_cast<cert_int>(cells) && cert.denom >= 1 && cert.denom <= largest_parameter &&
                       cert.factor_scale >= 1 && cert.factor_scale <= largest_parameter;
    if (!valid) core::fail("parameters");

    cert.U = read_values(tokens, "U", "U", table_size, "matrix range");
    cert.V = read_values(tokens, "V", "V", table_size, "matrix range");
    cert.NA = read_sym(tokens, "NA");
    cert.NB = read_sym(tokens, "NB");
    cert.eta = read_values(tokens, "eta", "eta", half, "eta range");
    cert.factor_sym = read_factor(tokens, "factor_sym");
    cert.factor_anti = read_factor(tokens, "factor_anti");

    tokens.expect_end();
    return cert;
}

}  // namespace dovalin
