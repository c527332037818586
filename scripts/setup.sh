#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building and testing ZYK needs, only those missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev            # widgets, timer, dialogs, message boxes, JPEG image plugin
  qt6-charts-dev          # the illumination plot
  libqt6opengl6-dev       # Qt Charts' CMake package needs Qt OpenGL's
  libxkbcommon-dev        # and Qt Gui's keyboard dependency with it
  qt6-svg-dev             # SVG export of the plot, the map and the plan
  qt6-translations-l10n   # Qt's own texts (file dialogs, progress dialog, buttons) in French
  nlohmann-json3-dev      # the JSON that zyk-calc writes
  libjpeg62-turbo-dev     # the diagram's decoder
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation        # a sans-serif close to the window's 8-point font
  # validators of the files the desktop reads, used by the tests
  desktop-file-utils appstream shared-mime-info libxml2-utils man-db
  poppler-utils           # the tests read back the PDF files ZYK writes
  gettext                 # xgettext and msgfmt: the English catalogue
  locales                 # the English locale the tests of the English interface run under
  # the Debian package (cpack -G DEB) and its check
  dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is already installed"
else
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The English locale, generated once.
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  echo "setup: generating the locale en_US.UTF-8"
  $sudo localedef -i en_US -f UTF-8 en_US.UTF-8
fi
