// Prints the candidate's data as dovalin builds it, for tests/coq/compare-candidate-data.sh to
// hold against the same data evaluated from the Coq definitions: a line "field_base" and a line
// "field_width" with the 548 cells' values, then 548 lines "quad" with the rows of the quadratic
// matrix, each value preceded by one space.
#include <cstdio>

#include "dovalin/field_distributions.hpp"
#include "dovalin/quadratic_matrix.hpp"

namespace {

using dovalin::cells;
using dovalin::count;

template <typename Values>
void print_line(const char* name, const Values& values, count first) {
    std::printf("%s", name);
    for (count k = first; k < first + cells; ++k) std::printf(" %lld", static_cast<long long>(values[k]));
    std::printf("\n");
}

}  // namespace

int main() {
    const dovalin::Candidate candidate(dovalin::candidate_colouring);
    const dovalin::FieldDistributions fields = dovalin::field_distributions(candidate);
    const dovalin::QuadMatrix quad = dovalin::quadratic_matrix(candidate.signs(), fields.field_width);
    print_line("field_base", fields.field_base, 0);
    print_line("field_width", fields.field_width, 0);
    for (count a = 0; a < cells; ++a) print_line("quad", quad, a * cells);
    return 0;
}
