#!/usr/bin/env bash
# A child colours the fish: three regions with two colours, then the camera; the capture in the data
# folder shows those colours there. Then the rainbow: played to its next button, every line said in order,
# and next closes it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/colour_and_reveal.py" "$@"
