#!/usr/bin/env bash
# An installed tree runs wherever it is put: installed into one prefix, moved to another folder
# and run from a third, velorin finds its host library and its module inside the moved tree.
# usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$cmake" --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
program="$work/moved/bin/velorin"

for file in "$program" "$work/moved/bin/Velorin.dlt"; do
    runpath="$(readelf -d "$file" | grep -E 'R(UN)?PATH' || true)"
    if [[ "$runpath" != *'$ORIGIN'* || "$runpath" == *"$build"* ]]; then
        echo "FAIL: $file has run path '$runpath', expected one relative to \$ORIGIN"
        exit 1
    fi
done

classes="$(env -u VELORIN_MODULE -u LD_LIBRARY_PATH "$program" classes)"
if ! grep -qxF "Module:  $work/moved/bin/Velorin.dlt" <<<"$classes"; then
    echo "FAIL: the moved program did not load the moved module:"
    echo "$classes"
    exit 1
fi
env -u VELORIN_MODULE -u LD_LIBRARY_PATH "$program" render --width 16 --height 12 -q -o out.png
if [ ! -s out.png ]; then
    echo "FAIL: the moved program wrote no image"
    exit 1
fi
echo "ok: installed, moved and run from another folder"
