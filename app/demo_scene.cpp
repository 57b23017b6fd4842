#include "app/demo_scene.h"

// The same scene as examples/demo.json, so that a user can start from what they saw.
const char* const DEMO_SCENE_JSON = R"json({
  "time": 0,
  "camera": {"position": [0, -230, 130], "target": [0, 10, 12], "up": [0, 0, 1], "fov": 40,
             "width": 640, "height": 480},
  "background": [0.05, 0.07, 0.1],
  "ambient light": [0.12, 0.12, 0.14],
  "lights": [{"position": [160, -180, 260], "color": [1, 0.95, 0.85], "multiplier": 1.0},
             {"position": [-220, -60, 140], "color": [0.6, 0.7, 1], "multiplier": 0.35}],
  "gizmos": [
    {"name": "Moss", "type": "VelSphere", "position": [-70, 30, 0],
     "params": {"Start Radius": 25, "End Radius": 75, "Noise Type": "Fractal", "Levels": 4,
                "Size": 18, "Threshold": "Scale", "Low": 0.1, "High": 1}},
    {"name": "Rust", "type": "VelBox", "position": [75, 45, 0],
     "params": {"Length": 50, "Width": 60, "Height": 60, "Falloff Radius": 30,
                "Noise Type": "Turbulence", "Levels": 3, "Size": 12,
                "Threshold": "Clamp", "Low": 0.35, "High": 0.9}},
    {"name": "Ring", "type": "VelSphere", "position": [0, 0, 32],
     "params": {"Start Radius": 14, "End Radius": 34, "Shell": true, "Bias": 0.55}},
    {"name": "Band", "type": "VelCyl", "position": [0, 0, 32], "rotation": [90, 0, 0],
     "params": {"Radius": 40, "Height": 6, "Falloff Radius": 6}}
  ],
  "maps": [
    {"name": "Stripes", "type": "VelorinMap", "base": [0.08, 0.22, 0.55], "gizmo": [0.95, 0.7, 0.2],
     "gizmos": ["Ring", "Band"]}
  ],
  "materials": [
    {"name": "Stone", "type": "Standard", "diffuse": [0.55, 0.53, 0.5], "specular": [0.2, 0.2, 0.2],
     "shininess": 0.2, "shininess strength": 0.3},
    {"name": "Moss Green", "type": "Standard", "diffuse": [0.2, 0.5, 0.12],
     "specular": [0, 0, 0], "shininess strength": 0},
    {"name": "Rust Red", "type": "Standard", "diffuse": [0.55, 0.2, 0.06],
     "specular": [0.3, 0.2, 0.1], "shininess": 0.1, "shininess strength": 0.2},
    {"name": "Ground", "type": "Velorin",
     "slots": [{"name": "Base", "material": "Stone"},
               {"name": "Moss", "material": "Moss Green", "gizmos": ["Moss"]},
               {"name": "Rust", "material": "Rust Red", "gizmos": ["Rust"]}]},
    {"name": "Painted", "type": "Standard", "diffuse map": "Stripes",
     "specular": [1, 1, 1], "shininess": 0.6, "shininess strength": 0.8}
  ],
  "objects": [
    {"shape": "plane", "position": [0, 0, 0], "size": [500, 500], "material": "Ground"},
    {"shape": "sphere", "position": [0, 0, 32], "radius": 30, "material": "Painted"},
    {"shape": "box", "position": [75, 45, 15], "rotation": [0, 0, 20], "size": [30, 30, 30],
     "material": "Ground"},
    {"shape": "sphere", "position": [-70, 30, 12], "radius": 12, "material": "Ground"}
  ]
})json";
