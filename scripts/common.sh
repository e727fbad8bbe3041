# Sourced by the scripts beside it. Leaves the shell in the repository's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_folder() {
    if [[ $1 == release ]]; then echo build; else echo "build-$1"; fi
}

ask_root() {
    echo "Only root can install the packages that are missing. As root, run this, then try again:" >&2
    echo "apt-get update && apt-get install -y --no-install-recommends $*" >&2
    exit 1
}

# usage: install_packages REASON PACKAGE...
# Installs those of the packages that are missing, quietly: the full log goes to build/install.log.
install_packages() {
    local reason=$1 package missing=() sudo=() log=build/install.log
    shift
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: assuming that the equivalents of scripts/packages are installed." >&2
        return
    fi
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)) && ! command -v sudo >/dev/null; then
        ask_root "${missing[@]}"
    fi
    local what="${#missing[@]} Debian packages"
    ((${#missing[@]} > 3)) || what=${missing[*]}
    # Having sudo is not being allowed to use it: the installation is announced only once sudo has let us in.
    if ((EUID != 0)); then
        sudo -n true 2>/dev/null || sudo -p "[sudo] password for %p, to install $what $reason: " true ||
            ask_root "${missing[@]}"
        sudo=(sudo)
    fi
    echo "Installing $what $reason (log: $log)"
    mkdir -p build
    if ! { "${sudo[@]}" apt-get update &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; } \
        >"$log" 2>&1; then
        echo "The installation failed: $log says why." >&2
        exit 1
    fi
}

package_list() {
    grep -hE '^[a-z]' "$@"
}

# What building and running need.
install_dependencies() {
    local packages
    mapfile -t packages < <(package_list scripts/packages)
    install_packages "to build and run Recaster" "${packages[@]}"
}

# That, and what scripts/test-packages adds for the tests, the benchmark, the fuzzer and the format check.
install_test_dependencies() {
    local packages
    mapfile -t packages < <(package_list scripts/packages scripts/test-packages)
    install_packages "to build Recaster and test it" "${packages[@]}"
}
