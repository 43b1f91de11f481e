#!/usr/bin/env bash
# The four layers, bottom to top: console, board, solver, dialogue. A file may include from its
# own layer and the layers below it, never from one above.
set -u
cd "$(dirname "$0")/.."
layers=(console board solver dialogue)
failures=0
for ((i = 0; i < ${#layers[@]}; i++)); do
    layer=${layers[i]}
    allowed=" ${layers[*]:0:i+1} "
    while IFS=: read -r file included; do
        if [[ "$allowed" != *" $included "* ]]; then
            echo "FAIL: $file includes from $included/, a layer above $layer/"
            failures=$((failures + 1))
        fi
    done < <(grep -o '^#include "[a-z_]*/' "$layer"/*.cpp "$layer"/*.hpp |
        sed 's/#include "//; s#/$##')
done
if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "every include points to its own layer or one below"
