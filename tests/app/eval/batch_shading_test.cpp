// The blend map's and blend material's batch entries leave every shading context as the
// host's per-point entries do, to the bit, on every example: as it is (short gizmo lists) and
// with far-away gizmos added to every list (long lists, weighed through their grids).
#include "api/velorin_batch.h"
#include "app/scene/json_scene.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/shading/mtl.h"
#include "host/shading/plain_shade_context.h"
#include "host/shading/texmap.h"
#include "tests/app/far_gizmos.h"
#include "tests/app/loaded_module_test.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct ExampleCase {
    const char* example;
    TimeValue time;
    bool farGizmos;
};

std::ostream& operator<<(std::ostream& os, const ExampleCase& c) {
    return os << c.example << " at " << c.time << (c.farGizmos ? " with far gizmos" : "");
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class BatchShadingTest : public LoadedModuleTest<::testing::TestWithParam<ExampleCase>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadedModuleTest::SetUp());
        std::string json = ReadFileText(ExamplePath(GetParam().example));
        ASSERT_FALSE(json.empty());
        if (GetParam().farGizmos) json = WithFarGizmos(json);
        scene = BuildSceneFromJson(JsonDocument::Parse(json, GetParam().example));
        scene->Update(GetParam().time);
    }
    void TearDown() override {
        scene.reset();
        LoadedModuleTest::TearDown();
    }

    // A grid over the scene's ground and above it, and points all around each gizmo.
    std::vector<Point3> Points() const {
        std::vector<Point3> points;
        for (float z : {0.0f, 5.0f, 14.0f, 32.0f, 46.0f})
            for (float y = -300.0f; y <= 300.0f; y += 12.5f)
                for (float x = -300.0f; x <= 300.0f; x += 12.5f) points.push_back({x, y, z});
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> near(-60.0f, 60.0f);
        for (INode* node : scene->GizmoNodes()) {
            const Point3 at = node->GetObjTMAfterWSM(GetParam().time).GetTrans();
            for (int i = 0; i < 300; ++i)
                points.push_back(at + Point3(near(rng), near(rng), near(rng)));
        }
        return points;
    }

    PlainShadeContext Context(const Point3& p, const Point3& normal) const {
        PlainShadeContext sc;
        sc.SetTime(GetParam().time);
        sc.ambientLight = scene->setup.ambientLight;
        for (const LightSetup& light : scene->setup.lights)
            sc.AddLight({light.PositionAt(GetParam().time), light.color, light.multiplier});
        sc.SetPoint(p);
        sc.SetNormal(normal);
        sc.SetViewDir(-normal);
        sc.ResetOutput();
        return sc;
    }

    std::unique_ptr<HostScene> scene;
};

// 37 contexts a call: the last group of eight of every call is a short one.
constexpr std::size_t GROUP = 37;

TEST_P(BatchShadingTest, BatchEntriesGiveThePerPointBits) {
    const std::vector<Point3> points = Points();
    const Point3 up(0, 0, 1);
    int maps = 0, materials = 0;
    for (int r = 0; r < scene->NumRoots(); ++r) {
        ReferenceTarget* root = scene->RootTarget(r);
        const std::string& name = scene->RootName(r);
        if (auto* map = dynamic_cast<Texmap*>(root)) {
            auto* batch = static_cast<IGizmoBlendMapBatch*>(
                map->GetInterface(GIZMO_BLEND_MAP_BATCH_INTERFACE));
            if (!batch) continue;
            ++maps;
            for (std::size_t first = 0; first < points.size(); first += GROUP) {
                const std::size_t n = std::min(GROUP, points.size() - first);
                std::vector<PlainShadeContext> contexts;
                for (std::size_t i = 0; i < n; ++i)
                    contexts.push_back(Context(points[first + i], up));
                std::vector<ShadeContext*> pointers;
                for (PlainShadeContext& sc : contexts) pointers.push_back(&sc);
                std::vector<AColor> colors(n);
                std::vector<float> monos(n);
                std::vector<Point3> bumps(n);
                batch->EvalPoints(pointers.data(), int(n), colors.data(), monos.data(),
                                  bumps.data());
                for (std::size_t i = 0; i < n; ++i) {
                    PlainShadeContext sc = Context(points[first + i], up);
                    const AColor c = map->EvalColor(sc);
                    const float mono = map->EvalMono(sc);
                    const Point3 bump = map->EvalNormalPerturb(sc);
                    ASSERT_TRUE(SameBits(c, colors[i]) && SameBits(mono, monos[i]) &&
                                SameBits(bump, bumps[i]))
                        << GetParam() << ", map " << name << " at " << points[first + i]
                        << ": batch " << colors[i] << " " << monos[i] << " " << bumps[i]
                        << ", per point " << c << " " << mono << " " << bump;
                }
            }
        } else if (auto* mtl = dynamic_cast<Mtl*>(root)) {
            auto* batch = static_cast<IGizmoBlendMtlBatch*>(
                mtl->GetInterface(GIZMO_BLEND_MTL_BATCH_INTERFACE));
            if (!batch) continue;
            ++materials;
            std::mt19937 rng(5);
            std::uniform_real_distribution<float> tilt(-0.5f, 0.5f);
            for (std::size_t first = 0; first < points.size(); first += GROUP) {
                const std::size_t n = std::min(GROUP, points.size() - first);
                std::vector<Point3> normals;
                std::vector<PlainShadeContext> contexts;
                for (std::size_t i = 0; i < n; ++i) {
                    normals.push_back(Normalize(Point3(tilt(rng), tilt(rng), 1.0f)));
                    contexts.push_back(Context(points[first + i], normals.back()));
                }
                std::vector<ShadeContext*> pointers;
                for (PlainShadeContext& sc : contexts) pointers.push_back(&sc);
                batch->ShadePoints(pointers.data(), int(n));
                for (std::size_t i = 0; i < n; ++i) {
                    PlainShadeContext sc = Context(points[first + i], normals[i]);
                    mtl->Shade(sc);
                    const ShadeOutput& batched = contexts[i].out;
                    ASSERT_TRUE(SameBits(sc.out.c, batched.c) && SameBits(sc.out.t, batched.t) &&
                                SameBits(sc.out.ior, batched.ior))
                        << GetParam() << ", material " << name << " at " << points[first + i]
                        << ": batch " << batched.c << " " << batched.t << ", per point " << sc.out.c
                        << " " << sc.out.t;
                }
            }
        }
    }
    EXPECT_GT(maps + materials, 0) << GetParam() << ": something to compare";
}

INSTANTIATE_TEST_SUITE_P(Examples, BatchShadingTest,
                         ::testing::Values(ExampleCase{"demo.json", 0, false},
                                           ExampleCase{"demo.json", 0, true},
                                           ExampleCase{"noise_study.json", 0, false},
                                           ExampleCase{"noise_study.json", 0, true},
                                           ExampleCase{"animated_gizmo.json", 0, false},
                                           ExampleCase{"animated_gizmo.json", 1000, true}));

} // namespace
