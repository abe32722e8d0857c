// Every option of the built prover holds at every stage of a ladder. L = 264 climbs
// 66 -> 132 -> 264, so each option is seen in a bottom stage, a stage between and the stage at L;
// the progress lines on standard error say what each stage and round did.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"

namespace {

using testing_support::run_program;

const std::string prover = KETRANE_PROVE_PATH;

std::string fresh_path(const std::string& name) {
    const std::string path = testing_support::write_temporary_file(name, "");
    std::remove(path.c_str());
    return path;
}

struct StageLine {
    int size;
    std::size_t budget, per_round;
    int rounds, iterations;
    unsigned long long seed;
};

struct RoundLine {
    int size, round, rounds;
    std::size_t triangles, added;
    int iterations;
};

struct Progress {
    std::vector<StageLine> stages;
    std::vector<RoundLine> rounds;
};

Progress progress_of(const std::string& standard_error) {
    static const std::regex stage(
        R"(^ketrane-prove: L=(\d+), cut budget (\d+) \(at most (\d+) per round\), (\d+) rounds of at most (\d+) iterations, seed (\d+)$)");
    static const std::regex round(
        R"(^round (\d+)/(\d+): .* triangles (\d+) \(\+(\d+) -\d+, \d+ weighted\) .* (\d+) iterations \(.* at L=(\d+)$)");
    Progress out;
    std::istringstream in(standard_error);
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, stage))
            out.stages.push_back({std::stoi(m[1]), std::stoul(m[2]), std::stoul(m[3]), std::stoi(m[4]),
                                  std::stoi(m[5]), std::stoull(m[6])});
        else if (std::regex_match(line, m, round))
            out.rounds.push_back({std::stoi(m[6]), std::stoi(m[1]), std::stoi(m[2]), std::stoul(m[3]),
                                  std::stoul(m[4]), std::stoi(m[5])});
    }
    return out;
}

// The triangle count a certificate file declares.
std::size_t triangles_in(const std::string& path) {
    std::ifstream in(path);
    for (std::string token; in >> token;)
        if (token == "triangles") {
            std::size_t count = 0;
            in >> count;
            return count;
        }
    ADD_FAILURE() << "no triangle count in " << path;
    return 0;
}

class Options : public testing::Test {
protected:
    // One run with every search option set, shared by the tests that read its progress.
    static void SetUpTestSuite() {
        certificate = new std::string(fresh_path("options264.txt"));
        run = new testing_support::ProgramResult(run_program(
            prover, {"--cuts", "3000", "--per-round", "250", "--rounds", "3", "--iterations", "4", "--seed", "9",
                     "264", *certificate}));
        progress = new Progress(progress_of(run->standard_error));
    }
    static void TearDownTestSuite() {
        std::remove(certificate->c_str());
        delete progress;
        delete run;
        delete certificate;
    }
    void SetUp() override {
        ASSERT_EQ(run->exit_status, 0) << run->standard_error;
        ASSERT_EQ(progress->stages.size(), 3U) << run->standard_error;
    }

    static std::string* certificate;
    static testing_support::ProgramResult* run;
    static Progress* progress;
};

std::string* Options::certificate = nullptr;
testing_support::ProgramResult* Options::run = nullptr;
Progress* Options::progress = nullptr;

TEST(CutsZero, NoStageAddsATriangle) {
    const std::string out = fresh_path("diagonal264.txt");
    const auto diagonal = run_program(prover, {"--cuts", "0", "264", out});
    ASSERT_EQ(diagonal.exit_status, 0) << diagonal.standard_error;
    const Progress p = progress_of(diagonal.standard_error);
    ASSERT_EQ(p.stages.size(), 3U) << diagonal.standard_error;
    for (const StageLine& s : p.stages) EXPECT_EQ(s.budget, 0U) << "L=" << s.size;
    ASSERT_FALSE(p.rounds.empty());
    for (const RoundLine& r : p.rounds) EXPECT_EQ(r.triangles, 0U) << "L=" << r.size << " round " << r.round;
    EXPECT_EQ(triangles_in(out), 0U);
    EXPECT_NE(diagonal.standard_output.find("(L=264, 0 triangles)"), std::string::npos) << diagonal.standard_output;
    std::remove(out.c_str());
}

// No stage holds more triangles than --cuts allows it, the one at L not more than --cuts itself,
// though the refined triangles of each stage reach the next 8 times over.
TEST_F(Options, CutsBoundEveryStage) {
    for (const StageLine& s : progress->stages)
        EXPECT_LE(s.budget * (s.size == 264 ? 1 : s.size == 132 ? 8 : 64), 3000U) << "L=" << s.size;
    for (const RoundLine& r : progress->rounds) {
        std::size_t budget = 0;
        for (const StageLine& s : progress->stages)
            if (s.size == r.size) budget = s.budget;
        EXPECT_LE(r.triangles, budget) << "L=" << r.size << " round " << r.round;
    }
    EXPECT_LE(triangles_in(*certificate), 3000U);
    EXPECT_GT(triangles_in(*certificate), 0U);
}

TEST_F(Options, PerRoundBoundsEveryRound) {
    for (const StageLine& s : progress->stages) EXPECT_EQ(s.per_round, 250U) << "L=" << s.size;
    for (const RoundLine& r : progress->rounds) EXPECT_LE(r.added, 250U) << "L=" << r.size << " round " << r.round;
}

// --rounds and --iterations set the stage at L; the stages below keep theirs.
TEST_F(Options, RoundsAndIterationsSetTheStageAtL) {
    int at_l = 0;
    for (const RoundLine& r : progress->rounds)
        if (r.size == 264) {
            ++at_l;
            EXPECT_EQ(r.rounds, 3);
            EXPECT_LE(r.iterations, 4) << "round " << r.round;
        }
    EXPECT_EQ(at_l, 3);
    EXPECT_EQ(progress->stages[0].rounds, 10);
    EXPECT_EQ(progress->stages[0].iterations, 150);
    EXPECT_EQ(progress->stages[1].rounds, 2);
    EXPECT_EQ(progress->stages[1].iterations, 5);
}

TEST_F(Options, SeedReachesEveryStage) {
    for (const StageLine& s : progress->stages) EXPECT_EQ(s.seed, 9U) << "L=" << s.size;
}

// A start is searched at L alone: no ladder below it. A --cuts that its triangles would exceed
// is refused before the search, and nothing is written.
TEST_F(Options, StartIsOneStageAtL) {
    const std::string out = fresh_path("started264.txt");
    const auto started = run_program(prover, {"--start", *certificate, "--rounds", "1", "--iterations", "2", "264", out});
    ASSERT_EQ(started.exit_status, 0) << started.standard_error;
    const Progress p = progress_of(started.standard_error);
    ASSERT_EQ(p.stages.size(), 1U) << started.standard_error;
    EXPECT_EQ(p.stages[0].size, 264);
    for (const RoundLine& r : p.rounds) EXPECT_EQ(r.size, 264);
    std::remove(out.c_str());

    const auto refused = run_program(prover, {"--start", *certificate, "--cuts", "10", "264", out});
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_NE(refused.standard_error.find("ketrane-prove: error: --cuts 10 is below the "), std::string::npos)
        << refused.standard_error;
    struct stat info;
    EXPECT_NE(stat(out.c_str(), &info), 0);
}

}  // namespace
