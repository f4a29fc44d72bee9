#!/usr/bin/env bash
# The library as a host meets it, and the demo's command line: demo.sh YDF-DEMO LIBRARY
set -euo pipefail
demo=$1 library=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

# expect EXIT-CODE TEXT ARGUMENT...
expect() {
    local code=0 output
    output=$("$demo" "${@:3}" 2>&1) || code=$?
    [[ $code == "$1" && $output == *"$2"* ]] || { echo "ydf-demo ${*:3} gave $code: $output"; exit 1; }
}

diff <(nm -D --defined-only --format=just-symbols "$library") <(printf 'YDFIO_READYDFFILE\nYDFIO_WRITEYDFFILE\n')
expect 0 "Each file gave back all"
expect 0 "copy.yrd: written in version 9" build/demo/sample-14.ydf copy.yrd 9
expect 0 "copy.yrd: version 9" copy.yrd
expect 1 "Cannot read file." missing.ydf
expect 1 "Error writing file:missing/out.ydf!" copy.yrd missing/out.ydf 14
expect 2 "usage:" copy.yrd out.ydf
expect 2 "usage:" copy.yrd out.ydf newest
for version in 0 10 12 15 -14; do expect 2 "usage:" copy.yrd out.ydf "$version"; done
[[ ! -e out.ydf ]] || { echo "ydf-demo wrote a file of a version that it refused"; exit 1; }
