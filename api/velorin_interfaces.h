// The interfaces the blend map and the blend material publish through GetInterface, so that a
// host program can pick gizmos and edit slots without linking the module or opening a panel.
#pragma once

#include "host/base/max_types.h"

class INode;

/// What offering a node as a gizmo gave.
enum GizmoPickResult {
    /// The node was added.
    GIZMO_PICK_ACCEPTED = 0,
    /// The node is null or holds no gizmo; nothing changed.
    GIZMO_PICK_NOT_A_GIZMO = 1,
    /// The map (or the material's slot) already holds the node; nothing changed.
    GIZMO_PICK_ALREADY_PICKED = 2,
    /// The request itself is wrong (no such slot, or the reference was refused); nothing
    /// changed.
    GIZMO_PICK_REFUSED = 3,
    /// The map holds MAX_GIZMO_SLOTS gizmo slots, all taken, the most a scene file keeps;
    /// nothing changed.
    GIZMO_PICK_FULL = 4,
};

/// Most gizmo slots a blend map may have: its scene-file reader refuses more as damage, so a
/// map never makes more, and every map saved loads again.
inline constexpr int MAX_GIZMO_SLOTS = 65536;

/// How many slots a blend material may have: the range of its set-number dialog.
inline constexpr int MIN_BLEND_SLOTS = 2;
inline constexpr int MAX_BLEND_SLOTS = 999;

/// The most reference levels that a blend map or material brings below itself in a scene
/// file: a picked gizmo's node, its object and the object's block (a map's own output stage
/// and its block are two). A program nesting maps and materials keeps this much of the
/// host's reference depth free below the innermost one.
inline constexpr int MAX_LEVELS_BELOW_BLEND = 3;

/// Interface id of IGizmoBlendMapEdit, answered by the blend map.
inline constexpr ULONG GIZMO_BLEND_MAP_EDIT_INTERFACE = 0x56424D31;
/// Interface id of IGizmoBlendMtlEdit, answered by the blend material.
inline constexpr ULONG GIZMO_BLEND_MTL_EDIT_INTERFACE = 0x56424D32;

/// Editing a blend map the way its panel does.
class IGizmoBlendMapEdit {
public:
    /// Adds `node` to the map's gizmos at time `t` through the panel's pick filter.
    virtual GizmoPickResult PickGizmo(INode* node, TimeValue t) = 0;
    /// How many gizmos the map holds.
    virtual int NumPickedGizmos() const = 0;
    /// The `k`-th gizmo the map holds, in the order its panel lists them; null past the end.
    virtual INode* GetPickedGizmo(int k) const = 0;

protected:
    ~IGizmoBlendMapEdit() = default;
};

/// Editing a blend material the way its panel and set-number dialog do.
class IGizmoBlendMtlEdit {
public:
    /// Adds `node` at time `t` to the gizmos of `slot` through the panel's pick filter.
    virtual GizmoPickResult PickGizmo(int slot, INode* node, TimeValue t) = 0;
    /// Sets the number of slots; FALSE, with nothing changed, outside MIN_BLEND_SLOTS to
    /// MAX_BLEND_SLOTS.
    virtual BOOL SetSlotCount(int count) = 0;
    /// Names `slot` (null or "" removes the name); FALSE for a slot the material lacks.
    virtual BOOL NameSlot(int slot, const TCHAR* name) = 0;
    /// Switches `slot` on or off; FALSE for a slot the material lacks.
    virtual BOOL EnableSlot(int slot, BOOL enabled) = 0;
    /// The name of `slot`; null for an unnamed slot or one the material lacks.
    virtual const TCHAR* GetSlotName(int slot) const = 0;
    /// FALSE for a disabled slot or one the material lacks.
    virtual BOOL SlotEnabled(int slot) const = 0;
    /// How many gizmos `slot` holds; 0 for a slot the material lacks.
    virtual int NumSlotGizmos(int slot) const = 0;
    /// The `n`-th gizmo of `slot`, in the order its panel lists them; null past the end.
    virtual INode* GetSlotGizmo(int slot, int n) const = 0;

protected:
    ~IGizmoBlendMtlEdit() = default;
};
