#include "host/scene/node_names.h"

#include "host/scene/inode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Nodes outside any scene, so that their names are exactly as set.
class NodeNamesTest : public ::testing::Test {
protected:
    INode* Named(const char* name, int order) {
        nodes.push_back(std::make_unique<INode>());
        nodes.back()->SetName(name);
        names.Add(nodes.back().get(), order);
        return nodes.back().get();
    }
    std::vector<std::unique_ptr<INode>> nodes;
    NodeNames names;
};

TEST_F(NodeNamesTest, FindsTheEarliestNodeOfAName) {
    INode* late = Named("Ball", 5);
    INode* early = Named("Ball", 2);
    EXPECT_EQ(names.Find("Ball"), early);
    names.Remove(early);
    EXPECT_EQ(names.Find("Ball"), late);
    late->SetName("Rock");
    names.Renamed(late);
    EXPECT_EQ(names.Find("Ball"), nullptr);
    EXPECT_EQ(names.Find("Rock"), late);
    EXPECT_EQ(names.Size(), 1u);
}

TEST_F(NodeNamesTest, TheLowestFreeNumberFollowsNamesComingAndGoing) {
    for (const char* name : {"Box001", "Box002", "Box004", "Box01", "Box0003"}) Named(name, 0);
    EXPECT_EQ(names.FreeNumber("Box"), 3) << "Box01 and Box0003 are not numbered names";
    Named("Box003", 0);
    EXPECT_EQ(names.FreeNumber("Box"), 5);
    names.Remove(names.Find("Box002"));
    EXPECT_EQ(names.FreeNumber("Box"), 2);

    // A stem ending in digits: Box2001 is Box2's first number (and Box's 2001st).
    INode* both = Named("Box2001", 0);
    EXPECT_EQ(names.FreeNumber("Box2"), 2);
    names.Remove(both);
    EXPECT_EQ(names.FreeNumber("Box2"), 1);
    Named("Box1000", 0);
    Named("Box999", 0);
    EXPECT_EQ(names.FreeNumber("Box"), 2);
}

} // namespace
