#include "app/demo_scene.h"

// The same scene as examples/demo.json, so that a user can start from what they saw.
const char* const DEMO_SCENE_JSON = R"json({
  "time": 0,
  "camera": {"position": [0, -230, 120], "target": [0, 10, 14], "up": [0, 0, 1], "fov": 40,
             "width": 640, "height": 480},
  "background": [0.02, 0.03, 0.05],
  "ambient light": [0.06, 0.06, 0.07],
  "lights": [{"position": [160, -180, 260], "color": [1, 0.92, 0.8], "multiplier": 1.0},
             {"position": [-220, -60, 140], "color": [0.55, 0.65, 1], "multiplier": 0.3}],
  "gizmos": [
    {"name": "Moss", "type": "VelSphere", "position": [-80, 30, 0],
     "params": {"Start Radius": 25, "End Radius": 80, "Noise Type": "Turbulence", "Levels": 5,
                "Size": 22}},
    {"name": "Moss Patch", "type": "VelSphere", "position": [-55, 5, 0],
     "params": {"Start Radius": 15, "End Radius": 55, "Noise Type": "Turbulence", "Levels": 5,
                "Size": 9, "Noise Space": "Gizmo"}},
    {"name": "Rust", "type": "VelBox", "position": [80, 40, 0], "rotation": [0, 0, 20],
     "params": {"Length": 40, "Width": 40, "Height": 70, "Falloff Radius": 35,
                "Noise Type": "Regular", "Size": 7, "Threshold": "Scale", "Low": 0.35,
                "High": 1}},
    {"name": "Band", "type": "VelCyl", "position": [0, 0, 32],
     "params": {"Radius": 45, "Height": 8, "Falloff Radius": 7}},
    {"name": "Halo", "type": "VelSphere", "position": [-12, -24, 46],
     "params": {"Start Radius": 4, "End Radius": 15, "Shell": true, "Bias": 0.5}}
  ],
  "maps": [
    {"name": "Stripes", "type": "VelorinMap", "base": [0.03, 0.09, 0.35], "gizmo": [0.9, 0.55, 0.08],
     "gizmos": ["Band", "Halo"]}
  ],
  "materials": [
    {"name": "Stone", "type": "Standard", "diffuse": [0.22, 0.21, 0.2], "specular": [0.1, 0.1, 0.1],
     "shininess": 0.2, "shininess strength": 0.2},
    {"name": "Moss Green", "type": "Standard", "diffuse": [0.07, 0.34, 0.04],
     "shininess strength": 0},
    {"name": "Rust Red", "type": "Standard", "diffuse": [0.4, 0.09, 0.02],
     "specular": [0.3, 0.15, 0.05], "shininess": 0.1, "shininess strength": 0.2},
    {"name": "Ground", "type": "Velorin",
     "slots": [{"name": "Base", "material": "Stone"},
               {"name": "Moss", "material": "Moss Green", "gizmos": ["Moss", "Moss Patch"]},
               {"name": "Rust", "material": "Rust Red", "gizmos": ["Rust"]}]},
    {"name": "Painted", "type": "Standard", "diffuse map": "Stripes",
     "specular": [1, 1, 1], "shininess": 0.7, "shininess strength": 0.7}
  ],
  "objects": [
    {"shape": "plane", "position": [0, 0, 0], "size": [600, 600], "material": "Ground"},
    {"shape": "sphere", "position": [0, 0, 32], "radius": 30, "material": "Painted"},
    {"shape": "box", "position": [80, 40, 15], "rotation": [0, 0, 20], "size": [30, 30, 30],
     "material": "Ground"},
    {"shape": "sphere", "position": [-80, 30, 14], "radius": 14, "material": "Ground"}
  ]
})json";
