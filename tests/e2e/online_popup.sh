#!/usr/bin/env bash
# The built app pointed at the sample configuration server (Python's http.server on a free loopback
# port): no interstitial in the session's first minutes, the cross-promotion popup with the downloaded
# picture at the configured activity start, and the parental gate in front of its link.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/online_popup.py" "$@"
