// The host's own small panel for the standard material, as the material editor shows it when a
// sub-material button opens one: the diffuse colour, the opacity and the self-illumination.
#pragma once

#include "host/shading/imtl_params.h"
#include "host/shading/param_dlg.h"

class StdMat;

/// The panel of `mtl` in the editor `imp`; the window layer registers this as the standard
/// material's panel maker when the host library loads. Edits are undoable and made at the
/// editor's time; the panel shows every change of the material made elsewhere.
ParamDlg* CreateStdMatDlg(StdMat* mtl, HWND hwMtlEdit, IMtlParams* imp);

/// The undo label of the panel's edits.
inline constexpr const TCHAR* STDMTL_UNDO_LABEL = "Parameter Change";
