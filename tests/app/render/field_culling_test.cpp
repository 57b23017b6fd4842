// The gizmo fields of long lists leave records out where they weigh nothing, and change no
// bit of any image: every example rendered as it is (its short lists weighed record by
// record) and again with far-away gizmos added to every list (long lists, weighed through
// their grids) gives the same pixels, on one thread and on eight. (The noise study's list is
// long already: there its grid is compared with one that holds the far gizmos too.)
#include "app/render/renderer.h"
#include "app/scene/json_scene.h"
#include "host/scene/interface.h"
#include "tests/app/far_gizmos.h"
#include "tests/app/loaded_module_test.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct ExampleCase {
    const char* example;
    TimeValue time;
};

std::ostream& operator<<(std::ostream& os, const ExampleCase& c) {
    return os << c.example << " at " << c.time;
}

class FieldCullingTest : public LoadedModuleTest<::testing::TestWithParam<ExampleCase>> {
protected:
    Image Render(const std::string& json, int threads) {
        std::unique_ptr<HostScene> scene =
            BuildSceneFromJson(JsonDocument::Parse(json, GetParam().example));
        RenderOptions options;
        options.width = 160;
        options.height = 120;
        options.threads = threads;
        options.time = GetParam().time;
        Image image = RenderScene(*scene, options);
        scene.reset();
        return image;
    }
};

TEST_P(FieldCullingTest, FarGizmosInEveryListChangeNoBit) {
    const std::string json = ReadFileText(ExamplePath(GetParam().example));
    ASSERT_FALSE(json.empty());
    const Image plain = Render(json, 1);
    for (int threads : {1, 8}) {
        const Image culled = Render(WithFarGizmos(json), threads);
        ASSERT_EQ(culled.Pixels().size(), plain.Pixels().size());
        for (int y = 0; y < plain.Height(); ++y)
            for (int x = 0; x < plain.Width(); ++x)
                ASSERT_EQ(std::memcmp(&plain.GetPixel(x, y), &culled.GetPixel(x, y), sizeof(Color)),
                          0)
                    << GetParam() << " on " << threads << " threads at (" << x << ", " << y
                    << "): " << plain.GetPixel(x, y) << " vs " << culled.GetPixel(x, y);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, FieldCullingTest,
                         ::testing::Values(ExampleCase{"demo.json", 0},
                                           ExampleCase{"noise_study.json", 0},
                                           ExampleCase{"animated_gizmo.json", 0},
                                           ExampleCase{"animated_gizmo.json", 1000}));

} // namespace
