#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the bitmap resources from their SVG sources:
#   resources/diagram.svg -> resources/diagram.jpg  (436 x 510, baseline JPEG, 3 components, quality 92)
#   resources/diagram.en.svg -> resources/diagram.en.jpg  (the same, with English labels)
#   resources/icon.svg    -> resources/zyk.png      (32 x 32, palette PNG, at most 16 colours, opaque)
#   resources/icon.svg    -> resources/icons/hicolor/NxN/apps/zyk.png (the icon theme's sizes)
#
# Usage: scripts/render-resources.sh [--install]
#   --install   install missing Debian packages with apt-get (as root, or through sudo)
#
# Tools: rsvg-convert (librsvg2-bin), cjpeg (libjpeg-turbo-progs),
#        convert / identify (imagemagick), the "Liberation Sans" font (fonts-liberation).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
res="$root/resources"

install=0
for arg in "$@"; do
    case "$arg" in
        --install) install=1 ;;
        -h|--help) sed -n '3,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "render-resources: unknown option: $arg" >&2; exit 2 ;;
    esac
done

# ImageMagick 7 ships "magick"; version 6 ships "convert" and "identify".
if command -v magick >/dev/null 2>&1; then
    IM_CONVERT=(magick)
    IM_IDENTIFY=(magick identify)
else
    IM_CONVERT=(convert)
    IM_IDENTIFY=(identify)
fi

# ---------------------------------------------------------------- dependencies
missing=()
need_cmd() {   # need_cmd COMMAND PACKAGE
    command -v "$1" >/dev/null 2>&1 || missing+=("$2")
}
check_deps() {
    missing=()
    need_cmd rsvg-convert librsvg2-bin
    need_cmd cjpeg libjpeg-turbo-progs
    need_cmd "${IM_CONVERT[0]}" imagemagick
    need_cmd "${IM_IDENTIFY[0]}" imagemagick
    need_cmd fc-list fontconfig
    if command -v fc-list >/dev/null 2>&1 && [ -z "$(fc-list 'Liberation Sans' family 2>/dev/null)" ]; then
        missing+=(fonts-liberation)
    fi
    # de-duplicate
    if [ ${#missing[@]} -gt 0 ]; then
        mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    fi
}

check_deps
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$install" -eq 1 ]; then
        echo "render-resources: installing ${missing[*]}"
        sudo_cmd=()
        if [ "$(id -u)" -ne 0 ]; then
            command -v sudo >/dev/null 2>&1 || { echo "render-resources: need root or sudo to install packages" >&2; exit 1; }
            sudo_cmd=(sudo)
        fi
        "${sudo_cmd[@]}" apt-get update
        "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
        if command -v magick >/dev/null 2>&1; then IM_CONVERT=(magick); IM_IDENTIFY=(magick identify); fi
        check_deps
        if [ ${#missing[@]} -gt 0 ]; then
            echo "render-resources: still missing after install: ${missing[*]}" >&2
            exit 1
        fi
    else
        for p in "${missing[@]}"; do
            echo "render-resources: missing Debian package: $p" >&2
        done
        echo "render-resources: install with: apt-get install ${missing[*]}   (or rerun with --install)" >&2
        exit 1
    fi
fi

for f in "$res/diagram.svg" "$res/diagram.en.svg" "$res/icon.svg"; do
    [ -f "$f" ] || { echo "render-resources: missing source $f" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ---------------------------------------------------------------- diagram
# SVG -> 436x510 PNG -> flattened PPM -> baseline JPEG, full-resolution chroma
# (thin coloured lines blur badly with 2x2 subsampling).
for diagram in diagram diagram.en; do
    rsvg-convert -w 436 -h 510 -b '#ffffff' "$res/$diagram.svg" -o "$tmp/$diagram.png"
    "${IM_CONVERT[@]}" "$tmp/$diagram.png" -background '#ffffff' -alpha remove -alpha off -depth 8 "ppm:$tmp/$diagram.ppm"
    cjpeg -quality 92 -baseline -sample 1x1 -optimize -outfile "$tmp/$diagram.jpg" "$tmp/$diagram.ppm"
    cp "$tmp/$diagram.jpg" "$res/$diagram.jpg"
done

# ---------------------------------------------------------------- icon
# SVG -> 32x32 PNG -> opaque, undithered, at most 16 colours, indexed PNG.
# Drawn on the 32-pixel grid: at that size, edges without anti-aliasing stay sharp.
sed 's/<svg /<svg shape-rendering="crispEdges" /' "$res/icon.svg" >"$tmp/icon-crisp.svg"
rsvg-convert -w 32 -h 32 "$tmp/icon-crisp.svg" -o "$tmp/icon.png"
"${IM_CONVERT[@]}" "$tmp/icon.png" -background '#808000' -alpha remove -alpha off \
    -dither None -colors 16 -define png:exclude-chunks=date,time "PNG8:$tmp/zyk.png"
cp "$tmp/zyk.png" "$res/zyk.png"

# ---------------------------------------------------------------- icon theme sizes
# 32 is the window's own icon; the other sizes are smooth renders of the SVG, which the theme
# also gets as its scalable icon.
theme_sizes=(16 24 32 48 64 128 256)
for size in "${theme_sizes[@]}"; do
    dir="$res/icons/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    if [ "$size" -eq 32 ]; then
        cp "$res/zyk.png" "$dir/zyk.png"
    else
        rsvg-convert -w "$size" -h "$size" "$res/icon.svg" -o "$tmp/theme.png"
        "${IM_CONVERT[@]}" "$tmp/theme.png" -define png:exclude-chunks=date,time "PNG24:$dir/zyk.png"
    fi
done

# ---------------------------------------------------------------- checks
fail=0

# Walk the JPEG markers up to the first start-of-frame and report its type,
# size and number of components (a SOF0 or SOF1 frame is baseline/sequential).
jpeg_sof() {
    od -An -v -tu1 -w1 "$1" | awk '
        { b[n++] = $1 + 0 }
        END {
            if (b[0] != 255 || b[1] != 216) { print "not-a-jpeg"; exit }
            i = 2
            while (i + 3 < n) {
                if (b[i] != 255) { print "bad-marker"; exit }
                m = b[i + 1]
                if (m == 255) { i++; continue }
                len = b[i + 2] * 256 + b[i + 3]
                if (m >= 192 && m <= 207 && m != 196 && m != 200 && m != 204) {
                    h = b[i + 5] * 256 + b[i + 6]
                    w = b[i + 7] * 256 + b[i + 8]
                    printf "SOF%d %dx%d %d\n", m - 192, w, h, b[i + 9]
                    exit
                }
                i += 2 + len
            }
            print "no-frame"
        }'
}

for diagram in diagram diagram.en; do
    sof=$(jpeg_sof "$res/$diagram.jpg")
    read -r sof_kind sof_size sof_comps <<<"$sof" || true
    jpg_info=$("${IM_IDENTIFY[@]}" -format '%m %wx%h interlace=%[interlace] colorspace=%[colorspace] sampling=%[jpeg:sampling-factor] quality=%Q' "$res/$diagram.jpg")
    echo "$diagram.jpg: $(stat -c %s "$res/$diagram.jpg") bytes; $jpg_info; frame $sof"
    if [ "$sof_size" != "436x510" ]; then echo "  FAIL: size is $sof_size, expected 436x510" >&2; fail=1; fi
    case "$sof_kind" in
        SOF0|SOF1) ;;
        *) echo "  FAIL: frame $sof_kind is not baseline (expected SOF0)" >&2; fail=1 ;;
    esac
    if [ "$sof_comps" != "3" ]; then echo "  FAIL: $sof_comps components, expected 3 (YCbCr)" >&2; fail=1; fi
    case "$jpg_info" in
        *interlace=None*) ;;
        *) echo "  FAIL: JPEG is progressive" >&2; fail=1 ;;
    esac
done

png_info=$("${IM_IDENTIFY[@]}" -format '%m %wx%h type=%[type] colours=%k alpha=%A' "$res/zyk.png")
png_colortype=$(od -An -v -tu1 -j25 -N1 "$res/zyk.png" | tr -d ' ')
echo "zyk.png: $(stat -c %s "$res/zyk.png") bytes; $png_info; png colour type $png_colortype"
case "$png_info" in
    *" 32x32 "*) ;;
    *) echo "  FAIL: icon is not 32x32" >&2; fail=1 ;;
esac
colours=$(sed -n 's/.*colours=\([0-9]*\).*/\1/p' <<<"$png_info")
if [ -z "$colours" ] || [ "$colours" -gt 16 ]; then echo "  FAIL: icon has $colours colours (max 16)" >&2; fail=1; fi
if [ "$png_colortype" != "3" ]; then echo "  FAIL: icon is not a palette PNG" >&2; fail=1; fi
if grep -q tRNS "$res/zyk.png"; then echo "  FAIL: icon has transparency" >&2; fail=1; fi

for size in "${theme_sizes[@]}"; do
    got=$("${IM_IDENTIFY[@]}" -format '%wx%h' "$res/icons/hicolor/${size}x${size}/apps/zyk.png")
    if [ "$got" != "${size}x${size}" ]; then echo "  FAIL: theme icon ${size} is $got" >&2; fail=1; fi
done
echo "theme icons: ${theme_sizes[*]}"

if [ "$fail" -ne 0 ]; then
    echo "render-resources: checks failed" >&2
    exit 1
fi
echo "render-resources: ok"
