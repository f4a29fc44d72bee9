# Shared by the scripts: goes to the project's root, installs what is missing, and builds a preset.
set -euo pipefail
caller_dir=$PWD
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

# need PACKAGE...: installs the Debian packages that are not there yet. Elsewhere it only says what they are.
need() {
    local missing=() sudo=() package
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian: if the build fails, install your system's counterparts of: $*" >&2
        return
    fi
    for package; do
        [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET]: all that it prints goes to stderr, which leaves stdout to the program that follows.
build() {
    need g++ cmake ninja-build qtbase5-dev libgtest-dev libgmock-dev libbenchmark-dev
    [[ -f build/$1/build.ninja ]] || cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --target "${2:-all}" >&2
}
