#!/usr/bin/env bash
# Instructions per timed call of the engine, UI, render, menus and save-path benchmarks, before and after a change,
# side by side: exact where wall time on a shared machine is not. Each tree needs its benchmarks built in
# build/ (RelWithDebInfo). callgrind dumps before and after each timed call, so a dump holds one call;
# the figure is the median over the calls after the first fifth (warm-up and set-up excluded).
#   bench/instructions.sh BEFORE_TREE AFTER_TREE [OUT_DIR]      (ONLY="BM_A BM_B" picks benchmarks,
#                                                               MIN=seconds of benchmark time, 0.3)
set -uo pipefail
command -v valgrind >/dev/null || { echo "instructions.sh: needs valgrind"; exit 1; }
old=$(cd "$1" && pwd); new=$(cd "$2" && pwd)
# The dumps go into a folder of their own, never into one that holds anything else.
out=${3:-$(mktemp -d)}
if [ -e "$out" ] && [ -n "$(ls -A "$out")" ]; then echo "instructions.sh: $out is not empty"; exit 1; fi
mkdir -p "$out"
Q='(glm::qualifier)0'
# One line per benchmark: its name, its binary, and the calls its loop times ("|" between them).
declare -A fn bin
order=
while read -r b exe calls; do
  fn[$b]=$calls; bin[$b]=$exe; order+=" $b"
done <<EOF_TABLE
BM_FrameOfPopulatedWorld bench_engine tamsolo::World::Step(float)
BM_SpawnCachedHundredObjectTemplate bench_engine tamsolo::Instantiate(std::shared_ptr<tamsolo::Template> const&, tamsolo::GameObject*)
BM_LoadHundredObjectTemplateFromDisk bench_engine tamsolo::Resources::ClearCache()|tamsolo::Resources::LoadAs(std::type_index, std::basic_string_view<char, std::char_traits<char> >)
BM_BuildAndLayOutMenu bench_ui tamsolo::(anonymous namespace)::MenuScreen(tamsolo::World&)|tamsolo::(anonymous namespace)::FillColumns(tamsolo::World&, tamsolo::GameObject*, std::shared_ptr<tamsolo::Template> const&)|tamsolo::UiSystem::UpdateLayout(bool)
BM_FrameOfScrollingMenu bench_ui tamsolo::RectTransform::SetAnchoredPosition(glm::vec<2, float, $Q>)|tamsolo::HeadlessHost::Step(int)
BM_PaintMenuIntoDrawList bench_ui tamsolo::UiSystem::DrawCanvases(tamsolo::DrawList&, glm::vec<2, int, $Q>)
BM_FrameOfStillMenu bench_ui tamsolo::HeadlessHost::Step(int)
BM_HeadlessMenuFrame bench_render tamsolo::RenderSystem::RenderNow()
BM_HeadlessUnchangedFrame bench_render tamsolo::HeadlessHost::Step(int)
BM_TextCacheUnchangedLabels bench_render tamsolo::TextCache::Get(std::basic_string_view<char, std::char_traits<char> >, tamsolo::TextLayout const&)
BM_BuildMainMenuGrid/layout:0 bench_menus tamsolo::MainMenuEventListner::BuildGrid()
BM_BuildMainMenuGrid/layout:1 bench_menus tamsolo::MainMenuEventListner::BuildGrid()|tamsolo::UiSystem::ForceUpdateCanvases()
BM_StickerGrantedToFile bench_save_path tamsolo::HeadlessHost::Step(int)
BM_FrameWithoutProgress bench_save_path tamsolo::HeadlessHost::Step(int)
EOF_TABLE
cg() { # cg SRC TAG BENCH
  local src=$1 d=$out/$(echo $3 | tr -c 'A-Za-z0-9\n' '_').$2 args=()
  mkdir -p $d
  IFS='|' read -ra fs <<< "${fn[$3]}"
  for f in "${fs[@]}"; do args+=(--dump-before="$f" --dump-after="$f"); done
  local min=${MIN:-0.3}
  [ "$3" = BM_TextCacheUnchangedLabels ] && min=5  # its first iteration draws every label: get past it
  (cd "$src" && valgrind --tool=callgrind --dump-instr=no "${args[@]}" --callgrind-out-file=$d/cg build/bench/${bin[$3]} --benchmark_filter="$3\$" --benchmark_min_time=$min >/dev/null 2>&1)
}
for b in ${ONLY:-$order}; do
  # The load benchmark writes its file to one temporary folder: base and new must not share it at once.
  if [ "$b" = BM_LoadHundredObjectTemplateFromDisk ]; then cg "$old" old $b; cg "$new" new $b; else cg "$old" old $b & cg "$new" new $b & fi
done
wait
echo "| benchmark | timed calls | calls counted (before, after) | before (instructions) | after | change |"
echo "|---|---|---|---|---|---|"
for b in ${ONLY:-$order}; do
  python3 - "$out" "$b" "${fn[$b]}" <<'PY'
import sys, os, re, statistics
out, b, fns = sys.argv[1], sys.argv[2], sys.argv[3].split("|")
def steady(tag):
    d = os.path.join(out, re.sub(r"[^A-Za-z0-9]", "_", b) + "." + tag)
    per = {f: [] for f in fns}
    files = sorted((f for f in os.listdir(d) if re.search(r"\.\d+$", f)), key=lambda f: int(f.rsplit(".", 1)[1]))
    for f in files:
        t = open(os.path.join(d, f), errors="replace").read(4000)
        m = re.search(r"Trigger: --dump-after=(.*)", t)
        if not m: continue
        per[m.group(1).strip()].append(int(re.search(r"^summary: (\d+)", t, re.M).group(1)))
    return sum(statistics.median(v[len(v) // 5:]) for v in per.values()), min(len(v) for v in per.values())
(a, na), (c, nc) = steady("old"), steady("new")
short = " + ".join(re.sub(r"\(.*", "", f.replace("(anonymous namespace)::", "")).split("::")[-1] for f in fns)
print(f"| {b} | {short} | {na}, {nc} | {a:,.0f} | {c:,.0f} | {100*(c-a)/a:+.1f}% |")
PY
done
