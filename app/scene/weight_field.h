// What `--field NAME` shows: the weight a blend map mixes by, or the one a blend material
// mixes one of its slots in with, at world points, through the interfaces the module publishes.
#pragma once

#include "app/scene/host_scene.h"
#include "host/math/point3.h"

#include <functional>
#include <string>
#include <utility>

class WeightField {
public:
    /// The field `name` names in `scene`: a map's name, else MATERIAL/SLOT, SLOT being the
    /// slot's name or its place in the material (0 for the base). Throws AppError naming
    /// `file` and what the scene has when there is no such map or slot.
    static WeightField Find(const HostScene& scene, const std::string& name,
                            const std::string& file);

    /// The weights at `count` world points; safe from several threads at once after the
    /// scene's Update, as shading is.
    void Eval(const Point3* points, int count, float* weights) const {
        eval(points, count, weights);
    }
    /// The weight at one world point.
    float At(const Point3& p) const {
        float w = 0.0f;
        eval(&p, 1, &w);
        return w;
    }

private:
    using Function = std::function<void(const Point3*, int, float*)>;
    explicit WeightField(Function eval) : eval(std::move(eval)) {}
    Function eval;
};
