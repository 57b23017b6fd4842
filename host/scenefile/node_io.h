// The host's own persistence of scene nodes: name, transform tracks with their keys, selection,
// hidden state and wire colour. The node's object travels as its reference 0, like any other.
#pragma once

#include "host/core/chunk_io.h"

class INode;

/// The name's bytes, without a terminator.
inline constexpr USHORT NODE_NAME_CHUNK = 0x0001;
/// Position, rotation and scale tracks, each as SaveTrackValues writes a Point3 track.
inline constexpr USHORT NODE_POSITION_CHUNK = 0x0002;
inline constexpr USHORT NODE_ROTATION_CHUNK = 0x0003;
inline constexpr USHORT NODE_SCALE_CHUNK = 0x0004;
/// A 32-bit word of NODE_SELECTED and NODE_HIDDEN bits.
inline constexpr USHORT NODE_FLAGS_CHUNK = 0x0005;
/// The packed RGB wire colour.
inline constexpr USHORT NODE_WIRE_COLOR_CHUNK = 0x0006;

inline constexpr ULONG NODE_SELECTED = 0x1;
inline constexpr ULONG NODE_HIDDEN = 0x2;

/// Writes the node's own data into the open chunk.
IOResult SaveNode(INode* node, ISave* isave);
/// Reads what SaveNode wrote; chunks of other ids are skipped and a chunk left out keeps what
/// a new node has. IO_ERROR, with the node unchanged, for a name holding a terminator, a track
/// the node cannot hold, or a chunk of the wrong size.
IOResult LoadNode(INode* node, ILoad* iload);
