// Scene files: a whole scene (its nodes, every object they reach, extra named roots and the
// application's own data) as one binary chunk file. The layout and the types both sides share.
#pragma once

#include "host/core/chunk_io.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class INode;
class ReferenceTarget;

// File layout, after the file header (SCENE_FILE_MAGIC, SCENE_FILE_VERSION). Integers are
// 32-bit little-endian; an object index counts OBJECT chunks from 0, -1 is "none".
//
//   CLASSES   CLASS*        super class, class id (two words), then the class name
//   OBJECTS   OBJECT*       OBJECT_CLASS: class index
//                           OBJECT_DATA:  the object's own chunks
//                           OBJECT_REFS:  reference count n, then n object indices
//   NODES                   count, then the object index of every scene node in order
//   ROOTS     ROOT*         object index, then the root's name
//   APP                     the application's bytes, opaque to the host
//   END                     empty, last: a file cut at a chunk boundary lacks it
//
// Readers skip chunks of other ids at every level.
inline constexpr std::string_view SCENE_FILE_MAGIC = "VSCN";
inline constexpr ULONG SCENE_FILE_VERSION = 1;

inline constexpr USHORT SCENE_CLASSES_CHUNK = 0x0010;
inline constexpr USHORT SCENE_CLASS_CHUNK = 0x0011;
inline constexpr USHORT SCENE_OBJECTS_CHUNK = 0x0020;
inline constexpr USHORT SCENE_OBJECT_CHUNK = 0x0021;
inline constexpr USHORT SCENE_OBJECT_CLASS_CHUNK = 0x0022;
inline constexpr USHORT SCENE_OBJECT_DATA_CHUNK = 0x0023;
inline constexpr USHORT SCENE_OBJECT_REFS_CHUNK = 0x0024;
inline constexpr USHORT SCENE_NODES_CHUNK = 0x0030;
inline constexpr USHORT SCENE_ROOTS_CHUNK = 0x0040;
inline constexpr USHORT SCENE_ROOT_CHUNK = 0x0041;
inline constexpr USHORT SCENE_APP_CHUNK = 0x0050;
inline constexpr USHORT SCENE_END_CHUNK = 0x00FF;

/// An object the caller keeps outside the scene's nodes (a material, a map), saved with the
/// scene and found again by its position among the roots.
struct SceneRoot {
    std::string name;
    /// May be null: saved as none, and read back as null.
    ReferenceTarget* target = nullptr;
};

/// What a scene file holds.
struct SceneContents {
    /// The scene's nodes, in order.
    std::vector<INode*> nodes;
    std::vector<SceneRoot> roots;
    /// The application's own data (camera, lights, ...), referring to roots by index.
    std::vector<unsigned char> appData;
};

/// What reading a scene file gave. The nodes are in the scene; the roots' targets belong to
/// the caller, which makes them references or frees them (DeleteThis).
struct LoadedScene {
    std::vector<INode*> nodes;
    /// One per saved root, in order; null where the root was none or of an unavailable class.
    std::vector<SceneRoot> roots;
    /// As the caller saved it; as outside input, it deserves the same distrust.
    std::vector<unsigned char> appData;
};

/// Why reading failed (message and byte offset in the file), and what was left out.
struct SceneLoadReport {
    std::string error;
    std::uint64_t offset = 0;
    /// One per class no loaded module provides, naming it and its id; loading went on.
    std::vector<std::string> warnings;
};

std::ostream& operator<<(std::ostream& os, const SceneLoadReport& report);

/// TRUE when `bytes` start like a scene file (any version), as opposed to a JSON scene; so
/// do the first bytes of the magic alone, a scene file cut short in its header.
BOOL IsSceneFile(std::span<const unsigned char> bytes);

/// Writes the data of one object the way the scene file stores it: the host's own classes
/// (parameter blocks, nodes) through the host's persistence, every other class through its
/// own Save.
IOResult SaveObjectData(ReferenceTarget* object, ISave* isave);
/// Reads what SaveObjectData wrote, through the same persistence.
IOResult LoadObjectData(ReferenceTarget* object, ILoad* iload);

/// `text` (a class or root name read from a file) fit for a message: control and non-ASCII
/// bytes escaped, and long names cut short.
std::string PrintableName(std::string_view text);
