# Shared set-up steps of scripts/run.sh and scripts/test.sh. Sourced, not run.

QUORVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Debian 12 packages the build, the application and the tests need.
QUORVEL_PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config git lld
    qt6-base-dev libqt6sql6-sqlite qt6-websockets-dev qt6-svg-dev qt6-httpserver-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-image-formats-plugins fonts-dejavu-core
    qcoro-qt6-dev qtkeychain-qt6-dev gnome-keyring libsecret-1-0 libsecret-tools dbus
    libsecp256k1-dev libssl-dev libcrypto++-dev nettle-dev libqrencode-dev libzip-dev
    zlib1g-dev libboost-dev nlohmann-json3-dev libsqlite3-dev bubblewrap python3 python3-mnemonic
    libgtest-dev libgmock-dev libbenchmark-dev zip unzip nodejs npm
    qt6-svg-dev libmd4c-dev libvterm-dev fonts-inter fonts-noto-core fonts-noto-cjk adwaita-icon-theme
    xdg-utils desktop-file-utils zbar-tools
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "error: '$*' needs root; run as root or install sudo" >&2
        return 1
    fi
}

# Installs whatever of QUORVEL_PACKAGES is missing; does nothing when all are present.
ensure_packages() {
    local missing=()
    local p
    for p in "${QUORVEL_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    # npm may already be provided by a newer Node.js installation.
    if command -v npm >/dev/null 2>&1; then
        local filtered=()
        for p in "${missing[@]}"; do
            [ "$p" = npm ] || [ "$p" = nodejs ] || filtered+=("$p")
        done
        missing=("${filtered[@]}")
    fi
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# configure_and_build <build dir> <cmake args...>
# QUORVEL_BUILD_TARGETS (space-separated) builds only those targets instead of everything.
configure_and_build() {
    local dir="$1"
    shift
    export CCACHE_BASEDIR="$QUORVEL_ROOT"
    export CCACHE_NOHASHDIR=1
    # The precompiled headers are cached too: their defines and time stamps are the build's own.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    cmake -S "$QUORVEL_ROOT" -B "$dir" -G Ninja \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
    local targets=()
    local t
    for t in ${QUORVEL_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
