#!/usr/bin/env python3
"""Runs a generator into a temporary folder and compares what it wrote with a committed folder that it
alone writes: the same files, byte for byte.

    compare_output.py COMMITTED_DIR COMMAND [ARG...]    ({out} in an argument is the temporary folder)
"""

import filecmp
import os
import subprocess
import sys
import tempfile


def files_under(folder):
    return {os.path.relpath(os.path.join(base, f), folder) for base, _dirs, files in os.walk(folder) for f in files}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    committed, command = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="tamsolo-generated-") as out:
        run = subprocess.run([a.replace("{out}", out) for a in command], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("%s failed (%d):\n%s%s" % (" ".join(command), run.returncode, run.stdout, run.stderr))
        fresh, kept = files_under(out), files_under(committed)
        faults = ["%s is not committed" % f for f in sorted(fresh - kept)]
        faults += ["%s is written by no generator" % f for f in sorted(kept - fresh)]
        faults += ["%s differs from what the generator writes" % f for f in sorted(fresh & kept)
                   if not filecmp.cmp(os.path.join(out, f), os.path.join(committed, f), shallow=False)]
    for line in faults:
        print("%s: %s" % (committed, line))
    if faults:
        sys.exit(1)
    print("%s: current (%d files)" % (committed, len(fresh)))


if __name__ == "__main__":
    main()
