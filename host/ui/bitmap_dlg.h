// The host's own panel for a bitmap texture, as the material editor shows it: the image file,
// the projection's offset, size and tiling, mirroring and plane, bound to the bitmap's block.
#pragma once

#include "host/shading/imtl_params.h"
#include "host/shading/param_dlg.h"

class BitmapTex;

/// The panel of `map` in the editor `imp`; the window layer registers this as the bitmap's
/// panel maker when the host library loads. Values are shown and edits made at the editor's
/// time; each edit is one undo step and redraws the editor's sample. Null for a missing map or
/// editor, or when the page cannot be made.
ParamDlg* CreateBitmapDlg(BitmapTex* map, HWND hwMtlEdit, IMtlParams* imp);

/// The title of the panel's page.
inline constexpr const TCHAR* BITMAP_TITLE = "Bitmap Parameters";
