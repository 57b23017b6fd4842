// The host's standard bitmap texture: an image file projected onto a world plane, tiled,
// optionally mirrored, and looked up with bilinear filtering.
#pragma once

#include "host/core/class_desc.h"
#include "host/core/param_block.h"
#include "host/shading/bitmap_image.h"
#include "host/shading/texmap.h"

#include <memory>
#include <string>

/// Class id of the host's bitmap texture (super class TEXMAP_CLASS_ID).
inline constexpr Class_ID BITMAP_TEX_CLASS_ID{0x5D7A3C21, 0x00000003};
inline constexpr const TCHAR* BITMAP_TEX_CLASS_NAME = "Bitmap";

/// Parameters of the bitmap's block. The projection's U and V run along the plane's first and
/// second world axes; sizes and offsets are in world units.
enum BitmapParam {
    /// Float, default 0: where the image's centre lies along U.
    BMTEX_U_OFFSET,
    /// Float, default 0: where the image's centre lies along V.
    BMTEX_V_OFFSET,
    /// Float, default 100: the width of the area the tiles cover, along U.
    BMTEX_WIDTH,
    /// Float, default 100: the height of that area, along V.
    BMTEX_HEIGHT,
    /// Float, default 1: copies of the image across the width.
    BMTEX_U_TILING,
    /// Float, default 1: copies of the image across the height.
    BMTEX_V_TILING,
    /// Int, default 0: the plane, a BitmapPlane.
    BMTEX_PLANE,
    /// Int, default 0: 1 turns every other copy over along U.
    BMTEX_U_MIRROR,
    /// Int, default 0: 1 turns every other copy over along V.
    BMTEX_V_MIRROR,
    BMTEX_NUM_PARAMS
};

/// The world plane of the projection, with its U and V axes: XY seen from above, XZ from the
/// front, YZ from the right, each with the image upright.
enum BitmapPlane { BMTEX_PLANE_XY, BMTEX_PLANE_XZ, BMTEX_PLANE_YZ, BMTEX_NUM_PLANES };

/// References: the block.
inline constexpr int BMTEX_PBLOCK_REF = 0;

/// The bitmap's chunks in a scene file: the base data, and the image file's path as text.
inline constexpr USHORT BMTEX_BASE_CHUNK = 0x4000;
inline constexpr USHORT BMTEX_FILE_CHUNK = 0x4010;

/// The image is read when asked (ReloadBitmap), never while shading; Update caches the block's
/// values; EvalColor reads only those and the image, so that many render threads may evaluate
/// one bitmap while nobody updates, edits or reloads it. Clones share the image.
class BitmapTex : public Texmap {
public:
    /// A block with the defaults, no file and no image.
    BitmapTex();
    ~BitmapTex() override;
    BitmapTex(const BitmapTex&) = delete;
    BitmapTex& operator=(const BitmapTex&) = delete;

    Class_ID ClassID() override { return BITMAP_TEX_CLASS_ID; }
    void GetClassName(TSTR& s) override { s = BITMAP_TEX_CLASS_NAME; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    /// Only a parameter block of the bitmap's layout is taken, so that a damaged scene file
    /// cannot make the bitmap, or whoever reads its block, take one value for another.
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    /// A bitmap with its own copy of the block, the same file and the same image.
    RefTargetHandle Clone(RemapDir& remap) override;

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override;
    TSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override { return i == 0 ? 0 : -1; }

    void Update(TimeValue t, Interval& valid) override;
    /// A fresh block with the defaults; the file and image stay.
    void Reset() override;
    Interval Validity(TimeValue t) override;
    ULONG LocalRequirements(int) override { return MTLREQ_XYZ; }

    /// The image at the shading point's world position, as the projection places it; black
    /// while the bitmap has no image.
    AColor EvalColor(ShadeContext& sc) override;
    /// A flat image bends no normal.
    Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }

    /// The image file's path, as set or loaded; setting it reads nothing.
    const std::string& GetMapName() const { return mapName; }
    void SetMapName(const std::string& path) { mapName = path; }
    /// Reads the image file through the installed decoder. On failure the bitmap has no image
    /// and `error` says why.
    bool ReloadBitmap(std::string& error);
    /// TRUE once an image was read.
    bool HasImage() const { return image != nullptr; }

    /// The texture coordinates (in copies of the image) of a world point, as of the last
    /// Update.
    void WorldToTexture(const Point3& world, double& s, double& t) const;

    IParamBlock* GetParamBlock() { return pblock; }

    /// The host's own page for the bitmap, made by the maker the window layer registers; null
    /// without one.
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

    /// Chunk 0x4000 with the base data, chunk 0x4010 with the path.
    IOResult Save(ISave* isave) override;
    /// Reads what Save wrote (the image is not read); unknown chunks are skipped, a malformed
    /// chunk header or a failing base chunk is IO_ERROR.
    IOResult Load(ILoad* iload) override;

private:
    /// Values at their defaults, as a bitmap without a block projects.
    void DefaultValues();

    IParamBlock* pblock = nullptr;
    std::string mapName;
    std::shared_ptr<const BitmapImage> image;
    Interval ivalid;
    // Values as of the last Update.
    float uOffset = 0.0f, vOffset = 0.0f;
    float width = 100.0f, height = 100.0f;
    float uTiling = 1.0f, vTiling = 1.0f;
    int plane = BMTEX_PLANE_XY;
    bool uMirror = false, vMirror = false;
};

/// Makes the bitmap's panel. The window layer registers its maker when the host library loads,
/// as it does for the standard material's.
using BitmapDlgMaker = ParamDlg* (*)(BitmapTex* map, HWND hwMtlEdit, IMtlParams* imp);
void SetBitmapDlgMaker(BitmapDlgMaker maker);

/// The descriptor through which the host's class registry creates bitmaps.
ClassDesc* GetBitmapTexDesc();
