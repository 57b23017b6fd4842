// The state of an open panel as one JSON document: what `velorin panel --dump` prints and what a
// page showing the panel elsewhere reads after each action.
//
//   {"pages": [{"title": "VelSphere Parameters", "dialog": 101, "closed": false,
//               "controls": [{"id": 1001, "kind": "spinner", "text": "", "visible": true,
//                             "enabled": true, "value": 25, "rect": [54, 8, 7, 10]}, ...],
//               "size": [108, 96]}],
//    "pickMode": false}
#pragma once

#include "host/scene/rollup_host.h"
#include "host/ui/control_state.h"

#include <nlohmann/json.hpp>

// Keys keep the order they are listed in here.

/// One control: `id` (null for none), `kind`, `text`, `visible`, `enabled`, and by kind
/// `checked` (check, radio, custom button), `value` (spinner: a whole number for an integer
/// spinner), `color` ([r, g, b], 0-255; swatch), `lines` and `selected` (combo box), `range`
/// ([min, max]) and `pos` (scroll bar); then `rect`, [x, y, width, height] in dialog units
/// from the page's top left, where a page showing the panel elsewhere lays it out.
nlohmann::ordered_json DumpControl(const ControlState& control);

/// The pages of `panel` in panel order, each with its controls in template order and its
/// `size` ([width, height] in dialog units), and whether a pick mode is in force.
nlohmann::ordered_json DumpPanel(const RollupHost& panel);
