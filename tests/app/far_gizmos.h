// Scenes made to have long gizmo lists: far-away gizmos added to every list leave every pixel
// and weight as it was, but make the lists long enough to be weighed through their grids.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The JSON scene with COUNT small spheres added far below everything it shows, each picked into
// every map and into every slot of every blend material.
inline std::string WithFarGizmos(const std::string& json, int count = 24) {
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(json);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("Far " + std::to_string(i));
        scene["gizmos"].push_back({{"name", names.back()},
                                   {"type", "VelSphere"},
                                   {"position", {float(40 * i), float(-30 * (i % 5)), -5000.0f}},
                                   {"params", {{"Start Radius", 3}, {"End Radius", 6}}}});
    }
    for (auto& map : scene["maps"])
        for (const std::string& name : names) map["gizmos"].push_back(name);
    for (auto& material : scene["materials"])
        if (material["type"] == "Velorin")
            for (auto& slot : material["slots"])
                for (const std::string& name : names) slot["gizmos"].push_back(name);
    return scene.dump();
}
