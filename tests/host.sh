#!/usr/bin/env bash
# Builds the README's example program as a host would, against the headers and the libraries alone, and runs it
# without a library path: host.sh COMPILER FLAGS ROOT LIBS YDF-DEMO. FLAGS are the build's own, which a program
# must share with the libraries when they have sanitizers.
set -euo pipefail
compiler=$1 flags=$2 root=$3 libraries=$4 demo=$5
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
unset LD_LIBRARY_PATH

# The libraries shipped in a folder of their own, as the README's layout has them: each finds the others beside it.
mkdir -p build/release/lib
cp "$libraries"/lib*.so build/release/lib/
# The flags, and those that pkg-config gives, are several words each.
"$compiler" -std=c++20 -fPIC $flags -I "$root/include" -I "$root/platform/drawing" -I "$root/src/host" \
    -I "$root/platform/kernel" $(pkg-config --cflags Qt5Core) "$root/demo/HostExample.cpp" \
    "$root/demo/HostProgram.cpp" -L build/release/lib -lVDYDFIO -lRZKERNEL -lRZDRAWING $(pkg-config --libs Qt5Core) \
    -Wl,-rpath,'$ORIGIN/release/lib' -o build/upgrade
resolved=$(ldd build/upgrade | grep -E 'lib(VDYDFIO|RZ[A-Z]+)\.so')
[[ $(grep -c "=> $folder/build/release/lib/" <<<"$resolved") == 4 ]] || { echo "Found elsewhere: $resolved"; exit 1; }

"$demo" >/dev/null
output=$(build/upgrade build/demo/sample-9.ydf build/upgraded.ydf 2>&1)
[[ $output == "build/upgraded.ydf: written in version 14" ]] || { echo "upgrade gave: $output"; exit 1; }
[[ $("$demo" build/upgraded.ydf) == "build/upgraded.ydf: version 14, "* ]]
