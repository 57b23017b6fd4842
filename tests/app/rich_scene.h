// A scene with every kind of object the program reads, writes and saves, for the tests of the
// scene's round trips through scene files and JSON.
#pragma once

// Every kind of object the program saves: three gizmo kinds with animation, a shell and
// noise, a map with a sub-map, standard materials, a blend material with a named, a disabled
// and an empty slot, and render objects of every shape; a keyed camera, light and objects.
inline constexpr const char* RICH_SCENE = R"({
  "time": 80,
  "camera": {"position": [30, -150, 90], "target": [[0, [0, 0, 10]], [160, [10, 0, 5]]],
             "fov": 50, "width": 48, "height": 36},
  "background": [0.1, 0.2, 0.3],
  "ambient light": [0.05, 0.05, 0.05],
  "lights": [{"position": [50, -80, 120], "color": [1, 0.9, 0.8], "multiplier": 1.2},
             {"position": [[0, [-60, 20, 40]], [160, [60, 20, 40]]], "multiplier": 0.3}],
  "gizmos": [
    {"name": "Ball", "type": "VelSphere", "position": [0, 0, 10], "scale": 1.5,
     "params": {"Start Radius": 8, "End Radius": [[0, 20], [160, 40]], "Noise Type": "Fractal",
                "Levels": 2.5, "Size": 6, "Threshold": "Scale", "Low": 0.2}},
    {"name": "Crate", "type": "VelBox", "position": [40, 10, 0], "rotation": [0, 0, 30],
     "params": {"Length": 20, "Width": 30, "Height": 10, "Falloff Radius": 8, "Shell": true,
                "Bias": 0.25}},
    {"name": "Pipe", "type": "VelCyl", "position": [-30, 0, 0], "rotation": [90, 0, 0],
     "scale": [1, 2, 1],
     "params": {"Radius": 6, "Height": 60, "Falloff Radius": 5, "Noise Type": "Turbulence",
                "Noise Space": "Gizmo", "Intensity": 70}}
  ],
  "maps": [
    {"name": "Inner", "type": "VelorinMap", "base": [0.1, 0.5, 0.9], "gizmo": [1, 1, 0],
     "gizmos": ["Pipe"]},
    {"name": "Field", "type": "VelorinMap", "base": [0.2, 0, 0], "gizmo map": "Inner",
     "gizmos": ["Ball", "Crate"]}
  ],
  "materials": [
    {"name": "Red", "type": "Standard", "diffuse": [0.8, 0.1, 0.1], "shininess": 0.4},
    {"name": "Mapped", "type": "Standard", "diffuse map": "Field", "opacity": 0.8},
    {"name": "Blend", "type": "Velorin",
     "slots": [{"name": "Floor", "material": "Red"},
               {"material": "Mapped", "gizmos": ["Ball", "Pipe"]},
               {"name": "Off", "material": "Red", "enabled": false, "gizmos": ["Crate"]},
               {"material": null, "gizmos": ["Crate"]}]}
  ],
  "objects": [
    {"shape": "plane", "size": [200, 200], "rotation": [5, 0, 0], "material": "Blend"},
    {"shape": "sphere", "position": [0, 0, 12], "radius": 12, "material": "Mapped"},
    {"shape": "box", "position": [40, 10, 6], "rotation": [[0, [0, 0, 30]], [160, [0, 0, 75]]],
     "scale": [1, 1.5, 1], "size": [12, 12, 12], "material": "Blend"},
    {"shape": "sphere", "position": [-30, 20, 8], "scale": [[0, 1], [160, 1.5]], "radius": 6}
  ]
})";
