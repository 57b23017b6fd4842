// The common part of materials, texture maps and output stages: name, G-buffer id, flags,
// validity and update, sub-maps, the editing panel, and the base data saved with each.
#pragma once

#include "host/core/chunk_io.h"
#include "host/core/reference_target.h"
#include "host/shading/isub_map.h"
#include "host/shading/param_dlg.h"

class IMtlParams;

/// Bits of what a material or map needs from the renderer at a shading point.
inline constexpr ULONG MTLREQ_UV = 0x1;
/// The shading point's position.
inline constexpr ULONG MTLREQ_XYZ = 0x40;

/// mtlFlags: the map is shown on surfaces in the viewports.
inline constexpr ULONG MTL_TEX_DISPLAY_ENABLED = 0x1;

/// Chunks of the base data inside whatever chunk the derived class opens for it.
inline constexpr USHORT MTLBASE_NAME_CHUNK = 0x1000;
inline constexpr USHORT MTLBASE_GBUFID_CHUNK = 0x1010;
inline constexpr USHORT MTLBASE_FLAGS_CHUNK = 0x1020;

class MtlBase : public ReferenceTarget, public ISubMap {
public:
    MtlBase() = default;
    /// Copies the base data (name, G-buffer id, flags, slot type); references stay as they are.
    MtlBase& operator=(const MtlBase& m);

    const TSTR& GetName() const { return name; }
    void SetName(const TSTR& s) { name = s; }
    /// The name with the class name in brackets, as the material editor lists it:
    /// "Map #1 (VelorinMap)".
    TSTR GetFullName();

    void SetMtlFlag(ULONG mask, BOOL on = TRUE);
    void ClearMtlFlag(ULONG mask) { SetMtlFlag(mask, FALSE); }
    BOOL TestMtlFlag(ULONG mask) const { return (mtlFlags & mask) != 0 ? TRUE : FALSE; }

    /// Brings what the object caches up to date for time `t` and narrows `valid` to the time
    /// over which that stays true. Called outside shading.
    virtual void Update(TimeValue t, Interval& valid) = 0;
    /// Back to the state of a new object.
    virtual void Reset() = 0;
    /// The interval around `t` over which the object does not change.
    virtual Interval Validity(TimeValue t) = 0;
    /// What this object itself needs from the renderer (MTLREQ_ bits).
    virtual ULONG LocalRequirements(int) { return 0; }
    /// What this object and every map below it need.
    virtual ULONG Requirements(int subMtlNum);
    /// The panel that edits this object in the material editor; null when it has none.
    virtual ParamDlg* CreateParamDlg(HWND, IMtlParams*) { return nullptr; }
    /// Stops this object and every map below it from showing in the viewports.
    virtual void DeactivateMapsInTree();

    /// Every sub-map slot takes the kind of map this object was made for.
    int MapSlotType(int) override { return defaultSlotType; }
    /// Records the kind of slot this object was made for (texture or environment).
    virtual void InitSlotType(int sType) { defaultSlotType = sType; }

    /// Writes the base data as chunks into the open chunk.
    IOResult Save(ISave* isave) override;
    /// Reads the base data that Save wrote from the open chunk; unknown chunks are skipped, a
    /// chunk too short for its value or a malformed chunk header is IO_ERROR.
    IOResult Load(ILoad* iload) override;

    /// The object's id in the renderer's G-buffer; 0 is none.
    ULONG gbufID = 0;

protected:
    TSTR name;
    ULONG mtlFlags = 0;
    int defaultSlotType = MAPSLOT_TEXTURE;
};
