#include "host/ui/rollup_panel.h"

#include "host/ui/dialog.h"

#include <algorithm>

namespace {

void RegisterPanelClass() {
    if (!IsClassRegistered(ROLLUP_PANEL_CLASS)) RegisterClass({ROLLUP_PANEL_CLASS, DefWindowProc});
}

// The command panel of every new core interface is one of these.
[[maybe_unused]] const bool commandPanelMakerRegistered = [] {
    SetRollupHostMaker(
        []() -> std::unique_ptr<RollupHost> { return std::make_unique<RollupPanel>(); });
    return true;
}();

} // namespace

RollupPanel::RollupPanel() {
    RegisterPanelClass();
    hwnd_ = CreateWindowEx(0, ROLLUP_PANEL_CLASS, "", WS_VISIBLE, 0, 0, 0, 0, nullptr, 0, nullptr);
}

RollupPanel::~RollupPanel() {
    while (!pages_.empty()) DeleteRollupPage(pages_.back().hwnd);
    DestroyWindow(hwnd_);
}

HWND RollupPanel::AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc,
                                const TCHAR* title, LPARAM param, DWORD flags, int category) {
    DialogTemplate dialog;
    if (!LoadDialogTemplate(hInst, dlgTemplate, dialog)) return nullptr;
    // A page lives inside the panel whatever its template says.
    dialog.style = (dialog.style & ~WS_POPUP) | WS_CHILD | WS_VISIBLE;
    HWND page = CreateDialogIndirectParam(hInst, dialog, hwnd_, dlgProc, param);
    if (!page) return nullptr;
    RollupPage record;
    record.instance = hInst;
    record.dlgTemplate = dlgTemplate;
    record.proc = dlgProc;
    record.title = title;
    record.param = param;
    record.flags = flags;
    record.category = category;
    record.hwnd = page;
    record.closed = (flags & APPENDROLL_CLOSED) != 0;
    auto at = std::find_if(pages_.begin(), pages_.end(),
                           [category](const RollupPage& p) { return p.category > category; });
    pages_.insert(at, record);
    Layout();
    return page;
}

void RollupPanel::DeleteRollupPage(HWND hRollup) {
    auto it = std::find_if(pages_.begin(), pages_.end(),
                           [hRollup](const RollupPage& p) { return p.hwnd == hRollup; });
    if (it == pages_.end()) return;
    pages_.erase(it);
    DestroyWindow(hRollup);
    Layout();
}

int RollupPanel::NumRollupPages() const {
    return static_cast<int>(pages_.size());
}

const RollupPage* RollupPanel::GetRollupPage(int i) const {
    return i >= 0 && i < NumRollupPages() ? &pages_[static_cast<std::size_t>(i)] : nullptr;
}

void RollupPanel::SetPageClosed(HWND hRollup, bool closed) {
    for (RollupPage& page : pages_)
        if (page.hwnd == hRollup) page.closed = closed;
    Layout();
}

const RollupPage* RollupPanel::FindPage(HWND hRollup) const {
    for (const RollupPage& page : pages_)
        if (page.hwnd == hRollup) return &page;
    return nullptr;
}

void RollupPanel::Layout() {
    int y = 0, width = 0;
    for (const RollupPage& page : pages_) {
        RECT r;
        if (!GetWindowRect(page.hwnd, &r)) continue;
        int w = r.right - r.left, h = r.bottom - r.top;
        y += TITLE_BAR_HEIGHT;
        MoveWindow(page.hwnd, 0, y, w, h, FALSE);
        if (!page.closed) y += h;
        width = std::max(width, w);
    }
    MoveWindow(hwnd_, 0, 0, width, y, FALSE);
}
