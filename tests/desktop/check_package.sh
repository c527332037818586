#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build folder into a temporary folder and checks what it
# installs and what it depends on; lintian, when installed, must find no error or warning.
#   check_package.sh BUILD_FOLDER
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log"
    exit 1
}
set -- "$tmp"/zyk_*_*.deb
[ -f "$1" ] || { echo "no zyk_<version>_<arch>.deb in $tmp"; ls "$tmp"; exit 1; }
deb=$1
case "$(basename "$deb")" in
    zyk_$(dpkg-deb -f "$deb" Version)_$(dpkg --print-architecture).deb) ;;
    *) echo "unexpected file name $(basename "$deb")"; exit 1 ;;
esac

fail=0
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in \
    ./usr/bin/zyk ./usr/bin/zyk-calc \
    ./usr/share/applications/org.example.zyk.desktop \
    ./usr/share/metainfo/org.example.zyk.metainfo.xml \
    ./usr/share/mime/packages/zyk.xml \
    ./usr/share/icons/hicolor/scalable/apps/zyk.svg \
    ./usr/share/icons/hicolor/16x16/apps/zyk.png ./usr/share/icons/hicolor/24x24/apps/zyk.png \
    ./usr/share/icons/hicolor/32x32/apps/zyk.png ./usr/share/icons/hicolor/48x48/apps/zyk.png \
    ./usr/share/icons/hicolor/64x64/apps/zyk.png ./usr/share/icons/hicolor/128x128/apps/zyk.png \
    ./usr/share/icons/hicolor/256x256/apps/zyk.png \
    ./usr/share/man/man1/zyk.1.gz ./usr/share/man/man1/zyk-calc.1.gz \
    ./usr/share/man/fr/man1/zyk.1.gz ./usr/share/man/fr/man1/zyk-calc.1.gz \
    ./usr/share/locale/en/LC_MESSAGES/zyk.mo \
    ./usr/share/doc/zyk/copyright ./usr/share/doc/zyk/changelog.gz
do
    printf '%s\n' "$contents" | grep -qx -- "$path" || { echo "missing: $path"; fail=1; }
done
# Nothing outside /usr, no test or library files.
unexpected=$(printf '%s\n' "$contents" | grep -v '^\./$' | grep -v '^\./usr/' || true)
[ -z "$unexpected" ] || { echo "unexpected: $unexpected"; fail=1; }
printf '%s\n' "$contents" | grep -E '\.(a|h|cmake)$|_tests' && { echo "development or test files"; fail=1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libc6; do
    printf '%s\n' "$depends" | grep -q "\\b$library\\b" || { echo "Depends lacks $library: $depends"; fail=1; }
done
[ "$(dpkg-deb -f "$deb" Section)" = science ] || { echo "section is not science"; fail=1; }
# The desktop, icon and MIME caches are refreshed by dpkg's triggers.
dpkg-deb -e "$deb" "$tmp/control"
for script in preinst postinst prerm postrm; do
    [ ! -e "$tmp/control/$script" ] || { echo "maintainer script $script"; fail=1; }
done

if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning "$deb" || fail=1
fi
exit $fail
