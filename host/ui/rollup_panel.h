// A panel of rollup pages as the window layer builds it: a window holding, in order, one child
// dialog per page with its title and rolled-up state. The command panel and the material
// editor each hold one.
#pragma once

#include "host/scene/rollup_host.h"
#include "host/ui/window.h"

#include <vector>

/// Class name of the window that holds the pages.
inline constexpr const TCHAR* ROLLUP_PANEL_CLASS = "RollupPanel";

class RollupPanel : public RollupHost {
public:
    RollupPanel();
    /// Destroys the pages that are left, last first.
    ~RollupPanel() override;
    RollupPanel(const RollupPanel&) = delete;
    RollupPanel& operator=(const RollupPanel&) = delete;

    HWND AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc, const TCHAR* title,
                       LPARAM param = 0, DWORD flags = 0,
                       int category = ROLLUP_CAT_STANDARD) override;
    void DeleteRollupPage(HWND hRollup) override;
    int NumRollupPages() const override;
    const RollupPage* GetRollupPage(int i) const override;
    void SetPageClosed(HWND hRollup, bool closed) override;

    /// The window the pages are children of.
    HWND GetHWnd() const { return hwnd_; }
    /// Page whose window is `hRollup`; null for any other window.
    const RollupPage* FindPage(HWND hRollup) const;

    /// Height of each page's title bar in dialog units; pages are stacked below one another,
    /// each under its title bar, a rolled-up page as its bar only.
    static constexpr int TITLE_BAR_HEIGHT = 10;

private:
    void Layout();

    HWND hwnd_ = nullptr;
    std::vector<RollupPage> pages_;
};
