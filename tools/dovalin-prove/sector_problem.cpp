/*
 * Builds the sector problem from the verifier's built-in candidate. The field distributions and
 * quadratic matrix come from the verifier's own functions; each of the first half rows is then
 * folded against its mirrored column cells - 1 - j into a sum (qs) and a difference (qa), and
 * field_base supplies the row budgets.
 */
#include "tools/dovalin-prove/sector_problem.hpp"

#include "dovalin/candidate.hpp"

namespace dovalin_prove {

SectorProblem build_sector_problem() {
    // The built-in candidate passes every check these run, so none of them can reject here.
    const dovalin::Candidate candidate(dovalin::candidate_colouring);
    SectorProblem problem;
    problem.fields = dovalin::field_distributions(candidate);
    problem.quad = dovalin::quadratic_matrix(candidate.signs(), problem.fields.field_width);
    constexpr auto cells = static_cast<Eigen::Index>(dovalin::cells);
    // quad is stored row-major with cells columns, so entry (a, b) sits at a * cells + b.
    const auto quad = [&](Eigen::Index a, Eigen::Index b) {
        return static_cast<double>(problem.quad[static_cast<std::size_t>(a * cells + b)]);
    };
    problem.qs.resize(half, half);
    problem.qa.resize(half, half);
    problem.base.resize(half);
    for (Eigen::Index i = 0; i < half; ++i) {
        problem.base(i) = static_cast<double>(problem.fields.field_base[static_cast<std::size_t>(i)]);
        for (Eigen::Index j = 0; j < half; ++j) {
            problem.qs(i, j) = quad(i, j) + quad(i, cells - 1 - j);
            problem.qa(i, j) = quad(i, j) - quad(i, cells - 1 - j);
        }
    }
    return problem;
}

}  // namespace dovalin_prove
