// Shading from many threads gives the image one thread gives, to the last bit of every float:
// the renderer's workers share the scene's maps and materials, which only Update changes.
#include "app/render/renderer.h"
#include "app/scene/scene_archive.h"
#include "host/scene/interface.h"
#include "tests/app/loaded_module_test.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RenderCase {
    const char* example;
    TimeValue time;
};

std::ostream& operator<<(std::ostream& os, const RenderCase& c) {
    return os << c.example << " at " << c.time;
}

// Sides that are not multiples of the tile size, with enough tiles for every worker of 8.
constexpr int WIDTH = 150;
constexpr int HEIGHT = 100;

class ThreadDeterminismTest : public LoadedModuleTest<::testing::TestWithParam<RenderCase>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadedModuleTest::SetUp());
        std::vector<std::string> warnings;
        scene = LoadScene(ExamplePath(GetParam().example), warnings);
        ASSERT_TRUE(warnings.empty());
    }
    void TearDown() override {
        scene.reset();
        LoadedModuleTest::TearDown();
    }

    Image Render(int threads) {
        RenderOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.threads = threads;
        options.time = GetParam().time;
        return RenderScene(*scene, options);
    }

    std::unique_ptr<HostScene> scene;
};

// The first pixel whose bits differ, as "(x, y): a vs b"; empty when there is none.
std::string FirstDifference(const Image& a, const Image& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (std::memcmp(&a.GetPixel(x, y), &b.GetPixel(x, y), sizeof(Color)) != 0) {
                std::ostringstream text;
                text << "(" << x << ", " << y << "): " << a.GetPixel(x, y) << " vs "
                     << b.GetPixel(x, y);
                return text.str();
            }
    return {};
}

TEST_P(ThreadDeterminismTest, EightThreadsGiveTheBitsOfOne) {
    Image one = Render(1);
    ASSERT_EQ(one.Width(), WIDTH);
    ASSERT_EQ(one.Height(), HEIGHT);
    std::size_t differentFromFirst = 0;
    for (const Color& c : one.Pixels())
        if (std::memcmp(&c, &one.Pixels().front(), sizeof c) != 0) ++differentFromFirst;
    ASSERT_GT(differentFromFirst, one.Pixels().size() / 4)
        << GetParam() << ": a picture to compare";

    Image eight = Render(8);
    ASSERT_EQ(eight.Pixels().size(), one.Pixels().size());
    EXPECT_EQ(FirstDifference(one, eight), "") << GetParam();
    // Again on the same scene, whose maps and materials now hold what the last render built.
    EXPECT_EQ(FirstDifference(one, Render(8)), "") << GetParam() << ", rendered a second time";
}

INSTANTIATE_TEST_SUITE_P(Examples, ThreadDeterminismTest,
                         ::testing::Values(RenderCase{"demo.json", 0},
                                           RenderCase{"noise_study.json", 0},
                                           RenderCase{"animated_gizmo.json", 0},
                                           RenderCase{"animated_gizmo.json", 1000}));

} // namespace
