#!/usr/bin/env python3
# Wall (CPU) time of benchmark binaries before and after a change, side by side: each binary of the two
# trees in turn, 3 repetitions of each benchmark, the median. On a shared machine the same binary can move
# by 2x between runs: run it several times, and read it with bench/instructions.sh.
#   bench/compare.py BEFORE_BENCH_DIR BEFORE_TREE AFTER_BENCH_DIR AFTER_TREE bench_engine bench_ui ...
import json, subprocess, sys

before, before_tree, after, after_tree, *names = sys.argv[1:]


def run(bench_dir, tree, name):
    out = subprocess.run([f"{bench_dir}/{name}", "--benchmark_format=json", "--benchmark_repetitions=3",
                          "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"],
                         cwd=tree, capture_output=True, text=True, timeout=900).stdout
    medians = {}
    for b in json.loads(out[out.index("{"):])["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = (b["cpu_time"], b["time_unit"])
    return medians


for name in names:
    a, b = run(before, before_tree, name), run(after, after_tree, name)
    print(f"## {name}")
    print("| benchmark | before | after | after/before |\n|---|---|---|---|")
    for k in sorted(set(a) | set(b)):
        ka, kb = a.get(k), b.get(k)
        fa = f"{ka[0]:.3g} {ka[1]}" if ka else "-"
        fb = f"{kb[0]:.3g} {kb[1]}" if kb else "-"
        ratio = f"{kb[0] / ka[0]:.2f}" if ka and kb and ka[1] == kb[1] and ka[0] > 0 else ""
        print(f"| {k} | {fa} | {fb} | {ratio} |")
    print()
