#include "app/scene/json_scene_writer.h"

#include "api/class_ids.h"
#include "api/velorin_interfaces.h"
#include "api/velorin_params.h"
#include "app/base/shortest_float.h"
#include "app/scene/angles.h"
#include "app/scene/json_scene_keys.h"
#include "app/scene/scene_images.h"
#include "host/core/class_directory.h"
#include "host/core/interval.h"
#include "host/core/param_block.h"
#include "host/scene/inode.h"
#include "host/scene/object.h"
#include "host/shading/bitmap_tex.h"
#include "host/shading/mtl.h"
#include "host/shading/std_mtl.h"
#include "host/shading/texmap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace json_scene;
using Json = nlohmann::ordered_json;

std::string Key(std::string_view key) {
    return std::string(key);
}

Json Triple(float x, float y, float z) {
    return Json::array({Shortest(x), Shortest(y), Shortest(z)});
}

Json ColorJson(const Color& c) {
    return Triple(c.r, c.g, c.b);
}

Json PointJson(const Point3& p) {
    return Triple(p.x, p.y, p.z);
}

Json DegreesJson(const Point3& radians) {
    return PointJson(DegreesOf(radians));
}

Json ScaleJson(const Point3& s) {
    if (s.x == s.y && s.y == s.z) return Shortest(s.x);
    return PointJson(s);
}

/// A Point3 track as the reader takes it: a constant, or [time, value] keys.
template <class Convert>
Json PointTrackJson(const ParamTrack& track, const Convert& convert) {
    if (!track.IsAnimated()) return convert(std::get<Point3>(track.Constant()));
    Json keys = Json::array();
    for (const ParamKey& key : track.Keys())
        keys.push_back(Json::array({key.time, convert(std::get<Point3>(key.value))}));
    return keys;
}

/// The class name `object` is registered under, which is what a scene's "type" names.
std::string RegisteredClassName(ReferenceTarget& object) {
    ClassDesc* desc = GetClassDirectory().FindClass(object.SuperClassID(), object.ClassID());
    const TCHAR* name = desc ? desc->ClassName() : nullptr;
    return name ? name : "";
}

/// The names the writer gives maps and materials: each root its own name, every other map or
/// material its own name when no other has it, else one made unique with a number.
class Names {
public:
    /// Claims `name` for `target`; FALSE when another has it.
    bool Claim(ReferenceTarget* target, const std::string& name) {
        if (name.empty() || !taken_.insert(name).second) return false;
        names_.emplace(target, name);
        return true;
    }
    /// The name of `target`, giving it one from `wanted` when it has none yet.
    const std::string& Of(ReferenceTarget* target, const std::string& wanted) {
        if (auto it = names_.find(target); it != names_.end()) return it->second;
        std::string name = wanted;
        for (int n = 2; !Claim(target, name); ++n)
            name = (wanted.empty() ? std::string("Unnamed") : wanted) + " " + std::to_string(n);
        return names_.at(target);
    }
    bool Has(ReferenceTarget* target) const { return names_.count(target) != 0; }

private:
    std::map<ReferenceTarget*, std::string> names_;
    std::set<std::string> taken_;
};

class SceneWriter {
public:
    SceneWriter(HostScene& scene, std::vector<std::string>& warnings,
                const std::string& imageFolder)
        : scene(scene), warnings(warnings), imageFolder(imageFolder) {}

    Json Write() {
        // Roots keep their names and their order; what hangs inside them follows.
        for (int i = 0; i < scene.NumRoots(); ++i) {
            ReferenceTarget* target = scene.RootTarget(i);
            if (dynamic_cast<Texmap*>(target))
                mapNames.Claim(target, scene.RootName(i)), mapOrder.push_back(target);
            else if (dynamic_cast<Mtl*>(target))
                materialNames.Claim(target, scene.RootName(i)), materialOrder.push_back(target);
        }
        // Writing an entry may queue the maps and materials it uses, which join the end of
        // the lists being walked; a sub-material's diffuse map comes after the materials.
        Json maps = Json::array(), materials = Json::array();
        std::size_t mapsWritten = 0, materialsWritten = 0;
        while (mapsWritten < mapOrder.size() || materialsWritten < materialOrder.size()) {
            for (; mapsWritten < mapOrder.size(); ++mapsWritten)
                if (Json map = WriteMap(*static_cast<Texmap*>(mapOrder[mapsWritten]));
                    !map.is_null())
                    maps.push_back(std::move(map));
            for (; materialsWritten < materialOrder.size(); ++materialsWritten)
                if (Json mtl = WriteMaterial(*static_cast<Mtl*>(materialOrder[materialsWritten]));
                    !mtl.is_null())
                    materials.push_back(std::move(mtl));
        }

        const SceneSetup& setup = scene.setup;
        Json gizmos = Json::array();
        for (INode* node : scene.GizmoNodes()) gizmos.push_back(WriteGizmo(*node));
        Json lights = Json::array();
        for (const LightSetup& light : setup.lights)
            lights.push_back({{Key(POSITION), PointTrackJson(light.position, PointJson)},
                              {Key(COLOR), ColorJson(light.color)},
                              {Key(MULTIPLIER), Shortest(light.multiplier)}});
        Json objects = Json::array();
        for (const ObjectSetup& object : setup.objects) objects.push_back(WriteObject(object));
        const SceneCamera& c = setup.camera;
        return {{Key(TIME), setup.time},
                {Key(CAMERA),
                 {{Key(POSITION), PointTrackJson(c.position, PointJson)},
                  {Key(TARGET), PointTrackJson(c.target, PointJson)},
                  {Key(UP), PointTrackJson(c.up, PointJson)},
                  {Key(FOV), Shortest(c.fov)},
                  {Key(WIDTH), c.width},
                  {Key(HEIGHT), c.height}}},
                {Key(BACKGROUND), ColorJson(setup.background)},
                {Key(AMBIENT_LIGHT), ColorJson(setup.ambientLight)},
                {Key(LIGHTS), std::move(lights)},
                {Key(GIZMOS), std::move(gizmos)},
                {Key(MAPS), std::move(maps)},
                {Key(MATERIALS), std::move(materials)},
                {Key(OBJECTS), std::move(objects)}};
    }

private:
    void Warn(const std::string& what, const std::string& name, const std::string& why) {
        warnings.push_back(what + " \"" + name + "\": " + why);
    }

    Json WriteGizmo(INode& node) {
        const std::string name = node.GetName();
        Object* object = node.GetObjectRef();
        const NodeTransform& tm = node.GetTransform();
        Json gizmo = {
            {Key(NAME), name},
            {Key(TYPE), object ? RegisteredClassName(*object) : ""},
            {Key(POSITION), PointTrackJson(tm.Position(), PointJson)},
            {Key(ROTATION), PointTrackJson(tm.Rotation(), DegreesJson)},
            {Key(SCALE), PointTrackJson(tm.Scale(), ScaleJson)},
            {Key(SELECTED), node.Selected() != FALSE},
        };
        auto* pblock = object ? dynamic_cast<IParamBlock*>(object->GetReference(0)) : nullptr;
        auto* described =
            object ? static_cast<IVelorinParams*>(object->GetInterface(VELORIN_PARAMS_INTERFACE))
                   : nullptr;
        if (pblock && described) gizmo[Key(PARAMS)] = WriteGizmoParams(*pblock, *described);
        return gizmo;
    }

    /// The parameters by the keys the gizmo describes them with, floats first and then the
    /// switches and choices, each in block order, as the reader lists them.
    static Json WriteGizmoParams(IParamBlock& pblock, IVelorinParams& described) {
        Json floats = Json::object(), ints = Json::object();
        for (int i = 0; i < pblock.NumParams(); ++i) {
            ParamInfo info;
            const ParamTrack* track = pblock.GetTrack(i);
            if (!track || !described.GetParamInfo(i, info)) continue;
            const std::string key = info.key.str();
            if (info.kind == PARAM_VALUE_FLOAT) {
                floats[key] = FloatTrackJson(*track);
                continue;
            }
            int value = std::get<int>(track->Constant());
            if (info.kind == PARAM_VALUE_SWITCH)
                ints[key] = value != 0;
            else if (value >= 0 && value < static_cast<int>(info.choices.size()))
                ints[key] = info.choices[static_cast<std::size_t>(value)].str();
        }
        floats.update(ints);
        return floats;
    }

    static Json FloatTrackJson(const ParamTrack& track) {
        if (!track.IsAnimated()) return Shortest(std::get<float>(track.Constant()));
        Json keys = Json::array();
        for (const ParamKey& key : track.Keys())
            keys.push_back(Json::array({key.time, Shortest(std::get<float>(key.value))}));
        return keys;
    }

    /// Parameter `i` of `pblock` as a constant: its value at the scene's time, told when it
    /// was animated.
    template <class T>
    T ConstantOf(IParamBlock& pblock, int i, const std::string& what, const std::string& name,
                 std::string_view key) {
        const ParamTrack* track = pblock.GetTrack(i);
        if (!track) return T();
        if (!track->IsAnimated()) return std::get<T>(track->Constant());
        Warn(what, name,
             "\"" + Key(key) +
                 "\" is animated, which JSON scenes cannot say: saved its value at "
                 "time " +
                 std::to_string(scene.setup.time));
        Interval valid = FOREVER;
        return std::get<T>(track->Value(scene.setup.time, valid));
    }

    static bool IsWritableMap(Texmap& map) {
        if (auto* bitmap = dynamic_cast<BitmapTex*>(&map)) return bitmap->GetParamBlock();
        return map.GetInterface(GIZMO_BLEND_MAP_EDIT_INTERFACE) &&
               dynamic_cast<IParamBlock*>(map.GetReference(0));
    }

    static bool IsWritableMaterial(Mtl& mtl) {
        return dynamic_cast<StdMat*>(&mtl) || mtl.GetInterface(GIZMO_BLEND_MTL_EDIT_INTERFACE);
    }

    /// Tells once that `target`, of a class JSON scenes have no type for, is left out.
    void LeftOut(ReferenceTarget& target, const char* what, const std::string& name) {
        if (!leftOut.insert(&target).second) return;
        TSTR type;
        target.GetClassName(type);
        Warn(what, name,
             std::string("JSON scenes have no ") + what + "s of type \"" + type.str() +
                 "\": left out");
    }

    /// The name to write for `map`, queuing it to be written; null for none or one that
    /// cannot be written.
    Json MapRef(Texmap* map) {
        if (!map) return nullptr;
        if (!IsWritableMap(*map)) {
            LeftOut(*map, "map", map->GetName().str());
            return nullptr;
        }
        if (!mapNames.Has(map)) mapOrder.push_back(map);
        return mapNames.Of(map, map->GetName().str());
    }

    Json MaterialRef(Mtl* mtl) {
        if (!mtl) return nullptr;
        if (!IsWritableMaterial(*mtl)) {
            LeftOut(*mtl, "material", mtl->GetName().str());
            return nullptr;
        }
        if (!materialNames.Has(mtl)) materialOrder.push_back(mtl);
        return materialNames.Of(mtl, mtl->GetName().str());
    }

    static Json GizmoNames(int count, const auto& gizmoAt) {
        Json names = Json::array();
        for (int k = 0; k < count; ++k)
            if (INode* node = gizmoAt(k)) names.push_back(node->GetName());
        return names;
    }

    Json WriteMap(Texmap& map) {
        const std::string name = mapNames.Of(&map, map.GetName().str());
        if (auto* bitmap = dynamic_cast<BitmapTex*>(&map)) return WriteBitmap(*bitmap, name);
        auto* edit =
            static_cast<IGizmoBlendMapEdit*>(map.GetInterface(GIZMO_BLEND_MAP_EDIT_INTERFACE));
        auto* pblock = dynamic_cast<IParamBlock*>(map.GetReference(0));
        if (!edit || !pblock) {
            LeftOut(map, "map", name);
            return nullptr;
        }
        return {{Key(NAME), name},
                {Key(TYPE), GIZMO_BLEND_MAP_CLASS_NAME},
                {Key(BASE), ColorJson(ConstantOf<Color>(*pblock, 0, "map", name, BASE))},
                {Key(GIZMO), ColorJson(ConstantOf<Color>(*pblock, 1, "map", name, GIZMO))},
                {Key(BASE_MAP), MapRef(map.GetSubTexmap(0))},
                {Key(GIZMO_MAP), MapRef(map.GetSubTexmap(1))},
                {Key(GIZMOS), GizmoNames(edit->NumPickedGizmos(),
                                         [edit](int k) { return edit->GetPickedGizmo(k); })}};
    }

    Json WriteBitmap(BitmapTex& map, const std::string& name) {
        IParamBlock* pblock = map.GetParamBlock();
        if (!pblock) {
            LeftOut(map, "map", name);
            return nullptr;
        }
        auto number = [&](int i, std::string_view key) {
            return Shortest(ConstantOf<float>(*pblock, i, "map", name, key));
        };
        auto flag = [&](int i) { return ConstantOf<int>(*pblock, i, "map", name, MIRROR) != 0; };
        const int plane = ConstantOf<int>(*pblock, BMTEX_PLANE, "map", name, PROJECTION_PLANE);
        return {{Key(NAME), name},
                {Key(TYPE), BITMAP_TEX_CLASS_NAME},
                {Key(IMAGE_FILE), ImagePathFrom(map.GetMapName(), imageFolder)},
                {Key(PROJECTION_PLANE), Key(PROJECTION_PLANES[plane >= 0 && plane < BMTEX_NUM_PLANES
                                                                  ? static_cast<std::size_t>(plane)
                                                                  : 0])},
                {Key(OFFSET),
                 Json::array({number(BMTEX_U_OFFSET, OFFSET), number(BMTEX_V_OFFSET, OFFSET)})},
                {Key(SIZE), Json::array({number(BMTEX_WIDTH, SIZE), number(BMTEX_HEIGHT, SIZE)})},
                {Key(TILING),
                 Json::array({number(BMTEX_U_TILING, TILING), number(BMTEX_V_TILING, TILING)})},
                {Key(MIRROR), Json::array({flag(BMTEX_U_MIRROR), flag(BMTEX_V_MIRROR)})}};
    }

    Json WriteMaterial(Mtl& mtl) {
        const std::string name = materialNames.Of(&mtl, mtl.GetName().str());
        if (auto* standard = dynamic_cast<StdMat*>(&mtl)) return WriteStandard(*standard, name);
        auto* edit =
            static_cast<IGizmoBlendMtlEdit*>(mtl.GetInterface(GIZMO_BLEND_MTL_EDIT_INTERFACE));
        if (!edit) {
            LeftOut(mtl, "material", name);
            return nullptr;
        }
        Json slots = Json::array();
        for (int i = 0; i < mtl.NumSubMtls(); ++i) {
            const TCHAR* slotName = edit->GetSlotName(i);
            slots.push_back({{Key(NAME), slotName ? slotName : ""},
                             {Key(MATERIAL), MaterialRef(mtl.GetSubMtl(i))},
                             {Key(ENABLED), edit->SlotEnabled(i) != FALSE},
                             {Key(GIZMOS), GizmoNames(edit->NumSlotGizmos(i), [edit, i](int n) {
                                  return edit->GetSlotGizmo(i, n);
                              })}});
        }
        return {{Key(NAME), name}, {Key(TYPE), GIZMO_BLEND_MTL_CLASS_NAME}, {Key(SLOTS), slots}};
    }

    Json WriteStandard(StdMat& mtl, const std::string& name) {
        IParamBlock* pblock = mtl.GetParamBlock();
        Json written = {{Key(NAME), name}, {Key(TYPE), STD_MTL_CLASS_NAME}};
        if (pblock) {
            auto colour = [&](int i, std::string_view key) {
                written[Key(key)] = ColorJson(ConstantOf<Color>(*pblock, i, "material", name, key));
            };
            auto number = [&](int i, std::string_view key) {
                written[Key(key)] = Shortest(ConstantOf<float>(*pblock, i, "material", name, key));
            };
            colour(STDMAT_DIFFUSE, DIFFUSE);
            colour(STDMAT_AMBIENT, AMBIENT);
            colour(STDMAT_SPECULAR, SPECULAR);
            number(STDMAT_SHININESS, SHININESS);
            number(STDMAT_SHIN_STRENGTH, SHININESS_STRENGTH);
            number(STDMAT_OPACITY, OPACITY);
            number(STDMAT_SELF_ILLUM, SELF_ILLUMINATION);
        }
        written[Key(DIFFUSE_MAP)] = MapRef(mtl.GetSubTexmap(0));
        return written;
    }

    Json WriteObject(const ObjectSetup& object) {
        const NodeTransform& tm = object.transform;
        Json written = Json::object();
        written[Key(SHAPE)] = Key(object.shape == Shape::PLANE ? PLANE_SHAPE
                                  : object.shape == Shape::BOX ? BOX_SHAPE
                                                               : SPHERE_SHAPE);
        written[Key(POSITION)] = PointTrackJson(tm.Position(), PointJson);
        if (object.shape != Shape::SPHERE)
            written[Key(ROTATION)] = PointTrackJson(tm.Rotation(), DegreesJson);
        written[Key(SCALE)] = PointTrackJson(tm.Scale(), ScaleJson);
        switch (object.shape) {
        case Shape::PLANE:
            written[Key(SIZE)] = Json::array({Shortest(object.size.x), Shortest(object.size.y)});
            break;
        case Shape::BOX:
            written[Key(SIZE)] = PointJson(object.size);
            break;
        case Shape::SPHERE:
            written[Key(RADIUS)] = Shortest(object.radius);
            break;
        }
        if (object.material != ObjectSetup::NO_MATERIAL)
            if (auto* mtl = dynamic_cast<Mtl*>(scene.RootTarget(object.material)))
                written[Key(MATERIAL)] = MaterialRef(mtl);
        return written;
    }

    HostScene& scene;
    std::vector<std::string>& warnings;
    const std::string& imageFolder;
    Names mapNames, materialNames;
    std::vector<ReferenceTarget*> mapOrder, materialOrder;
    std::set<ReferenceTarget*> leftOut;
};

bool IsScalar(const Json& value) {
    return !value.is_array() && !value.is_object();
}

void Print(const Json& value, int indent, std::ostream& out) {
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    if (value.is_object() && !value.empty()) {
        out << "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            out << (first ? "" : ",\n") << inner << Json(key).dump() << ": ";
            Print(member, indent + 2, out);
            first = false;
        }
        out << "\n" << std::string(static_cast<std::size_t>(indent), ' ') << "}";
        return;
    }
    if (value.is_array() && !value.empty()) {
        bool flat = true;
        for (const Json& item : value)
            flat = flat && (IsScalar(item) || (item.is_array() && item.size() <= 3 &&
                                               std::all_of(item.begin(), item.end(), IsScalar)));
        if (flat) {
            out << "[";
            for (std::size_t i = 0; i < value.size(); ++i) {
                out << (i ? ", " : "");
                Print(value[i], indent, out);
            }
            out << "]";
            return;
        }
        out << "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out << (i ? ",\n" : "") << inner;
            Print(value[i], indent + 2, out);
        }
        out << "\n" << std::string(static_cast<std::size_t>(indent), ' ') << "]";
        return;
    }
    if (value.is_number_float()) {
        // Every float written is a float's shortest decimal; as a float it prints that way.
        out << ShortestText(static_cast<float>(value.get<double>()));
        return;
    }
    out << value.dump();
}

} // namespace

std::string WriteSceneJson(HostScene& scene, std::vector<std::string>& warnings,
                           const std::string& imageFolder) {
    std::ostringstream out;
    Print(SceneWriter(scene, warnings, imageFolder).Write(), 0, out);
    out << "\n";
    return out.str();
}
