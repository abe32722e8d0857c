// Correctly rounded log, exp and pow for doubles, by MPFR.
//
// The C library picks among several implementations of these functions by what the processor
// supports (with and without fused multiply-add, for one), and they differ in the last bit on
// some arguments. A prover whose output must depend on its command line alone computes every
// such value that steers one of its decisions here: the correctly rounded result is one number,
// whatever the processor. (Basic arithmetic and sqrt are correctly rounded by IEEE 754 already.)
#pragma once

#include <mpfr.h>

namespace tools {

namespace detail {

// One 53-bit MPFR number per thread, with the exponent range of a double while a function runs,
// so that results in the subnormal range are rounded as a double would hold them.
class DoubleContext {
public:
    DoubleContext() { mpfr_init2(value_, 53); }
    ~DoubleContext() { mpfr_clear(value_); }
    DoubleContext(const DoubleContext&) = delete;
    DoubleContext& operator=(const DoubleContext&) = delete;

    // `apply(result, rounding)` computes into `result` and returns MPFR's ternary value.
    template <class Apply>
    double evaluate(Apply&& apply) {
        const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        int ternary = apply(value_, MPFR_RNDN);
        ternary = mpfr_check_range(value_, ternary, MPFR_RNDN);
        mpfr_subnormalize(value_, ternary, MPFR_RNDN);
        const double out = mpfr_get_d(value_, MPFR_RNDN);
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
        return out;
    }

    static DoubleContext& local() {
        thread_local DoubleContext context;
        return context;
    }

private:
    mpfr_t value_;
};

}  // namespace detail

// The double nearest to log(x) (ties to even); -inf at 0, NaN below 0.
inline double cr_log(double x) {
    return detail::DoubleContext::local().evaluate([x](mpfr_ptr r, mpfr_rnd_t rnd) {
        mpfr_set_d(r, x, rnd);  // exact: r has a double's precision
        return mpfr_log(r, r, rnd);
    });
}

// The double nearest to exp(x); 0 and +inf past the range, as IEEE 754 rounds.
inline double cr_exp(double x) {
    return detail::DoubleContext::local().evaluate([x](mpfr_ptr r, mpfr_rnd_t rnd) {
        mpfr_set_d(r, x, rnd);
        return mpfr_exp(r, r, rnd);
    });
}

// The double nearest to x^y, with the special cases of C's pow.
inline double cr_pow(double x, double y) {
    return detail::DoubleContext::local().evaluate([x, y](mpfr_ptr r, mpfr_rnd_t rnd) {
        mpfr_t exponent;
        mpfr_init2(exponent, 53);
        mpfr_set_d(exponent, y, rnd);
        mpfr_set_d(r, x, rnd);
        const int ternary = mpfr_pow(r, r, exponent, rnd);
        mpfr_clear(exponent);
        return ternary;
    });
}

}  // namespace tools
