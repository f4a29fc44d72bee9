#!/usr/bin/env bash
# Builds the README's example as a host would, against the headers and the libraries alone: host.sh COMPILER ROOT LIBS
set -euo pipefail
compiler=$1 root=$2 libraries=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# A shared object that leaves no symbol unresolved: all that the example calls is in the two libraries.
"$compiler" -std=c++20 -fPIC -shared -Wl,--no-undefined -I "$root/include" -I "$root/platform/drawing" \
    "$root/demo/HostExample.cpp" -L "$libraries" -lVDYDFIO -lRZDRAWING -o "$folder/libhost.so"
nm -D --undefined-only "$folder/libhost.so" | grep -q YDFIO_READYDFFILE
