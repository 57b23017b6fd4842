// Nesting depths of a graph of holdings: the longest chain below each item, holdings that
// close a cycle counted for nothing, and no recursion however deep the graph nests.
#include "host/core/nesting_depth.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct DepthCase {
    const char* name;
    std::vector<std::vector<int>> inner;
    std::vector<int> depths;
};

std::ostream& operator<<(std::ostream& os, const DepthCase& c) {
    return os << c.name;
}

class NestingDepthsOf : public ::testing::TestWithParam<DepthCase> {};

TEST_P(NestingDepthsOf, CountTheLongestChainBelowEachItem) {
    EXPECT_EQ(NestingDepths(GetParam().inner), GetParam().depths) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, NestingDepthsOf,
    ::testing::Values(DepthCase{"Nothing", {}, {}}, DepthCase{"Chain", {{1}, {2}, {}}, {2, 1, 0}},
                      // Item 0 holds 1 directly and through 2: the longer way counts.
                      DepthCase{"ShortcutAndDetour", {{1, 2}, {}, {1}}, {2, 0, 1}},
                      DepthCase{"InnerListedFirst", {{}, {0}, {1}}, {0, 1, 2}},
                      DepthCase{"SelfHold", {{0}}, {0}},
                      // Walked from 0, the holding 2 -> 0 closes the cycle.
                      DepthCase{"Cycle", {{1}, {2}, {0}}, {2, 1, 0}},
                      DepthCase{"CycleBelowAChain", {{1}, {2}, {1, 3}, {}}, {3, 2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NestingDepths, WalkAChainDeeperThanAnyStack) {
    constexpr int COUNT = 1'000'000;
    std::vector<std::vector<int>> inner(COUNT);
    for (int k = 0; k + 1 < COUNT; ++k) inner[static_cast<std::size_t>(k)] = {k + 1};
    std::vector<int> depths = NestingDepths(inner);
    EXPECT_EQ(depths.front(), COUNT - 1);
    EXPECT_EQ(depths.back(), 0);
}

} // namespace
