// The holder of references for a scene's nodes and a program's roots: one index a hold, never
// reused, and the targets' lives decided by the reference rules like any other maker's.
#include "host/core/reference_holder.h"
#include "tests/host/core/test_node.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ReferenceHolder, GivesEachHoldAnIndexOfItsOwn) {
    TestNode::live = 0;
    auto* a = new TestNode("a");
    auto* b = new TestNode("b");
    ReferenceHolder<TestNode> holder;
    EXPECT_EQ(holder.Hold(a), 0);
    EXPECT_EQ(holder.Hold(nullptr), 1) << "a hold of nothing still takes its index";
    EXPECT_EQ(holder.Hold(b), 2);
    EXPECT_EQ(holder.Held(0), a);
    EXPECT_EQ(holder.Held(1), nullptr);
    EXPECT_EQ(holder.Held(2), b);
    EXPECT_EQ(holder.Held(3), nullptr);
    EXPECT_EQ(holder.Held(-1), nullptr);
    EXPECT_EQ(a->NumDependents(), 1);

    // Letting go empties the index; later holds do not take it back.
    holder.DeleteReference(0);
    EXPECT_EQ(TestNode::live, 1) << "a, held by nobody else, is freed";
    EXPECT_EQ(holder.Held(0), nullptr);
    EXPECT_EQ(holder.Hold(new TestNode("c")), 3);
}

TEST(ReferenceHolder, LetsGoOfEverythingWhenItGoes) {
    TestNode::live = 0;
    auto* shared = new TestNode("shared");
    TestNode keeper("keeper");
    keeper.MakeRefByID(FOREVER, 0, shared);
    {
        auto holder = std::make_unique<ReferenceHolder<>>();
        holder->Hold(new TestNode("alone"));
        holder->Hold(shared);
        EXPECT_EQ(TestNode::live, 3);
    }
    EXPECT_EQ(TestNode::live, 2) << "what another maker refers to stays";
    EXPECT_EQ(shared->NumDependents(), 1);
}

} // namespace
