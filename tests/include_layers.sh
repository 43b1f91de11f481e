#!/usr/bin/env bash
# The layers, bottom to top: console, board, then solver, advice and exact side by side (none
# includes another), then dialogue. A file may include from its own layer and the layers
# below it, never from one above or beside it.
set -u
cd "$(dirname "$0")/.."
declare -A allowed=(
    [console]="console"
    [board]="board console"
    [solver]="solver board console"
    [advice]="advice board console"
    [exact]="exact board console"
    [dialogue]="dialogue solver advice exact board console"
)
failures=0
for layer in console board solver advice exact dialogue; do
    while IFS=: read -r file included; do
        if [[ " ${allowed[$layer]} " != *" $included "* ]]; then
            echo "FAIL: $file includes from $included/, not below $layer/"
            failures=$((failures + 1))
        fi
    done < <(grep -o '^#include "[a-z_]*/' "$layer"/*.cpp "$layer"/*.hpp |
        sed 's/#include "//; s#/$##')
done
if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "every include points to its own layer or one below"
