#include "app/commands/demo_scene.h"

// examples/demo.json, made into a string literal by the build.
const char* const DEMO_SCENE_JSON =
#include "app/commands/demo_scene_json.inc"
    ;
