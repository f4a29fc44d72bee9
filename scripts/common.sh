# Shared by the scripts: goes to the project's root, installs what is missing, and builds a preset.
set -euo pipefail
caller_dir=$PWD
script=scripts/$(basename "$0")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

# What every build needs; each script names what it needs besides.
build_packages=(g++ cmake ninja-build qtbase5-dev)

# need PACKAGE...: installs the Debian packages that are not there yet, once it has said which and how. Elsewhere it
# only says what they are. Without root and without sudo, it says what to run as root, and stops.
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
    local install="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" advice
    printf -v advice 'As root, run\n    %s\nand then %s again.' "$install" "$script"
    echo "$script needs these Debian packages, which are not installed: ${missing[*]}" >&2
    echo "Installing them takes root and the network." >&2
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "There is no sudo here. $advice" >&2 && exit 1; }
        sudo -n true 2>/dev/null || echo "sudo will ask for your password." >&2
        sudo=(sudo)
    fi
    echo "Installing them." >&2
    {
        "${sudo[@]}" apt-get update -qq &&
            "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
                "${missing[@]}"
    } >&2 || { echo "The installation failed. $advice" >&2 && exit 1; }
}

# build PRESET [TARGET]: all that it prints goes to stderr, which leaves stdout to the program that follows. A build
# that has nothing to do says nothing. A folder is configured again when the presets changed, which a build alone
# would not take in.
build() {
    local idle='ninja: no work to do\.|\[0/[0-9]+\] Re-checking globbed directories\.\.\.'
    [[ -f build/$1/build.ninja && build/$1/CMakeCache.txt -nt CMakePresets.json ]] || cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --target "${2:-all}" 2>&1 | { grep --line-buffered -vxE "$idle" || true; } >&2
}
