// The box-SOS certificate, read in its fixed order and range-checked value by value; the
// ranges are those of limits.hpp.
//
//   AP_KETRANE_V1
//   L <count>                 2..512, even                       "parameter range"
//   denom <D>                 1..10^9                            "parameter range"
//   factor_scale <R>          1..10^9                            "parameter range"
//   diag <L values>           0..10^15 each                      "diag range"
//   triangles <n>             0..2000000                         "too many triangles"
//   n records: type i j k lambda   type 0..3, i<j<k<L, lambda 0..10^15   "invalid triangle"
//   factor <L(L+1)/2 values>  lower triangle by rows, |v| <= 10^12    "factor range"
//   claimed_multiplier_sum <S>
//   claimed_q_bound <numerator> <denominator>
//   claimed_delta_bound <numerator> <denominator>
//   (nothing more)                                               "trailing tokens"
//
// A group read together (the three header values, one triangle record) is complete before
// any of it is checked; every other value is checked before the next token is read. The
// records go to the target matrix's builder as they are read (target_matrix.hpp), never
// stored; nothing else is computed from the values while reading.
#pragma once

#include <cstdint>
#include <vector>

#include "core/tokens.hpp"
#include "ketrane/target_matrix.hpp"

namespace ketrane {

struct BoxSosCertificate {
    count size = 0;                   // L: even, 2..512
    cert_int denom = 0;               // D: 1..10^9
    cert_int factor_scale = 0;        // R: 1..10^9
    std::vector<cert_int> diag;       // L values, 0..10^15
    count triangle_count = 0;         // n: 0..2000000
    TargetMatrix target;              // H and the lambda sum, all records applied
    std::vector<std::int64_t> factor; // P, L×L row-major, zero above the diagonal, |x| <= 10^12
    cert_int claimed_sum = 0;         // S, any value
    cert_int q_numerator = 0, q_denominator = 0;          // any values
    cert_int bound_numerator = 0, bound_denominator = 0;  // any values
};

BoxSosCertificate read_box_sos(core::T& tokens);

}  // namespace ketrane
