// Every shipped box-SOS certificate passes the built verifier with exactly the PASS lines
// recorded here (and in certificates/README.md). Compressed ones go through a pipe.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.hpp"

namespace {

using testing_support::run_program;

// Path of the built verifier, taken from a macro; each certificate is checked by running this
// program.
const std::string verifier = KETRANE_PATH;
// Folder holding the shipped certificates; each file name below is joined to it with a slash.
const std::string shipped = SHIPPED_DIR;

// One shipped certificate: its file name and the verifier's whole standard output expected for it.
struct Shipped {
    const char* file;
    // Compared byte for byte, so every line, trailing newline included, must match.
    const char* pass_lines;
};

const Shipped certificates[] = {
    {"L128-diagonal.txt",
     "PASS: exact box-SOS certificate (L=128, triangles=0, min residual margin=47183404755404000000)\n"
     "PASS: q_L >= -340730203/250000 = -1362.920812000\n"
     "PASS: delta_3 >= 1675269797/32768000000 = 0.051125176910\n"},
    {"L128-cuts.txt",
     "PASS: exact box-SOS certificate (L=128, triangles=15393, min residual margin=1943931172434000000000)\n"
     "PASS: q_L >= -1196008136793/1000000000 = -1196.008136793\n"
     "PASS: delta_3 >= 6867991863207/131072000000000 = 0.052398619562\n"},
    {"L256-cuts.txt",
     "PASS: exact box-SOS certificate (L=256, triangles=209786, min residual margin=5256010084724000000000)\n"
     "PASS: q_L >= -1196571823809/250000000 = -4786.287295236\n"
     "PASS: delta_3 >= 6931428176191/131072000000000 = 0.052882600221\n"},
    {"L512-ladder.txt.gz",
     "PASS: exact box-SOS certificate (L=512, triangles=983929, min residual margin=14745025328738000000000)\n"
     "PASS: q_L >= -9566979348497/500000000 = -19133.958696994\n"
     "PASS: delta_3 >= 55713020651503/1048576000000000 = 0.053132076885\n"},
    {"L512-cuts.txt.gz",
     "PASS: exact box-SOS certificate (L=512, triangles=628967, min residual margin=15103280885822000000000)\n"
     "PASS: q_L >= -19134214523077/1000000000 = -19134.214523077\n"
     "PASS: delta_3 >= 111425785476923/2097152000000000 = 0.053131954897\n"},
};

TEST(ShippedCertificates, EachPassesWithItsRecordedLines) {
    for (const Shipped& c : certificates) {
        const std::string path = shipped + "/" + c.file;
        // The size check keeps compare in range for short names; "L512-cuts.txt.gz", for example,
        // ends in ".gz" and goes through the pipe.
        const bool compressed = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
        // sh receives the path as $0 and the verifier as $1, as separate arguments, so the shell
        // does not split or re-parse them; the verifier reads the decompressed text from
        // /dev/stdin.
        const auto run = compressed
                             ? run_program("/bin/sh", {"-c", "gzip -dc \"$0\" | \"$1\" /dev/stdin", path, verifier})
                             : run_program(verifier, {path});
        // Under the pipe this status is the verifier's, as the last command of the pipeline.
        EXPECT_EQ(run.exit_status, 0) << c.file << ": " << run.standard_error;
        EXPECT_EQ(run.standard_output, c.pass_lines) << c.file;
        // An empty standard error also shows that gzip printed nothing.
        EXPECT_EQ(run.standard_error, "") << c.file;
    }
}

}  // namespace
