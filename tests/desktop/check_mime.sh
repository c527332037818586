#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The .zyk file type: a well-formed shared-mime-info package that update-mime-database takes
# without a word and turns into the glob, the magic line and the comments.
#   check_mime.sh PACKAGE.xml
set -eu
package=$1
xmllint --noout "$package"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$package" "$tmp/mime/packages/"
messages=$(XDG_DATA_HOME="$tmp" XDG_DATA_DIRS="$tmp" update-mime-database -V "$tmp/mime" 2>&1 >/dev/null | grep -iv '^\(updating\|writing\|processing\|\*\)' || true)
if [ -n "$messages" ]; then
    echo "update-mime-database: $messages"
    exit 1
fi
fail=0
expect() {  # expect FILE PATTERN
    grep -aq -- "$2" "$tmp/mime/$1" || { echo "missing from $1: $2"; fail=1; }
}
expect globs2 ':application/x-zyk:\*\.zyk$'
expect magic '\[80:application/x-zyk\]'
expect magic 'ZYK-ZAZIDUZAVU'
expect application/x-zyk.xml '<comment xml:lang="fr">'
expect subclasses '^application/x-zyk text/plain$'
exit $fail
