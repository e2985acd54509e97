#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need (quietly, once:
# nothing is downloaded when they are all present already).
set -euo pipefail

packages=(
    g++ cmake ninja-build
    qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-ibase libqt6sql6-odbc
    fonts-dejavu-core xvfb xauth imagemagick poppler-utils sqlite3
    postgresql-15 firebird3.0-server firebird3.0-utils
    clang-14 libclang-rt-14-dev
    libxlsxwriter-dev libsqlite3-dev unzip
    dpkg-dev file desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "packages.sh: missing packages (${missing[*]}); run as root to install them" >&2
    exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
