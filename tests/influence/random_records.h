// Random gizmo sample records and points for the tests that compare ways of weighing: every
// kind, shells, every noise type and space, thresholds, zero sizes, and transforms turned,
// moved and scaled differently along each axis; points near the records' surfaces, exactly
// on and just off their reach, far away and not finite.
#pragma once

#include "host/math/matrix3.h"
#include "influence/gizmo_reach.h"
#include "influence/gizmo_sample.h"

#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <vector>

class RandomRecords {
public:
    explicit RandomRecords(unsigned seed) : rng(seed) {}

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

    /// A record placed within `spread` of the origin, `size` about its radius.
    GizmoSample Record(float spread, float size) {
        GizmoSample s;
        s.active = Chance(0.9) ? 1 : 0;
        s.kind = static_cast<GizmoKind>(Pick(3));
        s.radius = Chance(0.1) ? 0.0f : Uniform(0.0f, size);
        s.falloff = Chance(0.1)
                        ? (s.kind == GizmoKind::Sphere ? s.radius : 0.0f)
                        : (s.kind == GizmoKind::Sphere ? s.radius : 0.0f) + Uniform(0.0f, size);
        s.halfWidth = Uniform(0.0f, size);
        s.halfHeight = Chance(0.1) ? 0.0f : Uniform(0.0f, size);
        s.intensity = Chance(0.2) ? 1.0f : Uniform(0.0001f, 1.0f);
        s.shell = Chance(0.3) ? 1 : 0;
        const float bias = Uniform(0.0f, 1.0f);
        s.shellPeak = s.kind == GizmoKind::Sphere ? s.radius + (s.falloff - s.radius) * bias
                                                  : s.falloff * bias;
        s.noiseType = static_cast<NoiseType>(Pick(4));
        s.noiseSpace = static_cast<NoiseSpace>(Pick(2));
        s.noiseSize = Chance(0.1) ? 0.0f : Uniform(0.5f, 2.0f * size);
        s.levels = Chance(0.5) ? float(Pick(4)) : Uniform(0.0f, 3.5f);
        s.phase = Uniform(-2.0f, 2.0f);
        s.thresholdMode = static_cast<ThresholdMode>(Pick(3));
        s.low = Uniform(0.0f, 0.5f);
        s.high = Uniform(s.low, 1.0f);
        s.span = s.high - s.low;
        s.worldToGizmo = Inverse(Placement(spread));
        return s;
    }

    /// Turned about every axis, scaled by different amounts along each (now and then by a
    /// lot), moved within `spread`.
    Matrix3 Placement(float spread) {
        Matrix3 m = ScaleMatrix(Chance(0.5) ? Point3(1, 1, 1) : Point3(Scale(), Scale(), Scale()));
        m = m * RotateXMatrix(Uniform(-3.2f, 3.2f)) * RotateYMatrix(Uniform(-3.2f, 3.2f)) *
            RotateZMatrix(Uniform(-3.2f, 3.2f));
        m.Translate({Uniform(-spread, spread), Uniform(-spread, spread), Uniform(-spread, spread)});
        return m;
    }

    /// `count` records and the list of them, kept alive by this object.
    std::vector<const GizmoSample*> List(int count, float spread, float size) {
        std::vector<const GizmoSample*> list;
        for (int i = 0; i < count; ++i) list.push_back(&kept.emplace_back(Record(spread, size)));
        return list;
    }

    /// Points for weighing `list`: around each record's reach (inside it, on its faces and
    /// corners, one float outside them), between the records and beyond them, plus a few
    /// huge and non-finite ones.
    std::vector<Point3> Points(const std::vector<const GizmoSample*>& list, float spread,
                               int perRecord) {
        std::vector<Point3> points;
        for (const GizmoSample* s : list) {
            std::optional<Reach> reach = ReachBounds(*s);
            if (!reach) continue;
            const Box3* box = &reach->box;
            for (int i = 0; i < perRecord; ++i) {
                Point3 p;
                for (int a = 0; a < 3; ++a) {
                    const float lo = box->pmin[a], hi = box->pmax[a];
                    switch (Pick(5)) {
                    case 0:
                        p[a] = lo;
                        break;
                    case 1:
                        p[a] = std::nextafter(hi, INFINITY);
                        break;
                    case 2:
                        p[a] = std::nextafter(lo, -INFINITY);
                        break;
                    default:
                        p[a] = Uniform(lo, hi);
                        break;
                    }
                }
                points.push_back(p);
            }
        }
        for (int i = 0; i < 200 * perRecord; ++i)
            points.push_back({Uniform(-2 * spread, 2 * spread), Uniform(-2 * spread, 2 * spread),
                              Uniform(-2 * spread, 2 * spread)});
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (Point3 p :
             {Point3(1e30f, 0, 0), Point3(-3e38f, 2e38f, 1), Point3(1e7f, -1e7f, 5e6f),
              Point3(inf, 0, 0), Point3(0, -inf, 1), Point3(nan, 0, 0), Point3(0, 0, nan)})
            points.push_back(p);
        return points;
    }

private:
    float Scale() { return Chance(0.1) ? Uniform(0.01f, 100.0f) : Uniform(0.3f, 3.0f); }

    std::mt19937 rng;
    std::deque<GizmoSample> kept;
};
