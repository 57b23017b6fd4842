#include "app/panel/panel_dump.h"

#include "app/base/shortest_float.h"
#include "host/scene/interface.h"
#include "host/ui/window.h"

#include <cmath>
#include <string>

nlohmann::ordered_json DumpControl(const ControlState& c) {
    nlohmann::ordered_json control = {
        {"id", c.id ? nlohmann::ordered_json(*c.id) : nlohmann::ordered_json(nullptr)},
        {"kind", ControlKindName(c.kind)},
        {"text", c.text},
        {"visible", c.visible},
        {"enabled", c.enabled},
    };
    switch (c.kind) {
    case ControlKind::Static:
        // How the text sits in its rectangle, as the panel's picture draws it.
        control["align"] = c.align == TextAlign::Right    ? "right"
                           : c.align == TextAlign::Centre ? "centre"
                                                          : "left";
        control["sunken"] = c.sunken;
        break;
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::CustButton:
        control["checked"] = c.checked;
        break;
    case ControlKind::Spinner: {
        auto number = [&](float v) {
            return c.integer ? nlohmann::ordered_json(static_cast<long long>(std::lround(v)))
                             : nlohmann::ordered_json(Shortest(v));
        };
        control["value"] = number(c.value);
        // What a page needs to drag it as the host's spinner drags: its limits, whether it
        // counts in whole numbers, and the edit that shows its value.
        control["range"] = {number(c.minValue), number(c.maxValue)};
        control["integer"] = c.integer;
        control["edit"] = c.editId ? nlohmann::ordered_json(*c.editId) : nlohmann::ordered_json();
        break;
    }
    case ControlKind::Swatch:
        control["color"] = {GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)};
        break;
    case ControlKind::Combo:
        control["lines"] = c.lines;
        control["selected"] = c.selected;
        break;
    case ControlKind::ScrollBar:
        control["range"] = {c.rangeMin, c.rangeMax};
        control["pos"] = c.pos;
        break;
    default:
        break;
    }
    control["rect"] = {c.rect.x, c.rect.y, c.rect.cx, c.rect.cy};
    return control;
}

nlohmann::ordered_json DumpPanel(const RollupHost& panel) {
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (int i = 0; i < panel.NumRollupPages(); ++i) {
        const RollupPage* page = panel.GetRollupPage(i);
        nlohmann::ordered_json controls = nlohmann::ordered_json::array();
        for (const ControlState& c : GetDialogControlStates(page->hwnd))
            controls.push_back(DumpControl(c));
        RECT r{};
        GetWindowRect(page->hwnd, &r);
        pages.push_back({{"title", page->title.str()},
                         {"dialog", page->dlgTemplate},
                         {"closed", page->closed},
                         {"controls", std::move(controls)},
                         {"size", {r.right - r.left, r.bottom - r.top}}});
    }
    return {{"pages", std::move(pages)},
            {"pickMode", GetCOREInterface()->GetCurPickMode() != nullptr}};
}
