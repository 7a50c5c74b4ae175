#!/bin/sh
# Replays every DXF drawing found under the given directories through a fuzz
# target of the replay program:
#     replay_installed_dxf.sh <replay program> <target> <dir>...
# The drawings come from Debian packages of other CAD programs
# (scripts/setup.sh installs them); finding none is a failure, not a pass.
set -eu
replay=$1
target=$2
shift 2
count=$(find "$@" -type f -iname '*.dxf' | wc -l)
if [ "$count" -eq 0 ]; then
  echo "no DXF drawings under $*; run scripts/setup.sh" >&2
  exit 1
fi
echo "$count DXF drawings"
find "$@" -type f -iname '*.dxf' -print0 | sort -z | xargs -0 "$replay" "$target"
