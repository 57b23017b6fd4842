// The host's own panel for a map's output stage, as the material editor shows it below the
// map's page: output amount, RGB level, RGB offset and invert, bound to the stage's block.
#pragma once

#include "host/shading/imtl_params.h"
#include "host/shading/param_dlg.h"

class TextureOutput;

/// The panel of `texout` in the editor `imp`; the window layer registers this as the output
/// stage's panel maker when the host library loads. Values are shown and edits made at the
/// editor's time; each edit is one undo step and redraws the editor's sample. Null for a
/// missing stage or editor, or when the page cannot be made.
ParamDlg* CreateTexoutDlg(TextureOutput* texout, HWND hwMtlEdit, IMtlParams* imp);

/// The title of the panel's page.
inline constexpr const TCHAR* TEXOUT_TITLE = "Output";
