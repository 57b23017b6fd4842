#include "app/scene/json_scene.h"

#include "api/class_ids.h"
#include "api/velorin_interfaces.h"
#include "api/velorin_params.h"
#include "app/scene/angles.h"
#include "app/scene/gizmo_warnings.h"
#include "app/scene/json_scene_keys.h"
#include "app/scene/scene_images.h"
#include "host/core/class_directory.h"
#include "host/core/nesting_depth.h"
#include "host/core/param_block.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/object.h"
#include "host/scenefile/scene_reader.h"
#include "host/shading/bitmap_tex.h"
#include "host/shading/mtl.h"
#include "host/shading/std_mtl.h"
#include "host/shading/texmap.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <utility>

namespace {

using namespace json_scene;

const std::vector<std::string> GIZMO_TYPES = {SPHERE_GIZMO_CLASS_NAME, BOX_GIZMO_CLASS_NAME,
                                              CYLINDER_GIZMO_CLASS_NAME};
const std::string MAP_TYPE = GIZMO_BLEND_MAP_CLASS_NAME;
const std::string BITMAP_TYPE = BITMAP_TEX_CLASS_NAME;
static_assert(PROJECTION_PLANES.size() == BMTEX_NUM_PLANES, "a word for every plane");
const std::string BLEND_MTL_TYPE = GIZMO_BLEND_MTL_CLASS_NAME;
const std::string STANDARD_TYPE = STD_MTL_CLASS_NAME;

// The host's sizes for render objects that do not give theirs.
constexpr float DEFAULT_PLANE_SIZE = 100.0f;
constexpr float DEFAULT_BOX_SIZE = 10.0f;
constexpr float DEFAULT_SPHERE_RADIUS = 10.0f;

// A name between double quotes, as it is.
std::string InQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

std::string OneOf(const std::vector<std::string>& words) {
    std::string text = "expected one of ";
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? ", " : "") + InQuotes(words[i]);
    return text;
}

/// "wrong type: found a string", as the document's own accessors say it.
std::string WrongType(const JsonValue& value) {
    std::ostringstream text;
    text << "wrong type: found " << value.Type();
    return text.str();
}

/// The registered descriptor of super class `superClass` whose class name is `name`.
ClassDesc* FindClassByName(SClass_ID superClass, const std::string& name) {
    for (const ClassDirectory::Entry& entry : GetClassDirectory()) {
        const TCHAR* className = entry.desc->ClassName();
        if (entry.desc->SuperClassID() == superClass && className && name == className)
            return entry.desc;
    }
    return nullptr;
}

/// A new instance from `desc` as a T, or null.
template <class T>
T* CreateInstance(ClassDesc* desc) {
    // Every class derives from ReferenceTarget first, and Create hands the object out as that.
    auto* target = static_cast<ReferenceTarget*>(desc->Create(FALSE));
    T* object = dynamic_cast<T*>(target);
    if (!object && target) target->DeleteThis();
    return object;
}

/// `value` as the scale of a `subject`: one number for all three axes, or three (only one
/// when `uniform`); none may be 0.
Point3 ReadScale(const JsonValue& value, const char* subject, bool uniform) {
    if (uniform && value.Type() == JsonType::ARRAY)
        value.Fail(std::string("a ") + subject + "'s scale is one number, the same on every axis",
                   "expected a number");
    Point3 scale = uniform || value.Type() == JsonType::NUMBER
                       ? Point3(1.0f, 1.0f, 1.0f) * value.GetFloat()
                       : value.GetPoint3();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        value.Fail(std::string("a scale of 0 flattens the ") + subject,
                   uniform ? "expected a non-zero number" : "expected a non-zero number or three");
    return scale;
}

/// `value` as a name (or, as `what` says, another text the host keeps): a string without
/// control characters, which would cut it short where the host keeps it as C text (a NUL) or
/// garble the messages that show it.
std::string ReadName(const JsonValue& value, const std::string& what = "name") {
    std::string name = value.GetString();
    for (char c : name) {
        auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            char text[16];
            std::snprintf(text, sizeof text, "U+%04X", code);
            value.Fail(std::string("a control character (") + text + ") in a " + what,
                       "expected a " + what + " of printable characters");
        }
    }
    return name;
}

/// `value` as a finite number above 0.
float ReadPositive(const JsonValue& value) {
    float v = value.GetFloat();
    if (!(v > 0.0f)) value.Fail("not a positive number", "expected a number above 0");
    return v;
}

/// `value` as an array of exactly `count` positive numbers.
std::vector<float> ReadPositives(const JsonValue& value, std::size_t count) {
    std::span<const JsonValue> items = value.GetArray();
    if (items.size() != count)
        value.Fail("wrong length: found " + std::to_string(items.size()) + " elements",
                   "expected an array of " + std::to_string(count) + " positive numbers");
    std::vector<float> numbers;
    for (const JsonValue& item : items) numbers.push_back(ReadPositive(item));
    return numbers;
}

/// `value` as an array of exactly two numbers.
std::pair<float, float> ReadPair(const JsonValue& value) {
    std::span<const JsonValue> items = value.GetArray();
    if (items.size() != 2)
        value.Fail("wrong length: found " + std::to_string(items.size()) + " elements",
                   "expected an array of 2 numbers");
    return {items[0].GetFloat(), items[1].GetFloat()};
}

class SceneBuilder {
public:
    SceneBuilder(const JsonValue& root, HostScene& scene, std::vector<std::string>* warnings)
        : root(root), scene(scene), warnings(warnings) {}

    void Build() {
        root.CheckKeys(SCENE_KEYS);
        time = root.IntOr(TIME, 0);
        scene.setup.time = time;
        GetCOREInterface()->SetTime(time);
        for (const JsonValue& gizmo : Section(GIZMOS)) ReadGizmo(gizmo);
        // Every map and material exists before any is wired, so they may name each other in
        // any order.
        std::vector<std::pair<const JsonValue*, Texmap*>> maps;
        for (const JsonValue& map : Section(MAPS)) maps.emplace_back(&map, CreateMap(map));
        std::vector<std::pair<const JsonValue*, Mtl*>> materials;
        for (const JsonValue& mtl : Section(MATERIALS))
            materials.emplace_back(&mtl, CreateMaterial(mtl));
        CheckNesting();
        for (auto& [json, map] : maps) {
            if (auto* bitmap = dynamic_cast<BitmapTex*>(map))
                WireBitmap(*json, *bitmap);
            else
                WireMap(*json, *map);
        }
        for (auto& [json, mtl] : materials) {
            if (auto* standard = dynamic_cast<StdMat*>(mtl))
                WireStandard(*json, *standard);
            else
                WireBlend(*json, *mtl);
        }
        ReadSetup();
    }

private:
    /// The array `key` of the document; empty when absent.
    std::span<const JsonValue> Section(std::string_view key) const {
        const JsonValue* section = root.Find(key);
        return section ? section->GetArray() : std::span<const JsonValue>();
    }

    /// The item's "name", which must be new among `taken`.
    std::string NewName(const JsonValue& item, std::set<std::string>& taken, const char* kind) {
        const JsonValue& value = item.Get(NAME);
        const std::string name = ReadName(value);
        if (name.empty()) value.Fail("empty name", "expected a name of at least one character");
        if (!taken.insert(name).second)
            value.Fail(std::string("a second ") + kind + " named " + InQuotes(name),
                       "expected a name unique among the " + std::string(kind) + "s");
        return name;
    }

    /// The item's "type", which must be one of `types`.
    static std::string TypeOf(const JsonValue& item, const std::vector<std::string>& types,
                              const char* kind) {
        const JsonValue& value = item.Get(TYPE);
        const std::string& type = value.GetString();
        for (const std::string& known : types)
            if (type == known) return type;
        value.Fail(std::string("unknown ") + kind + " type " + InQuotes(type), OneOf(types));
    }

    template <class T>
    static T* Instantiate(const JsonValue& item, SClass_ID superClass, const std::string& type) {
        ClassDesc* desc = FindClassByName(superClass, type);
        T* object = desc ? CreateInstance<T>(desc) : nullptr;
        if (!object) item.Get(TYPE).Fail("the module offers no " + InQuotes(type) + " to make");
        return object;
    }

    void ReadGizmo(const JsonValue& item) {
        item.CheckKeys(GIZMO_KEYS);
        std::string name = NewName(item, gizmoNames, "gizmo");
        std::string type = TypeOf(item, GIZMO_TYPES, "gizmo");
        auto* object = Instantiate<Object>(item, HELPER_CLASS_ID, type);
        INode* node = GetCOREInterface()->CreateObjectNode(object);
        scene.AddGizmoNode(node);
        node->SetName(name.c_str());
        if (name != node->GetName())
            item.Get(NAME).Fail("the scene already has a node named " + InQuotes(name));

        PlaceGizmo(*node, item);
        // As the scene was left, not a pick: no panel opens for it.
        if (const JsonValue* selected = item.Find(SELECTED))
            node->SetSelected(selected->GetBool() ? TRUE : FALSE);

        auto* described =
            static_cast<IVelorinParams*>(object->GetInterface(VELORIN_PARAMS_INTERFACE));
        if (const JsonValue* params = item.Find(PARAMS)) {
            auto* pblock = dynamic_cast<IParamBlock*>(object->GetReference(0));
            if (!pblock) params->Fail("this " + type + " has no parameter block to set");
            if (!described) params->Fail("this " + type + " does not describe its parameters");
            SetGizmoParams(*pblock, *described, *params);
        }
        if (described && warnings) {
            std::vector<std::string> found = GizmoSettingWarnings(item, name, *described);
            warnings->insert(warnings->end(), found.begin(), found.end());
        }
    }

    // Float parameters go by the names the gizmo reports and integer ones by the keys it
    // describes them with, all listed in block order within each type, as the gizmo's panel
    // shows them.
    static void SetGizmoParams(IParamBlock& pblock, IVelorinParams& described,
                               const JsonValue& params) {
        std::map<std::string, std::pair<int, ParamInfo>> byKey;
        std::vector<std::string> floats, ints;
        for (int i = 0; i < pblock.NumParams(); ++i) {
            ParamInfo info;
            if (!described.GetParamInfo(i, info)) continue;
            std::string key = info.key.str();
            (info.kind == PARAM_VALUE_FLOAT ? floats : ints).push_back(key);
            byKey.emplace(std::move(key), std::make_pair(i, std::move(info)));
        }
        floats.insert(floats.end(), ints.begin(), ints.end());
        params.CheckKeys(floats);

        for (const JsonValue& member : params.GetMembers()) {
            const auto& [index, info] = byKey.at(member.Key());
            if (info.kind == PARAM_VALUE_FLOAT)
                SetFloatParam(pblock, index, member);
            else
                pblock.SetValue(index, 0, ReadIntParam(info, member));
        }
    }

    /// A number, or an animation: a list of [time, value] keys at increasing times.
    static void SetFloatParam(IParamBlock& pblock, int index, const JsonValue& value) {
        if (value.Type() == JsonType::NUMBER) {
            pblock.SetValue(index, 0, value.GetFloat());
            return;
        }
        std::vector<ParamKey> keys;
        for (auto [t, key] : ReadKeys(value, "a number")) keys.push_back({t, key->GetFloat()});
        if (!pblock.SetKeys(index, std::move(keys)))
            value.Fail("this parameter cannot be animated", "expected a number");
    }

    /// The keys of an animation: a list of [time, value] pairs at increasing times, each
    /// value left for the caller to read. `constant` says what the value would be unkeyed.
    static std::vector<std::pair<TimeValue, const JsonValue*>> ReadKeys(const JsonValue& value,
                                                                        const char* constant) {
        const std::string expected =
            std::string("expected ") + constant + " or a list of [time, value] keys";
        if (value.Type() != JsonType::ARRAY) value.Fail(WrongType(value), expected);
        std::span<const JsonValue> items = value.GetArray();
        if (items.empty()) value.Fail("an animation without keys", expected);
        std::vector<std::pair<TimeValue, const JsonValue*>> keys;
        for (const JsonValue& item : items) {
            const char* keyExpected = "expected a key [time, value] with the time in ticks";
            if (item.Type() != JsonType::ARRAY || item.GetArray().size() != 2)
                item.Fail("not a key", keyExpected);
            TimeValue t = item.GetArray()[0].GetInt();
            if (!keys.empty() && t <= keys.back().first)
                item.GetArray()[0].Fail("key times must increase",
                                        "expected a time after " +
                                            std::to_string(keys.back().first));
            keys.emplace_back(t, &item.GetArray()[1]);
        }
        return keys;
    }

    /// TRUE when `value` is a list of keys rather than one value (whose first element, if it
    /// is a list, is a number).
    static bool IsKeyed(const JsonValue* value) {
        return value && value->Type() == JsonType::ARRAY && !value->GetArray().empty() &&
               value->GetArray()[0].Type() == JsonType::ARRAY;
    }

    /// A Point3 track from a constant or keys, each value read by `read`.
    template <class Read>
    static ParamTrack PointTrack(const JsonValue* value, const Point3& fallback,
                                 const char* constant, const Read& read) {
        ParamTrack track(TYPE_POINT3, TRUE);
        if (!IsKeyed(value)) {
            track.SetConstant(value ? read(*value) : fallback);
            return track;
        }
        std::vector<ParamKey> keys;
        for (auto [t, key] : ReadKeys(*value, constant)) keys.push_back({t, read(*key)});
        track.SetKeys(std::move(keys));
        return track;
    }

    /// Places a gizmo's node: its position, rotation and scale, constants or keys, go
    /// straight into the node's transform tracks, which its samples, outlines and the scene
    /// file all read. (Made into a matrix and taken apart again, a rotation would come back
    /// a rounding off, and a scene saved as JSON would not read back to the same numbers.)
    static void PlaceGizmo(INode& node, const JsonValue& item) {
        node.SetTransform(ReadTransform(item, "gizmo", false));
    }

    /// The position, rotation and scale of `item`, a `subject`, as a node's transform
    /// tracks, refused where the transform has no finite inverse at one of its keys.
    static NodeTransform ReadTransform(const JsonValue& item, const char* subject,
                                       bool uniformScale) {
        const JsonValue* position = item.Find(POSITION);
        const JsonValue* rotation = item.Find(ROTATION);
        const JsonValue* scale = item.Find(SCALE);
        // Read in this order, so that the first fault of several is the one reported.
        ParamTrack scales = PointTrack(
            scale, Point3(1.0f, 1.0f, 1.0f), uniformScale ? "a number" : "a number or three",
            [&](const JsonValue& v) { return ReadScale(v, subject, uniformScale); });
        ParamTrack rotations =
            PointTrack(rotation, Point3(), "three numbers",
                       [](const JsonValue& v) { return RadiansOf(v.GetPoint3()); });
        ParamTrack positions = PointTrack(position, Point3(), "three numbers", ReadPoint);
        NodeTransform tm;
        tm.SetTracks(positions, rotations, scales);
        CheckInvertible(tm, item, subject);
        return tm;
    }

    static Point3 ReadPoint(const JsonValue& value) { return value.GetPoint3(); }

    /// Refuses a placement whose transform has no finite inverse at one of its key times, at
    /// the scale (or, when the axes alone invert, the position). A gizmo weighs points through
    /// that inverse, and a render object is hit through it: without one it stood where it
    /// was at its own size, whatever it was told.
    static void CheckInvertible(const NodeTransform& transform, const JsonValue& item,
                                const char* subject) {
        std::vector<TimeValue> times =
            KeyTimes({&transform.Position(), &transform.Rotation(), &transform.Scale()});
        if (times.empty()) times.push_back(0);
        for (TimeValue t : times) {
            Interval valid = FOREVER;
            Matrix3 tm = transform.Value(t, valid);
            if (HasFiniteInverse(tm)) continue;
            tm.SetTrans(Point3());
            bool axes = !HasFiniteInverse(tm);
            const JsonValue* blamed = item.Find(axes ? SCALE : POSITION);
            (blamed ? KeyAt(*blamed, t) : item)
                .Fail(std::string("the ") + subject +
                          "'s transform has no inverse in single precision at time " +
                          std::to_string(t),
                      axes ? "expected a scale nearer 1" : "expected a position nearer the origin");
        }
    }

    /// The value of `member`'s key at `t` when it is keyed and has one there, else `member`.
    static const JsonValue& KeyAt(const JsonValue& member, TimeValue t) {
        if (IsKeyed(&member))
            for (const JsonValue& key : member.GetArray())
                if (key.GetArray()[0].GetInt() == t) return key.GetArray()[1];
        return member;
    }

    /// A switch as true or false, a choice as one of its words.
    static int ReadIntParam(const ParamInfo& info, const JsonValue& value) {
        if (info.kind == PARAM_VALUE_SWITCH) return value.GetBool() ? 1 : 0;
        std::vector<std::string> words;
        for (const TSTR& word : info.choices) words.push_back(word.str());
        if (value.Type() != JsonType::STRING) value.Fail(WrongType(value), OneOf(words));
        for (std::size_t i = 0; i < words.size(); ++i)
            if (value.GetString() == words[i]) return static_cast<int>(i);
        value.Fail("unknown " + info.key.str() + " " + InQuotes(value.GetString()), OneOf(words));
    }

    Texmap* CreateMap(const JsonValue& item) {
        const JsonValue* typeValue = item.Find(TYPE);
        const bool bitmap = typeValue && typeValue->Type() == JsonType::STRING &&
                            typeValue->GetString() == BITMAP_TYPE;
        if (bitmap)
            item.CheckKeys(BITMAP_KEYS);
        else
            item.CheckKeys(MAP_KEYS);
        std::string name = NewName(item, mapNames, "map");
        std::string type = TypeOf(item, {MAP_TYPE, BITMAP_TYPE}, "map");
        auto* map = Instantiate<Texmap>(item, TEXMAP_CLASS_ID, type);
        map->SetName(name.c_str());
        scene.AddRoot(name, map);
        mapsByName.emplace(name, map);
        return map;
    }

    Mtl* CreateMaterial(const JsonValue& item) {
        std::string name = NewName(item, materialNames, "material");
        std::string type = TypeOf(item, {BLEND_MTL_TYPE, STANDARD_TYPE}, "material");
        if (type == STANDARD_TYPE)
            item.CheckKeys(STANDARD_KEYS);
        else
            item.CheckKeys(BLEND_KEYS);
        Mtl* mtl = type == STANDARD_TYPE ? NewDefaultStdMat()
                                         : Instantiate<Mtl>(item, MATERIAL_CLASS_ID, type);
        mtl->SetName(name.c_str());
        scene.AddRoot(name, mtl);
        materialsByName.emplace(name, mtl);
        return mtl;
    }

    // Updating, evaluating and freeing follow maps and materials into one another recursively,
    // so the nesting is kept as shallow as a scene file may be, less what the innermost map
    // or material brings below itself: every scene the program saves then reads back.
    static constexpr int MAX_NESTING = MAX_REFERENCE_DEPTH - MAX_LEVELS_BELOW_BLEND;

    /// Refuses maps and materials nested deeper than MAX_NESTING, before wiring builds them
    /// into one another, at the name that leads deepest from the outermost one.
    void CheckNesting() const {
        std::vector<const JsonValue*> items;
        std::map<std::string, int> mapIndex, materialIndex;
        for (const JsonValue& map : Section(MAPS)) {
            mapIndex.emplace(map.Get(NAME).GetString(), static_cast<int>(items.size()));
            items.push_back(&map);
        }
        for (const JsonValue& mtl : Section(MATERIALS)) {
            materialIndex.emplace(mtl.Get(NAME).GetString(), static_cast<int>(items.size()));
            items.push_back(&mtl);
        }
        // What each item names inside itself, with the value naming it; names of nothing are
        // left for wiring to refuse.
        std::vector<std::vector<int>> inner(items.size());
        std::vector<std::vector<const JsonValue*>> namedBy(items.size());
        auto name = [&](std::size_t k, const JsonValue* value,
                        const std::map<std::string, int>& in) {
            if (!value || value->Type() != JsonType::STRING) return;
            if (auto it = in.find(value->GetString()); it != in.end()) {
                inner[k].push_back(it->second);
                namedBy[k].push_back(value);
            }
        };
        for (std::size_t k = 0; k < items.size(); ++k) {
            const JsonValue& item = *items[k];
            for (std::string_view key : {BASE_MAP, GIZMO_MAP, DIFFUSE_MAP})
                name(k, item.Find(key), mapIndex);
            const JsonValue* slots = item.Find(SLOTS);
            if (slots && slots->Type() == JsonType::ARRAY)
                for (const JsonValue& slot : slots->GetArray())
                    if (slot.Type() == JsonType::OBJECT)
                        name(k, slot.Find(MATERIAL), materialIndex);
        }
        // A cycle is wiring's to refuse.
        std::vector<int> depth = NestingDepths(inner);
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (depth[k] <= MAX_NESTING) continue;
            for (std::size_t i = 0; i < inner[k].size(); ++i)
                if (depth[static_cast<std::size_t>(inner[k][i])] + 1 == depth[k])
                    namedBy[k][i]->Fail("maps and materials nested " + std::to_string(depth[k]) +
                                            " deep inside one another",
                                        "expected at most " + std::to_string(MAX_NESTING));
        }
    }

    /// The map `value` names, or null for null.
    Texmap* MapNamed(const JsonValue& value) const {
        if (value.Type() == JsonType::NULL_VALUE) return nullptr;
        const std::string& name = value.GetString();
        if (auto it = mapsByName.find(name); it != mapsByName.end()) return it->second;
        value.Fail("no map named " + InQuotes(name), "expected the name of a map, or null");
    }

    Mtl* MaterialNamed(const JsonValue& value) const {
        if (value.Type() == JsonType::NULL_VALUE) return nullptr;
        const std::string& name = value.GetString();
        if (auto it = materialsByName.find(name); it != materialsByName.end()) return it->second;
        value.Fail("no material named " + InQuotes(name),
                   "expected the name of a material, or null");
    }

    INode* GizmoNamed(const JsonValue& value) const {
        const std::string& name = value.GetString();
        if (INode* node = scene.FindGizmo(name)) return node;
        value.Fail("no gizmo named " + InQuotes(name), "expected the name of a gizmo");
    }

    /// Picks the gizmos `list` names through `pick`, in list order.
    template <class Pick>
    void PickGizmos(const JsonValue& list, const Pick& pick) const {
        for (const JsonValue& item : list.GetArray()) {
            INode* node = GizmoNamed(item);
            switch (pick(node)) {
            case GIZMO_PICK_ACCEPTED:
                break;
            case GIZMO_PICK_ALREADY_PICKED:
                item.Fail("gizmo " + InQuotes(item.GetString()) + " is picked twice",
                          "expected each gizmo once");
            case GIZMO_PICK_NOT_A_GIZMO:
                item.Fail(InQuotes(item.GetString()) + " is not a gizmo the pick filter accepts");
            case GIZMO_PICK_FULL:
                item.Fail("no slot left for " + InQuotes(item.GetString()),
                          "expected at most " + std::to_string(MAX_GIZMO_SLOTS) +
                              " gizmos, as many as a scene file keeps");
            default:
                item.Fail("the module refused to pick " + InQuotes(item.GetString()));
            }
        }
    }

    void SetSubMap(MtlBase& owner, int slot, const JsonValue& value) const {
        Texmap* map = MapNamed(value);
        owner.SetSubTexmap(slot, map);
        // The reference system refuses a map that would contain its owner.
        if (owner.GetSubTexmap(slot) != map)
            value.Fail("map " + InQuotes(value.GetString()) + " would contain itself",
                       "expected a map that does not use this one");
    }

    void WireMap(const JsonValue& item, Texmap& map) const {
        auto* pblock = dynamic_cast<IParamBlock*>(map.GetReference(0));
        const std::string_view colourKeys[] = {BASE, GIZMO};
        for (int i = 0; i < 2; ++i)
            if (const JsonValue* colour = item.Find(colourKeys[i])) {
                if (!pblock || pblock->GetParameterType(i) != TYPE_RGBA)
                    colour->Fail("this map has no colour parameters to set");
                pblock->SetValue(i, 0, colour->GetColor());
            }
        const std::string_view mapKeys[] = {BASE_MAP, GIZMO_MAP};
        for (int i = 0; i < 2; ++i)
            if (const JsonValue* sub = item.Find(mapKeys[i])) SetSubMap(map, i, *sub);
        if (const JsonValue* gizmos = item.Find(GIZMOS)) {
            auto* edit =
                static_cast<IGizmoBlendMapEdit*>(map.GetInterface(GIZMO_BLEND_MAP_EDIT_INTERFACE));
            if (!edit) gizmos->Fail("this map offers no way to pick gizmos");
            PickGizmos(*gizmos, [&](INode* node) { return edit->PickGizmo(node, time); });
        }
    }

    /// The projection's settings, then the image, read last: a fault in the settings is told
    /// without waiting for the file.
    static void WireBitmap(const JsonValue& item, BitmapTex& map) {
        IParamBlock* pblock = map.GetParamBlock();
        if (!pblock) item.Get(TYPE).Fail("this bitmap has no parameter block to set");
        if (const JsonValue* plane = item.Find(PROJECTION_PLANE))
            pblock->SetValue(BMTEX_PLANE, 0, ReadPlane(*plane));
        if (const JsonValue* offset = item.Find(OFFSET)) {
            auto [u, v] = ReadPair(*offset);
            pblock->SetValue(BMTEX_U_OFFSET, 0, u);
            pblock->SetValue(BMTEX_V_OFFSET, 0, v);
        }
        const std::pair<std::string_view, int> pairs[] = {{SIZE, BMTEX_WIDTH},
                                                          {TILING, BMTEX_U_TILING}};
        for (auto [key, first] : pairs)
            if (const JsonValue* value = item.Find(key)) {
                std::vector<float> uv = ReadPositives(*value, 2);
                pblock->SetValue(first, 0, uv[0]);
                pblock->SetValue(first + 1, 0, uv[1]);
            }
        if (const JsonValue* mirror = item.Find(MIRROR)) {
            std::span<const JsonValue> uv = mirror->GetArray();
            if (uv.size() != 2)
                mirror->Fail("wrong length: found " + std::to_string(uv.size()) + " elements",
                             "expected [true or false along U, true or false along V]");
            pblock->SetValue(BMTEX_U_MIRROR, 0, uv[0].GetBool() ? 1 : 0);
            pblock->SetValue(BMTEX_V_MIRROR, 0, uv[1].GetBool() ? 1 : 0);
        }

        const JsonValue& file = item.Get(IMAGE_FILE);
        const std::string given = ReadName(file, "file name");
        const char* expected = "expected the path of an image file (PNG, OpenEXR, TIFF, JPEG...), "
                               "relative to the scene's folder or absolute";
        if (given.empty()) file.Fail("empty file name", expected);
        map.SetMapName(ResolveImagePath(given, file.File()));
        std::string error;
        if (!map.ReloadBitmap(error))
            file.Fail("cannot read image " + InQuotes(given) +
                          (given == map.GetMapName() ? "" : " (" + map.GetMapName() + ")") + ": " +
                          error,
                      expected);
    }

    static int ReadPlane(const JsonValue& value) {
        std::vector<std::string> words(PROJECTION_PLANES.begin(), PROJECTION_PLANES.end());
        if (value.Type() != JsonType::STRING) value.Fail(WrongType(value), OneOf(words));
        for (std::size_t i = 0; i < words.size(); ++i)
            if (value.GetString() == words[i]) return static_cast<int>(i);
        value.Fail("unknown plane " + InQuotes(value.GetString()), OneOf(words));
    }

    void WireStandard(const JsonValue& item, StdMat& mtl) const {
        if (const JsonValue* v = item.Find(AMBIENT)) mtl.SetAmbient(v->GetColor(), 0);
        if (const JsonValue* v = item.Find(DIFFUSE)) mtl.SetDiffuse(v->GetColor(), 0);
        if (const JsonValue* v = item.Find(SPECULAR)) mtl.SetSpecular(v->GetColor(), 0);
        if (const JsonValue* v = item.Find(SHININESS)) mtl.SetShininess(v->GetFloat(), 0);
        if (const JsonValue* v = item.Find(SHININESS_STRENGTH)) mtl.SetShinStr(v->GetFloat(), 0);
        if (const JsonValue* v = item.Find(OPACITY)) mtl.SetOpacity(v->GetFloat(), 0);
        if (const JsonValue* v = item.Find(SELF_ILLUMINATION)) mtl.SetSelfIllum(v->GetFloat(), 0);
        if (const JsonValue* v = item.Find(DIFFUSE_MAP)) SetSubMap(mtl, 0, *v);
    }

    void WireBlend(const JsonValue& item, Mtl& mtl) const {
        const JsonValue* slots = item.Find(SLOTS);
        if (!slots) return;
        auto* edit =
            static_cast<IGizmoBlendMtlEdit*>(mtl.GetInterface(GIZMO_BLEND_MTL_EDIT_INTERFACE));
        if (!edit) slots->Fail("this material offers no way to set its slots");
        std::span<const JsonValue> list = slots->GetArray();
        if (list.size() < MIN_BLEND_SLOTS || list.size() > MAX_BLEND_SLOTS)
            slots->Fail(std::string(list.size() < MIN_BLEND_SLOTS ? "too few" : "too many") +
                            " slots: found " + std::to_string(list.size()),
                        "expected an array of " + std::to_string(MIN_BLEND_SLOTS) + " to " +
                            std::to_string(MAX_BLEND_SLOTS) + " slots");
        edit->SetSlotCount(static_cast<int>(list.size()));
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const JsonValue& slot = list[static_cast<std::size_t>(i)];
            slot.CheckKeys(SLOT_KEYS);
            if (const JsonValue* name = slot.Find(NAME)) edit->NameSlot(i, ReadName(*name).c_str());
            if (const JsonValue* sub = slot.Find(MATERIAL)) {
                Mtl* subMtl = MaterialNamed(*sub);
                mtl.SetSubMtl(i, subMtl);
                if (mtl.GetSubMtl(i) != subMtl)
                    sub->Fail("material " + InQuotes(sub->GetString()) + " would contain itself",
                              "expected a material that does not use this one");
            }
            if (const JsonValue* enabled = slot.Find(ENABLED))
                edit->EnableSlot(i, enabled->GetBool() ? TRUE : FALSE);
            if (const JsonValue* gizmos = slot.Find(GIZMOS))
                PickGizmos(*gizmos, [&](INode* node) { return edit->PickGizmo(i, node, time); });
        }
    }

    void ReadSetup() {
        SceneSetup& setup = scene.setup;
        if (const JsonValue* camera = root.Find(CAMERA)) ReadCamera(*camera, setup.camera);
        setup.background = root.ColorOr(BACKGROUND, setup.background);
        setup.ambientLight = root.ColorOr(AMBIENT_LIGHT, setup.ambientLight);
        if (const JsonValue* lights = root.Find(LIGHTS)) {
            for (const JsonValue& item : lights->GetArray()) {
                item.CheckKeys(LIGHT_KEYS);
                LightSetup light;
                light.position =
                    PointTrack(item.Find(POSITION), Point3(), "three numbers", ReadPoint);
                light.color = item.ColorOr(COLOR, light.color);
                light.multiplier = item.FloatOr(MULTIPLIER, light.multiplier);
                setup.lights.push_back(light);
            }
        } else {
            // A scene that says nothing of lights is lit from the camera, as a viewport is,
            // wherever the camera goes.
            setup.lights.push_back({setup.camera.position, {1.0f, 1.0f, 1.0f}, 1.0f});
        }
        for (const JsonValue& item : Section(OBJECTS)) setup.objects.push_back(ReadObject(item));
    }

    /// The camera's position, target and up, each a constant or keys, and its lens and size;
    /// refused at the first field to blame that the scene gives (the key, when it is keyed),
    /// else at the camera.
    static void ReadCamera(const JsonValue& camera, SceneCamera& c) {
        camera.CheckKeys(CAMERA_KEYS);
        const CameraSetup still = c.At(0);
        c.position = PointTrack(camera.Find(POSITION), still.position, "three numbers", ReadPoint);
        c.target = PointTrack(camera.Find(TARGET), still.target, "three numbers", ReadPoint);
        c.up = PointTrack(camera.Find(UP), still.up, "three numbers", ReadPoint);
        c.fov = camera.FloatOr(FOV, c.fov);
        c.width = camera.IntOr(WIDTH, c.width);
        c.height = camera.IntOr(HEIGHT, c.height);
        TimeValue when = 0;
        CameraProblem problem = c.Problem(&when);
        if (!problem) return;
        // A key at the time of the fault is what made it; failing one, the first field given.
        const JsonValue* at = nullptr;
        for (const std::string& field : problem.fields)
            if (const JsonValue* given = camera.Find(field); given && !at && IsKeyed(given))
                if (const JsonValue& key = KeyAt(*given, when); &key != given) at = &key;
        for (const std::string& field : problem.fields)
            if (const JsonValue* given = camera.Find(field); given && !at) at = given;
        (at ? *at : camera).Fail(problem.message, problem.expected);
    }

    ObjectSetup ReadObject(const JsonValue& item) const {
        ObjectSetup o;
        const JsonValue& shape = item.Get(SHAPE);
        const std::vector<std::string> shapes = {std::string(PLANE_SHAPE),
                                                 std::string(SPHERE_SHAPE), std::string(BOX_SHAPE)};
        const std::string& word = shape.GetString();
        if (word == PLANE_SHAPE) {
            item.CheckKeys(PLANE_KEYS);
            o.shape = Shape::PLANE;
            o.size = {DEFAULT_PLANE_SIZE, DEFAULT_PLANE_SIZE, 0.0f};
            if (const JsonValue* size = item.Find(SIZE)) {
                std::vector<float> wh = ReadPositives(*size, 2);
                o.size = {wh[0], wh[1], 0.0f};
            }
        } else if (word == BOX_SHAPE) {
            item.CheckKeys(BOX_KEYS);
            o.shape = Shape::BOX;
            o.size = {DEFAULT_BOX_SIZE, DEFAULT_BOX_SIZE, DEFAULT_BOX_SIZE};
            if (const JsonValue* size = item.Find(SIZE)) {
                std::vector<float> xyz = ReadPositives(*size, 3);
                o.size = {xyz[0], xyz[1], xyz[2]};
            }
        } else if (word == SPHERE_SHAPE) {
            item.CheckKeys(SPHERE_KEYS);
            o.shape = Shape::SPHERE;
            o.radius = DEFAULT_SPHERE_RADIUS;
            if (const JsonValue* radius = item.Find(RADIUS)) o.radius = ReadPositive(*radius);
        } else {
            shape.Fail("unknown shape " + InQuotes(word), OneOf(shapes));
        }
        o.transform = ReadTransform(item, word.c_str(), o.shape == Shape::SPHERE);
        if (std::string problem = o.Problem(); !problem.empty()) {
            const JsonValue* blamed = item.Find(SCALE);
            if (!blamed) blamed = item.Find(o.shape == Shape::SPHERE ? RADIUS : SIZE);
            (blamed ? *blamed : item).Fail(problem);
        }
        if (const JsonValue* material = item.Find(MATERIAL)) {
            if (Mtl* mtl = MaterialNamed(*material))
                for (int i = 0; i < scene.NumRoots(); ++i)
                    if (scene.RootTarget(i) == mtl) o.material = i;
        }
        return o;
    }

    const JsonValue& root;
    HostScene& scene;
    std::vector<std::string>* warnings;
    TimeValue time = 0;
    std::set<std::string> gizmoNames, mapNames, materialNames;
    // Looked up by name once per use; a scene may have many thousands.
    std::map<std::string, Texmap*> mapsByName;
    std::map<std::string, Mtl*> materialsByName;
};

} // namespace

std::unique_ptr<HostScene> BuildSceneFromJson(const JsonDocument& document,
                                              std::vector<std::string>* warnings) {
    auto scene = std::make_unique<HostScene>();
    SceneBuilder(document.Root(), *scene, warnings).Build();
    return scene;
}
