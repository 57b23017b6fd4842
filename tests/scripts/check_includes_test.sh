#!/usr/bin/env bash
# The folder-stack check on small planted trees: each case is one file with one include, and
# whether the check must accept it.
set -uo pipefail
check="$1"
cases=(
    "accept gizmos/a.cpp influence/gizmo_weight.h"
    "accept app/render/a.cpp app/scene/json_scene.h"
    "accept app/scene/a.cpp api/class_ids.h"
    "accept host/ui/a.cpp host/base/max_types.h"
    "refuse influence/a.cpp gizmos/gizmo_object.h"
    "refuse influence/a.cpp host/core/param_block.h"
    "refuse map/a.cpp material/gizmo_blend_mtl.h"
    "refuse app/scene/a.cpp gizmos/gizmo_object.h"
    "refuse app/scene/a.cpp app/render/renderer.h"
    "refuse host/core/a.cpp host/ui/controls_init.h"
    "refuse host/shading/a.cpp host/scenefile/scene_reader.h"
    "refuse newfolder/a.cpp host/base/max_types.h"
)
failures=0
for entry in "${cases[@]}"; do
    read -r expect file include <<<"$entry"
    tree="$(mktemp -d)"
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include "%s"\n' "$include" >"$tree/$file"
    if "$check" "$tree" >/dev/null 2>&1; then got=accept; else got=refuse; fi
    rm -rf "$tree"
    if [ "$got" != "$expect" ]; then
        echo "FAIL: $file including $include: expected $expect, got $got"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "all ${#cases[@]} cases as expected"
exit "$failures"
