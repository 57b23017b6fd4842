// The keys and words of a JSON scene, listed once: the reader checks a scene against these
// tables and the writer writes from them, so that what one takes the other gives.
#pragma once

#include <array>
#include <string_view>

namespace json_scene {

// Keys, by the object that holds them. Several objects share a word ("name", "position").
inline constexpr std::string_view TIME = "time";
inline constexpr std::string_view CAMERA = "camera";
inline constexpr std::string_view BACKGROUND = "background";
inline constexpr std::string_view AMBIENT_LIGHT = "ambient light";
inline constexpr std::string_view LIGHTS = "lights";
inline constexpr std::string_view GIZMOS = "gizmos";
inline constexpr std::string_view MAPS = "maps";
inline constexpr std::string_view MATERIALS = "materials";
inline constexpr std::string_view OBJECTS = "objects";

inline constexpr std::string_view POSITION = "position";
inline constexpr std::string_view TARGET = "target";
inline constexpr std::string_view UP = "up";
inline constexpr std::string_view FOV = "fov";
inline constexpr std::string_view WIDTH = "width";
inline constexpr std::string_view HEIGHT = "height";

inline constexpr std::string_view COLOR = "color";
inline constexpr std::string_view MULTIPLIER = "multiplier";

inline constexpr std::string_view NAME = "name";
inline constexpr std::string_view TYPE = "type";
inline constexpr std::string_view ROTATION = "rotation";
inline constexpr std::string_view SCALE = "scale";
inline constexpr std::string_view SELECTED = "selected";
inline constexpr std::string_view PARAMS = "params";

inline constexpr std::string_view BASE = "base";
inline constexpr std::string_view GIZMO = "gizmo";
inline constexpr std::string_view BASE_MAP = "base map";
inline constexpr std::string_view GIZMO_MAP = "gizmo map";

inline constexpr std::string_view DIFFUSE = "diffuse";
inline constexpr std::string_view AMBIENT = "ambient";
inline constexpr std::string_view SPECULAR = "specular";
inline constexpr std::string_view SHININESS = "shininess";
inline constexpr std::string_view SHININESS_STRENGTH = "shininess strength";
inline constexpr std::string_view OPACITY = "opacity";
inline constexpr std::string_view SELF_ILLUMINATION = "self illumination";
inline constexpr std::string_view DIFFUSE_MAP = "diffuse map";

inline constexpr std::string_view IMAGE_FILE = "file";
inline constexpr std::string_view PROJECTION_PLANE = "plane";
inline constexpr std::string_view OFFSET = "offset";
inline constexpr std::string_view TILING = "tiling";
inline constexpr std::string_view MIRROR = "mirror";

inline constexpr std::string_view SLOTS = "slots";
inline constexpr std::string_view MATERIAL = "material";
inline constexpr std::string_view ENABLED = "enabled";

inline constexpr std::string_view SHAPE = "shape";
inline constexpr std::string_view SIZE = "size";
inline constexpr std::string_view RADIUS = "radius";

// Every key each object may hold, in the order the writer writes them.
inline constexpr std::array SCENE_KEYS = {TIME,   CAMERA, BACKGROUND, AMBIENT_LIGHT, LIGHTS,
                                          GIZMOS, MAPS,   MATERIALS,  OBJECTS};
inline constexpr std::array CAMERA_KEYS = {POSITION, TARGET, UP, FOV, WIDTH, HEIGHT};
inline constexpr std::array LIGHT_KEYS = {POSITION, COLOR, MULTIPLIER};
/// A gizmo's params are keyed by what the gizmo says of its parameters (IVelorinParams).
inline constexpr std::array GIZMO_KEYS = {NAME, TYPE, POSITION, ROTATION, SCALE, SELECTED, PARAMS};
inline constexpr std::array MAP_KEYS = {NAME, TYPE, BASE, GIZMO, BASE_MAP, GIZMO_MAP, GIZMOS};
inline constexpr std::array BITMAP_KEYS = {NAME,   TYPE, IMAGE_FILE, PROJECTION_PLANE,
                                           OFFSET, SIZE, TILING,     MIRROR};
inline constexpr std::array STANDARD_KEYS = {NAME,
                                             TYPE,
                                             DIFFUSE,
                                             AMBIENT,
                                             SPECULAR,
                                             SHININESS,
                                             SHININESS_STRENGTH,
                                             OPACITY,
                                             SELF_ILLUMINATION,
                                             DIFFUSE_MAP};
inline constexpr std::array BLEND_KEYS = {NAME, TYPE, SLOTS};
inline constexpr std::array SLOT_KEYS = {NAME, MATERIAL, ENABLED, GIZMOS};
/// A plane's or a box's keys; a sphere has a radius, no rotation and one scale.
inline constexpr std::array PLANE_KEYS = {SHAPE, POSITION, ROTATION, SCALE, SIZE, MATERIAL};
inline constexpr std::array BOX_KEYS = PLANE_KEYS;
inline constexpr std::array SPHERE_KEYS = {SHAPE, POSITION, SCALE, RADIUS, MATERIAL};

/// A bitmap's planes, in the order of the host's BitmapPlane.
inline constexpr std::array<std::string_view, 3> PROJECTION_PLANES = {"XY", "XZ", "YZ"};

inline constexpr std::string_view PLANE_SHAPE = "plane";
inline constexpr std::string_view SPHERE_SHAPE = "sphere";
inline constexpr std::string_view BOX_SHAPE = "box";

} // namespace json_scene
