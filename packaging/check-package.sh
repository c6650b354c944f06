#!/usr/bin/env bash
# Builds the Debian package from a built CMake folder, installs it into a throw-away root with dpkg
# and checks it: its files, its dependencies, the installed programs (--version, a detection of the
# simulated transmitter), the man pages, the desktop entry, and lintian where installed.
#   packaging/check-package.sh BUILD_DIR [OUTPUT_DIR]
# Keeps the package in OUTPUT_DIR when given. Exits 77 (skipped) where dpkg-deb or cpack is missing.
set -euo pipefail

build=$(cd "${1:?usage: check-package.sh BUILD_DIR [OUTPUT_DIR]}" && pwd)
for tool in dpkg-deb dpkg cpack; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed, so no Debian package can be built here"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${2:-$work/out}
mkdir -p "$out"
fail() { echo "FAILED: $*" >&2; exit 1; }

echo "== building the package"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack"
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
debs=("$out"/velmora_"$version"_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no package velmora_${version}_*.deb in $out"
echo "$deb"

echo "== contents"
dpkg-deb --contents "$deb" | tee "$work/contents"
for path in usr/bin/velmora usr/bin/velmora-cli usr/bin/velmora-sim usr/bin/velmora-station \
            usr/share/applications/velmora.desktop usr/share/icons/hicolor/scalable/apps/velmora.svg \
            usr/share/man/man1/velmora.1.gz usr/share/man/man1/velmora-cli.1.gz \
            usr/share/man/man1/velmora-sim.1.gz usr/share/man/man1/velmora-station.1.gz \
            usr/lib/udev/rules.d/60-velmora-serial-latency.rules; do
    grep -q " \./$path\$" "$work/contents" || fail "$path is missing from the package"
done
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
required=(libqt6core6 libqt6widgets6 libqt6serialport6 qt6-qpa-plugins libqt6sql6-sqlite)
# The linker keeps zlib only once a program calls it.
if command -v readelf >/dev/null && readelf -d "$build"/src/velmora "$build"/src/velmora-cli | grep -q 'libz\.so'; then
    required+=(zlib1g)
fi
for dependency in "${required[@]}"; do
    grep -q "$dependency" <<<"$depends" || fail "the package does not depend on $dependency"
done

echo "== installing into a throw-away root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# Dependencies are the host's business here; the root only receives the package's own files. dpkg
# sets owners, which needs root or fakeroot; without either the files are only unpacked.
dpkg_install=(dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb")
if [ "$(id -u)" -ne 0 ] && command -v fakeroot >/dev/null; then
    dpkg_install=(fakeroot "${dpkg_install[@]}")
fi
if [ "$(id -u)" -eq 0 ] || command -v fakeroot >/dev/null; then
    "${dpkg_install[@]}" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg could not install the package"; }
    dpkg --root="$root" -s velmora | grep -q "^Status: install ok installed" || fail "dpkg does not list it installed"
else
    echo "(neither root nor fakeroot: unpacking with dpkg-deb instead of installing)"
    dpkg-deb -x "$deb" "$root"
fi

echo "== running the installed programs"
for program in velmora velmora-cli velmora-sim velmora-station; do
    shown=$("$root/usr/bin/$program" --version)
    echo "$shown"
    [[ "$shown" == "$program $version "* ]] || fail "$program --version shows '$shown', not $version"
done
detected=$("$root/usr/bin/velmora-cli" --simulate 3 detect)
[ "$detected" = "3" ] || fail "velmora-cli --simulate 3 detect printed '$detected'"
echo "velmora-cli --simulate 3 detect: $detected"

if command -v man >/dev/null; then
    echo "== man pages"
    for page in velmora velmora-cli velmora-sim velmora-station; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 \
                   "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null || true)
        [ -z "$warnings" ] || fail "man $page: $warnings"
    done
    echo "man pages render without warnings"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/velmora.desktop" || fail "desktop entry"
fi
if command -v lintian >/dev/null; then
    echo "== lintian"
    lintian --no-tag-display-limit "$deb" || fail "lintian"
fi
echo "== package checked"
