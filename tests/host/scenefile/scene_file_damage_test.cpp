// Reading scene files the host never writes: references naming objects of the wrong kind for
// them, which the reader refuses rather than hand out an object missing a part, and nodes
// sharing one name, which join the scene under names of their own.
#include "host/core/hold.h"
#include "host/core/reference_target.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scenefile/scene_reader.h"
#include "host/scenefile/scene_writer.h"
#include "host/shading/std_mtl.h"
#include "host/shading/texture_output.h"
#include "tests/support/scene_file_places.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct WrongKindCase {
    const char* what;
    const char* maker; // class name of the object whose reference 0 is spoilt
    const char* target;
};

std::ostream& operator<<(std::ostream& os, const WrongKindCase& c) {
    return os << c.what;
}

class WrongKindReferenceTest : public ::testing::TestWithParam<WrongKindCase> {
protected:
    void SetUp() override {
        ResetCOREInterfaceForTests();
        theHold.ResetForTests();
    }
    void TearDown() override { ResetCOREInterfaceForTests(); }

    // A node, a standard material and an output stage, each with its block.
    static Bytes SavedScene() {
        auto* node = new INode;
        node->SetName("Empty");
        GetCOREInterface()->AttachNode(node);
        StdMat* mtl = NewDefaultStdMat();
        auto* output = new TextureOutput;
        Bytes file;
        std::string error;
        EXPECT_EQ(
            WriteScene(SceneContents{{node}, {{"mtl", mtl}, {"output", output}}, {}}, file, error),
            IO_OK)
            << error;
        mtl->DeleteMe();
        output->DeleteMe();
        ResetCOREInterfaceForTests();
        return file;
    }
};

TEST_P(WrongKindReferenceTest, IsRefusedAndLeavesNothingBehind) {
    const WrongKindCase& c = GetParam();
    Bytes saved = SavedScene();
    std::vector<ObjectPlace> objects = ObjectPlaces(saved);
    Bytes file = PatchRef(saved, objects[static_cast<std::size_t>(IndexOf(objects, c.maker))], 0,
                          IndexOf(objects, c.target));

    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(ReadScene(file, loaded, report), IO_ERROR) << c;
    EXPECT_NE(report.error.find("reference 0 names"), std::string::npos) << c << ": " << report;
    EXPECT_NE(report.error.find("which it does not take"), std::string::npos)
        << c << ": " << report;
    EXPECT_EQ(GetCOREInterface()->NumSceneNodes(), 0) << c;

    // The file as saved still reads.
    ASSERT_EQ(ReadScene(saved, loaded, report), IO_OK) << report;
    for (const SceneRoot& root : loaded.roots) root.target->DeleteMe();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongKindReferenceTest,
    ::testing::Values(WrongKindCase{"an output stage's block naming a node", "Output", "Node"},
                      WrongKindCase{"a material's block naming the output stage", "Standard",
                                    "Output"},
                      WrongKindCase{"a node's object naming a block", "Node", "ParamBlock"}));

// The host never writes two nodes of one name, but a file may hold thousands. Each joins the
// scene under the lowest number free for its name, counting only names the host itself would
// have numbered that way.
TEST(SceneNodeNames, NodesSharingANameJoinTheSceneNumberedAfterTheOnesThere) {
    ResetCOREInterfaceForTests();
    std::vector<INode*> saved;
    for (int i = 0; i < 4; ++i) {
        saved.push_back(new INode);
        saved.back()->SetName("Box");
    }
    Bytes file;
    std::string error;
    ASSERT_EQ(WriteScene(SceneContents{saved, {}, {}}, file, error), IO_OK) << error;
    for (INode* node : saved) node->DeleteMe();

    for (const char* name : {"Box", "Box001", "Box01", "Box0003"}) {
        auto* there = new INode;
        there->SetName(name);
        ASSERT_TRUE(GetCOREInterface()->AttachNode(there));
    }
    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(ReadScene(file, loaded, report), IO_OK) << report;
    std::vector<std::string> names;
    for (INode* node : loaded.nodes) names.push_back(node->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Box002", "Box003", "Box004", "Box005"}));
    ResetCOREInterfaceForTests();
}

} // namespace
