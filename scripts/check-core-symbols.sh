#!/bin/sh
# Fails when the session core's archive uses anything of Qt GUI or Qt Widgets: a call into
# either library (an undefined symbol that one of them defines), or an inline piece of one of
# their classes compiled into the core (a symbol named after a class that only they define).
# Usage: check-core-symbols.sh CORE_ARCHIVE GUI_LIBRARY WIDGETS_LIBRARY CORE_LIBRARY
set -eu
archive=$1; gui=$2; widgets=$3; qtcore=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A check that read nothing would pass anything: every listing must succeed and hold symbols.
nm -D --defined-only "$gui" "$widgets" > "$tmp/upper_raw"
nm "$archive" > "$tmp/archive" 2>/dev/null
[ -s "$tmp/upper_raw" ] && [ -s "$tmp/archive" ] || { echo "check-core-symbols: no symbols read" >&2; exit 2; }
awk 'NF == 3 { print $3 }' "$tmp/upper_raw" | sort -u > "$tmp/upper"
awk 'NF >= 2 && $(NF-1) == "U" { print $NF }' "$tmp/archive" | sort -u > "$tmp/used"
comm -12 "$tmp/used" "$tmp/upper" | c++filt > "$tmp/calls"

# Class names the two libraries define and Qt Core does not.
classes() { nm -DC --defined-only "$@" 2>/dev/null | sed -n 's/^[0-9a-f]* [A-Za-z] \(Q[A-Za-z0-9_]*\)::.*/\1/p' | sort -u; }
classes "$gui" "$widgets" > "$tmp/upper_classes"
classes "$qtcore" > "$tmp/core_classes"
comm -23 "$tmp/upper_classes" "$tmp/core_classes" > "$tmp/only_upper"
c++filt < "$tmp/archive" | grep -wFf "$tmp/only_upper" > "$tmp/inline" || true

if [ -s "$tmp/calls" ] || [ -s "$tmp/inline" ]; then
    echo "$archive uses Qt GUI or Qt Widgets; the core must not:" >&2
    cat "$tmp/calls" "$tmp/inline" | head -20 >&2
    exit 1
fi
