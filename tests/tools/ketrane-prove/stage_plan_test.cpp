// The stage plan: a cold run at an L above 128 that is a multiple of 4 climbs a ladder of
// doublings from a cold search at the size reached by halving L while it is above 128 and a
// multiple of 4; the options set its final stage; a start or any other L gives one stage.
#include "tools/ketrane-prove/prove_arguments.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ketrane_prove {
namespace {

struct Expected {
    int size, rounds, iterations;
    std::size_t cut_budget, cuts_per_round;
};

TEST(StagePlan, LadderAndOptions) {
    const struct {
        std::vector<std::string> args;
        std::vector<Expected> stages;
    } cases[] = {
        {{"64", "o"}, {{64, 10, 150, 8192, 1365}}},
        {{"128", "o"}, {{128, 10, 150, 32768, 5461}}},
        {{"256", "o"}, {{128, 10, 150, 32768, 5461}, {256, 5, 40, 262144, 43690}}},
        {{"512", "o"},
         {{128, 10, 150, 32768, 5461}, {256, 2, 5, 131072, 21845}, {512, 8, 60, 1048576, 174762}}},
        {{"384", "o"}, {{96, 10, 150, 18432, 3072}, {192, 2, 5, 73728, 12288}, {384, 5, 40, 589824, 98304}}},
        // --rounds and --iterations set the stage at L; --per-round every stage; --cuts every
        // stage, each below L at most an eighth of the next, which its triangles reach 8 times over.
        {{"--rounds", "3", "--iterations", "7", "--cuts", "900", "--per-round", "100", "256", "o"},
         {{128, 10, 150, 112, 100}, {256, 3, 7, 900, 100}}},
        {{"--cuts", "0", "128", "o"}, {{128, 10, 150, 0, 200}}},
        {{"--cuts", "0", "512", "o"}, {{128, 10, 150, 0, 200}, {256, 2, 5, 0, 200}, {512, 8, 60, 0, 200}}},
        {{"--cuts", "2000000", "512", "o"},
         {{128, 10, 150, 31250, 5208}, {256, 2, 5, 131072, 21845}, {512, 8, 60, 2000000, 333333}}},
        {{"--start", "s.txt", "512", "o"}, {{512, 10, 150, 524288, 87381}}},
        {{"130", "o"}, {{130, 10, 150, 33800, 5633}}},
    };
    for (const auto& c : cases) {
        const std::vector<Stage> stages = plan_stages(parse_prove_arguments(c.args));
        ASSERT_EQ(stages.size(), c.stages.size()) << c.args[c.args.size() - 2];
        for (std::size_t n = 0; n < stages.size(); ++n) {
            const Expected& e = c.stages[n];
            EXPECT_EQ(stages[n].size, e.size);
            EXPECT_EQ(stages[n].rounds, e.rounds) << e.size;
            EXPECT_EQ(stages[n].iterations, e.iterations) << e.size;
            EXPECT_EQ(stages[n].cut_budget, e.cut_budget) << e.size;
            EXPECT_EQ(stages[n].cuts_per_round, e.cuts_per_round) << e.size;
        }
    }
}

// A start's triangles stay in use: the default budget makes room for them, a smaller --cuts is
// refused before the search.
TEST(StagePlan, StartBringsItsTriangles) {
    const auto raised = plan_stages(parse_prove_arguments({"--start", "s.txt", "64", "o"}), 9000);
    ASSERT_EQ(raised.size(), 1U);
    EXPECT_EQ(raised[0].cut_budget, 9000U);
    EXPECT_EQ(plan_stages(parse_prove_arguments({"--start", "s.txt", "--cuts", "9000", "64", "o"}), 9000)[0].cut_budget,
              9000U);
    try {
        plan_stages(parse_prove_arguments({"--start", "s.txt", "--cuts", "8999", "64", "o"}), 9000);
        FAIL() << "a --cuts below the start's triangles was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "--cuts 8999 is below the 9000 triangles that the start s.txt brings at L=64; "
                  "give --cuts at least that, or no --start");
    }
}

TEST(StagePlan, HelpStopsTheParse) {
    EXPECT_TRUE(parse_prove_arguments({"--help"}).help);
    EXPECT_TRUE(parse_prove_arguments({"64", "--help", "--bogus"}).help);
}

}  // namespace
}  // namespace ketrane_prove
