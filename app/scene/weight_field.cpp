#include "app/scene/weight_field.h"

#include "api/velorin_field.h"
#include "app/base/app_error.h"
#include "app/scene/named_root.h"
#include "host/shading/mtl.h"
#include "host/shading/texmap.h"

#include <charconv>

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

/// The names a field may go by in `scene`, for the message when the one asked for is missing:
/// its blend maps, and its blend materials' slots by their places.
std::string FieldNames(const HostScene& scene) {
    NameList names;
    for (int i = 0; i < scene.NumRoots(); ++i) {
        ReferenceTarget* root = scene.RootTarget(i);
        if (dynamic_cast<Texmap*>(root) && root->GetInterface(GIZMO_BLEND_MAP_FIELD_INTERFACE))
            names.Add(Quoted(scene.RootName(i)));
        auto* mtl = dynamic_cast<Mtl*>(root);
        if (mtl && mtl->GetInterface(GIZMO_BLEND_MTL_FIELD_INTERFACE))
            names.Add(Quoted(scene.RootName(i) + "/0") + " to " +
                      Quoted(scene.RootName(i) + "/" + std::to_string(mtl->NumSubMtls() - 1)));
    }
    return names.Text();
}

/// The slot `slot` names in `mtl`: a slot's own name first, else its place; -1 for none.
int SlotNamed(Mtl& mtl, IGizmoBlendMtlField& field, const std::string& slot) {
    for (int i = 0; i < mtl.NumSubMtls(); ++i)
        if (!slot.empty() && field.SlotName(i) == slot.c_str()) return i;
    int place = -1;
    auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), place);
    bool whole = error == std::errc() && end == slot.data() + slot.size();
    return whole && place >= 0 && place < mtl.NumSubMtls() ? place : -1;
}

} // namespace

WeightField WeightField::Find(const HostScene& scene, const std::string& name,
                              const std::string& file) {
    if (Texmap* map = scene.FindMap(name))
        if (auto* field = static_cast<IGizmoBlendMapField*>(
                map->GetInterface(GIZMO_BLEND_MAP_FIELD_INTERFACE)))
            return WeightField([field](const Point3* points, int count, float* weights) {
                field->EvalWeights(points, count, weights);
            });
    // A material's name may hold a slash itself; the slot is what follows the last one.
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        if (Mtl* mtl = scene.FindMaterial(name.substr(0, slash)))
            if (auto* field = static_cast<IGizmoBlendMtlField*>(
                    mtl->GetInterface(GIZMO_BLEND_MTL_FIELD_INTERFACE))) {
                int slot = SlotNamed(*mtl, *field, name.substr(slash + 1));
                if (slot >= 0)
                    return WeightField(
                        [field, slot](const Point3* points, int count, float* weights) {
                            field->EvalSlotWeights(slot, points, count, weights);
                        });
            }
    throw AppError(file, "no blend map or blend material slot " + Quoted(name) +
                             " (the scene's: " + FieldNames(scene) + ")");
}
