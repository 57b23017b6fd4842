// Rollup pages: what a panel (the command panel, the material editor) is asked to show, and the
// holder that turns the requests into windows. The window layer provides the holder.
#pragma once

#include "host/base/window_handles.h"
#include "host/core/cstr.h"
#include "host/library/plugin_api.h"

#include <memory>

/// Rollup page flag: the page starts rolled up.
inline constexpr DWORD APPENDROLL_CLOSED = 0x1;
/// Rollup category of ordinary pages.
inline constexpr int ROLLUP_CAT_STANDARD = 4000;

/// One page as it was asked for, and its window.
struct RollupPage {
    HINSTANCE instance = nullptr;
    int dlgTemplate = 0;
    DLGPROC proc = nullptr;
    TSTR title;
    LPARAM param = 0;
    DWORD flags = 0;
    int category = ROLLUP_CAT_STANDARD;
    HWND hwnd = nullptr;
    /// Rolled up now: only the title bar shows.
    bool closed = false;
};

/// The ordered pages of one panel.
class RollupHost {
public:
    virtual ~RollupHost() = default;
    /// A page of dialog `dlgTemplate` of `hInst` run by `dlgProc`: its window is made, sent
    /// WM_INITDIALOG with `param`, and returned; null when the dialog cannot be made. Pages are
    /// kept in category order (lower first), in the order added within a category.
    virtual HWND AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc,
                               const TCHAR* title, LPARAM param = 0, DWORD flags = 0,
                               int category = ROLLUP_CAT_STANDARD) = 0;
    /// Destroys the page `hRollup`; unknown handles are ignored.
    virtual void DeleteRollupPage(HWND hRollup) = 0;
    virtual int NumRollupPages() const = 0;
    /// Page `i` in panel order; null past the end.
    virtual const RollupPage* GetRollupPage(int i) const = 0;
    /// Rolls page `hRollup` up or down.
    virtual void SetPageClosed(HWND hRollup, bool closed) = 0;
};

/// Makes the rollup holders of new panels. The window layer registers its maker when the host
/// library loads; until then panels have no pages.
using RollupHostMaker = std::unique_ptr<RollupHost> (*)();
void SetRollupHostMaker(RollupHostMaker maker);
/// A new holder from the registered maker; null when none is registered.
std::unique_ptr<RollupHost> MakeRollupHost();
