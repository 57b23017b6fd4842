// Reading `velorin panel --dump` back: a control found by its id, and the expected field of a
// control as a table row.
#pragma once

#include <nlohmann/json.hpp>

/// One field of one control as the dump shows it.
struct Shown {
    int id;
    const char* field;
    nlohmann::json value;
};

/// The control `id` of the first page of `dump` that has one; null when none has.
inline nlohmann::json DumpControl(const nlohmann::json& dump, int id) {
    for (const nlohmann::json& page : dump["pages"])
        for (const nlohmann::json& control : page["controls"])
            if (control["id"] == id) return control;
    return nullptr;
}
