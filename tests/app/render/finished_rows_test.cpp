// A render tells of each row of tiles once it is final, the overlay and the colour bar laid
// over it, so that a writer can take it while the rest renders: what the rows hold when told
// is the finished image, whose overlay is the one laid over the whole render afterwards.
#include "app/render/gizmo_overlay.h"
#include "app/render/renderer.h"
#include "app/scene/scene_archive.h"
#include "host/scene/interface.h"
#include "tests/app/loaded_module_test.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Sides that are not multiples of the tile size: the last row of tiles is short.
constexpr int WIDTH = 150;
constexpr int HEIGHT = 100;

struct RowsCase {
    const char* name;
    bool overlay;
    bool labels;
    bool alpha;
    bool field;
    int threads;
};

std::ostream& operator<<(std::ostream& os, const RowsCase& c) {
    return os << c.name;
}

class FinishedRowsTest : public LoadedModuleTest<::testing::TestWithParam<RowsCase>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadedModuleTest::SetUp());
        std::vector<std::string> warnings;
        scene = LoadScene(ExamplePath("demo.json"), warnings);
        ASSERT_TRUE(warnings.empty());
        if (GetParam().field) field.emplace(WeightField::Find(*scene, "Stripes", "demo.json"));
    }
    void TearDown() override {
        field.reset();
        scene.reset();
        LoadedModuleTest::TearDown();
    }

    RenderOptions Options(bool overlay) const {
        const RowsCase& c = GetParam();
        RenderOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.threads = c.threads;
        options.overlay = overlay;
        options.labels = c.labels;
        options.alpha = c.alpha;
        options.field = field ? &*field : nullptr;
        return options;
    }

    std::unique_ptr<HostScene> scene;
    std::optional<WeightField> field;
};

TEST_P(FinishedRowsTest, EachRowIsToldOnceAndHoldsWhatTheFinishedImageHolds) {
    const RowsCase& c = GetParam();
    Image image(WIDTH, HEIGHT, c.alpha);
    Image seen(WIDTH, HEIGHT, c.alpha);
    std::vector<int> told(HEIGHT, 0);
    std::mutex mutex;
    RenderOptions options = Options(c.overlay);
    options.rowsDone = [&](int begin, int end) {
        std::lock_guard lock(mutex);
        for (int y = begin; y < end; ++y) {
            ++told[static_cast<std::size_t>(y)];
            for (int x = 0; x < WIDTH; ++x) {
                seen.SetPixel(x, y, image.GetPixel(x, y));
                if (c.alpha) seen.SetAlpha(x, y, image.GetAlpha(x, y));
            }
        }
    };
    RenderScene(*scene, options, image);
    EXPECT_EQ(told, std::vector<int>(HEIGHT, 1)) << c;
    EXPECT_TRUE(seen == image) << c << ": a row changed after it was told of";
    EXPECT_TRUE(image == RenderScene(*scene, Options(c.overlay))) << c;
}

const RowsCase OVERLAY{"Overlay", true, false, false, false, 1};
const RowsCase LABELS_ALPHA{"LabelsAlphaEightThreads", true, true, true, false, 8};

INSTANTIATE_TEST_SUITE_P(
    Options, FinishedRowsTest,
    ::testing::Values(RowsCase{"Plain", false, false, false, false, 1},
                      RowsCase{"PlainEightThreads", false, false, false, false, 8}, OVERLAY,
                      LABELS_ALPHA, RowsCase{"FieldEightThreads", false, false, false, true, 8}),
    [](const auto& info) { return std::string(info.param.name); });

class OverlayRowsTest : public FinishedRowsTest {};

TEST_P(OverlayRowsTest, TheOverlayIsTheOneLaidOverTheWholeRenderAfterwards) {
    const RowsCase& c = GetParam();
    Image after = RenderScene(*scene, Options(false));
    CameraSetup setup = scene->setup.camera.At(0);
    setup.width = WIDTH;
    setup.height = HEIGHT;
    DrawingLayer layer(WIDTH, HEIGHT);
    DrawGizmoOverlay(*scene, ViewCameraFor(setup), 0, c.labels, layer);
    layer.Over(after);
    EXPECT_TRUE(RenderScene(*scene, Options(true)) == after) << c;
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayRowsTest, ::testing::Values(OVERLAY, LABELS_ALPHA),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
