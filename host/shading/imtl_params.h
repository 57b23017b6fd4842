// The material editor's services to the panels it hosts: their rollup pages, the time it shows
// and the redraw of its sample after an edit.
#pragma once

#include "host/base/max_types.h"
#include "host/base/window_handles.h"
#include "host/library/plugin_api.h"
#include "host/scene/rollup_host.h"

class IMtlParams {
public:
    /// A page of the material editor's panel, as RollupHost::AddRollupPage makes it: the
    /// dialog gets WM_INITDIALOG inside this call. Null when the dialog cannot be made. The
    /// editor removes the pages of a panel after the panel's DeleteThis.
    virtual HWND AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc,
                               const TCHAR* title, LPARAM param = 0, DWORD flags = 0,
                               int category = ROLLUP_CAT_STANDARD) = 0;
    /// Removes a page this editor made; other handles are ignored.
    virtual void DeleteRollupPage(HWND hRollup) = 0;
    /// The animation time the material editor shows.
    virtual TimeValue GetTime() = 0;
    /// The edited material or map changed: redraw its sample.
    virtual void MtlChanged() = 0;

protected:
    ~IMtlParams() = default;
};
