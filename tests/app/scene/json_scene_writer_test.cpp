// The JSON scene writer on scenes only a program or an editor makes: rotations that are no
// float of degrees, materials that hang inside others without being roots, and values JSON
// scenes cannot animate.
#include "app/scene/json_document.h"
#include "app/scene/json_scene.h"
#include "app/scene/json_scene_writer.h"
#include "app/scene/scene_archive.h"
#include "host/core/param_block.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/shading/mtl.h"
#include "host/shading/std_mtl.h"
#include "host/shading/texmap.h"
#include "tests/app/loaded_module_test.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const SCENE = R"({
  "gizmos": [{"name": "Ball", "type": "VelSphere"}],
  "maps": [{"name": "Field", "type": "VelorinMap", "gizmos": ["Ball"]}],
  "materials": [{"name": "Plain", "type": "Standard"},
                {"name": "Blend", "type": "Velorin",
                 "slots": [{"material": "Plain"}, {"material": null, "gizmos": ["Ball"]}]}]
})";

class JsonSceneWriterTest : public LoadedModuleTest<::testing::Test> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadedModuleTest::SetUp());
        scene = BuildSceneFromJson(JsonDocument::Parse(SCENE, "scene.json"));
    }
    void TearDown() override {
        reread.reset();
        scene.reset();
        LoadedModuleTest::TearDown();
    }

    /// Writes the scene, reads the text back in place of it, and returns the text.
    std::string WriteAndReread() {
        std::string text = WriteSceneJson(*scene, warnings);
        scene.reset();
        reread = BuildSceneFromJson(JsonDocument::Parse(text, "written.json"));
        return text;
    }

    std::unique_ptr<HostScene> scene;
    std::unique_ptr<HostScene> reread;
    std::vector<std::string> warnings;
};

TEST_F(JsonSceneWriterTest, RotationsReadBackToTheSameRadians) {
    // Angles a rotation tool leaves rather than whole degrees.
    const Point3 radians(0.5f, 1.2345678f, -2.9999f);
    NodeTransform tm;
    ParamTrack rotation(TYPE_POINT3, TRUE);
    rotation.SetConstant(radians);
    tm.SetTracks(tm.Position(), rotation, tm.Scale());
    scene->FindGizmo("Ball")->SetTransform(tm);

    WriteAndReread();
    const ParamTrack& back = reread->FindGizmo("Ball")->GetTransform().Rotation();
    EXPECT_EQ(std::get<Point3>(back.Constant()), radians);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(JsonSceneWriterTest, MaterialsInsideOthersAreWrittenUnderNamesOfTheirOwn) {
    Mtl* blend = scene->FindMaterial("Blend");
    // What the editor gives an empty slot: a new standard material, named like a root, with
    // the root map inside it; and the root material again, instanced in a second place.
    StdMat* inner = NewDefaultStdMat();
    inner->SetName("Plain");
    inner->SetDiffuse(Color(0.25f, 0.5f, 0.75f), 0);
    inner->SetSubTexmap(0, scene->FindMap("Field"));
    blend->SetSubMtl(1, inner);

    std::string text = WriteAndReread();
    nlohmann::json written = nlohmann::json::parse(text);
    ASSERT_EQ(written["materials"].size(), 3u) << text;
    EXPECT_EQ(written["materials"][2]["name"], "Plain 2") << text;
    EXPECT_EQ(written["materials"][2]["diffuse map"], "Field") << text;
    EXPECT_EQ(written["maps"].size(), 1u) << text;

    Mtl* slot = reread->FindMaterial("Blend")->GetSubMtl(1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot, reread->FindMaterial("Plain 2"));
    EXPECT_EQ(slot->GetSubTexmap(0), reread->FindMap("Field"));
    reread->Update(0);
    EXPECT_EQ(slot->GetDiffuse(0, FALSE), Color(0.25f, 0.5f, 0.75f));
}

TEST_F(JsonSceneWriterTest, AnimatedColoursAreToldAndWrittenAtTheScenesTime) {
    scene->setup.time = 80;
    auto* pblock = dynamic_cast<IParamBlock*>(scene->FindMap("Field")->GetReference(0));
    ASSERT_NE(pblock, nullptr);
    ASSERT_TRUE(pblock->SetKeys(0, {{0, Color(0, 0, 0)}, {160, Color(1, 0.5f, 0)}}));

    WriteAndReread();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("map \"Field\": \"base\" is animated"), std::string::npos)
        << warnings[0];
    auto* back = dynamic_cast<IParamBlock*>(reread->FindMap("Field")->GetReference(0));
    Color base;
    Interval valid = FOREVER;
    back->GetValue(0, 0, base, valid);
    EXPECT_EQ(base, Color(0.5f, 0.25f, 0));
}

} // namespace
