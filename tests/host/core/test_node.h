// A reference target with any number of reference slots that logs the messages it gets and
// counts its live instances, for the reference, undo and parameter-block tests.
#pragma once

#include "host/core/hold.h"
#include "host/core/reference_target.h"
#include "host/core/remap_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class TestNode : public ReferenceTarget {
public:
    struct Received {
        RefTargetHandle from;
        RefMessage message;
    };
    using Handler = std::function<RefResult(RefTargetHandle from, PartID& part, RefMessage)>;

    static inline int live = 0;

    explicit TestNode(std::string name_ = "node") : name(std::move(name_)) { ++live; }
    ~TestNode() override {
        DeleteAllRefsFromMe();
        --live;
    }

    int NumRefs() override { return static_cast<int>(refs.size()); }
    RefTargetHandle GetReference(int i) override {
        return i >= 0 && i < NumRefs() ? refs[static_cast<size_t>(i)] : nullptr;
    }
    void SetReference(int i, RefTargetHandle target) override {
        if (i >= NumRefs()) refs.resize(static_cast<size_t>(i) + 1, nullptr);
        refs[static_cast<size_t>(i)] = target;
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle from, PartID& part,
                               RefMessage message) override {
        log.push_back({from, message});
        return onMessage ? onMessage(from, part, message) : REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* copy = new TestNode(name + "'");
        BaseClone(this, copy, remap);
        for (int i = 0; i < NumRefs(); ++i) copy->ReplaceReference(i, remap.CloneRef(refs[i]));
        return copy;
    }

    /// How many messages of kind `message` arrived.
    int Count(RefMessage message) const {
        int n = 0;
        for (const Received& r : log) n += r.message == message;
        return n;
    }

    std::string name;
    std::vector<RefTargetHandle> refs;
    std::vector<Received> log;
    Handler onMessage;
};

/// Every test starts and ends with no nodes, an empty hold and animate mode off; a node left
/// alive at the end is a leak, one missing is a double free in waiting.
class ReferenceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        theHold.ResetForTests();
        TestNode::live = 0;
    }
    void TearDown() override {
        theHold.ResetForTests();
        for (TestNode* root : roots) root->DeleteMe();
        EXPECT_EQ(TestNode::live, 0) << "nodes left alive";
    }
    /// A top-level maker that the test owns and nothing refers to; freed at the end.
    TestNode* Root(const char* name) {
        roots.push_back(new TestNode(name));
        return roots.back();
    }
    /// A node handed to the reference system: whoever refers to it owns it.
    static TestNode* Node(const char* name) { return new TestNode(name); }

    std::vector<TestNode*> roots;
};
