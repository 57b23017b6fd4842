// What a test reads off a panel's rollup pages: a control by its id wherever it stands, and
// the pages' titles in order.
#pragma once

#include "host/scene/rollup_host.h"
#include "host/ui/window.h"

#include <string>
#include <vector>

/// Control `id` of the first page of `panel` that has one; null when none has.
inline HWND PageControl(const RollupHost& panel, int id) {
    for (int i = 0; i < panel.NumRollupPages(); ++i)
        if (HWND c = GetDlgItem(panel.GetRollupPage(i)->hwnd, id)) return c;
    return nullptr;
}

/// The titles of `panel`'s pages, in panel order.
inline std::vector<std::string> PageTitles(const RollupHost& panel) {
    std::vector<std::string> titles;
    for (int i = 0; i < panel.NumRollupPages(); ++i)
        titles.push_back(panel.GetRollupPage(i)->title.str());
    return titles;
}
