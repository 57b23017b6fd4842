// The sub-map side of materials and maps: how many texture-map slots an object has, what
// each holds, what the slots are called and which kind of map they take.
#pragma once

#include "host/base/max_types.h"
#include "host/core/cstr.h"

class Texmap;

/// Kinds of map slot: a surface texture, or an environment looked up by direction.
inline constexpr int MAPSLOT_TEXTURE = 0;
inline constexpr int MAPSLOT_ENVIRON = 1;

class ISubMap {
public:
    virtual int NumSubTexmaps() { return 0; }
    /// The map in slot `i`, or null when the slot is empty or does not exist.
    virtual Texmap* GetSubTexmap(int) { return nullptr; }
    /// Puts `m` (which may be null) into slot `i`.
    virtual void SetSubTexmap(int, Texmap*) {}
    /// The slot's label, as the material editor shows it; empty for no such slot.
    virtual TSTR GetSubTexmapSlotName(int) { return TSTR(); }
    /// The slot's name in the track view: the slot name, followed by the name of the map in
    /// it when that has one ("Color 1: Map #2").
    virtual TSTR GetSubTexmapTVName(int i);
    /// The kind of map that slot `i` takes.
    virtual int MapSlotType(int) { return MAPSLOT_TEXTURE; }
    /// FALSE when slot `i` is switched off and its map takes no part.
    virtual BOOL SubTexmapOn(int) { return TRUE; }

protected:
    ~ISubMap() = default;
};

/// A slot's name in the track view: `slotName`, then ": " and `heldName` when what the slot
/// holds has a name. An unnamed one adds nothing: a dangling ": " would read as a lost name.
TSTR SlotTVName(const TSTR& slotName, const TSTR& heldName);
