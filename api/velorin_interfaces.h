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
};

/// Interface id of IGizmoBlendMapEdit, answered by the blend map.
inline constexpr ULONG GIZMO_BLEND_MAP_EDIT_INTERFACE = 0x56424D31;
/// Interface id of IGizmoBlendMtlEdit, answered by the blend material.
inline constexpr ULONG GIZMO_BLEND_MTL_EDIT_INTERFACE = 0x56424D32;

/// Editing a blend map the way its panel does.
class IGizmoBlendMapEdit {
public:
    /// Adds `node` to the map's gizmos at time `t` through the panel's pick filter.
    virtual GizmoPickResult PickGizmo(INode* node, TimeValue t) = 0;

protected:
    ~IGizmoBlendMapEdit() = default;
};

/// Editing a blend material the way its panel and set-number dialog do.
class IGizmoBlendMtlEdit {
public:
    /// Adds `node` at time `t` to the gizmos of `slot` through the panel's pick filter.
    virtual GizmoPickResult PickGizmo(int slot, INode* node, TimeValue t) = 0;
    /// Sets the number of slots; FALSE, with nothing changed, outside the set-number
    /// dialog's range of 2 to 999.
    virtual BOOL SetSlotCount(int count) = 0;
    /// Names `slot` (null or "" removes the name); FALSE for a slot the material lacks.
    virtual BOOL NameSlot(int slot, const TCHAR* name) = 0;
    /// Switches `slot` on or off; FALSE for a slot the material lacks.
    virtual BOOL EnableSlot(int slot, BOOL enabled) = 0;

protected:
    ~IGizmoBlendMtlEdit() = default;
};
