#!/usr/bin/env python3
"""Checks that the layers' includes point down only.

The layers and their order, bottom first, are TAMSOLO_LAYERS of the root CMakeLists.txt. Every
#include "x/y.h" in a layer's folder that names another layer's header is an edge of the layer graph;
a layer listed later than the file's own is an upward include. Exits 1 with one line per fault: a missing
layer folder, an upward include (file and line), and each cycle of the graph.

    python3 tools/check_layers.py [SOURCE_DIR]
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_layers(root):
    text = (root / "CMakeLists.txt").read_text()
    match = re.search(r"set\(TAMSOLO_LAYERS\s+(.*?)\)", text, re.S)
    if not match:
        raise SystemExit("check_layers: no set(TAMSOLO_LAYERS ...) in CMakeLists.txt")
    return [word for line in match.group(1).splitlines() for word in line.split("#")[0].split()]


def owner(path, layers):
    """The layer a path belongs to: the longest layer folder that holds it."""
    best = None
    for layer in layers:
        if (path == layer or path.startswith(layer + "/")) and (best is None or len(layer) > len(best)):
            best = layer
    return best


def edges(root, layers):
    """{(from, to): [(file, line, header)]} for every include between two layers."""
    found = {}
    for layer in layers:
        for file in sorted((root / layer).rglob("*")):
            if file.suffix not in SOURCES or not file.is_file():
                continue
            relative = file.relative_to(root).as_posix()
            if owner(relative, layers) != layer:
                continue  # a nested layer's file counts for that layer
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = owner(match.group(1), layers)
                if target and target != layer:
                    found.setdefault((layer, target), []).append((relative, number, match.group(1)))
    return found


def cycles(layers, graph):
    """The strongly connected components with more than one layer (Tarjan), each in layer order."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(t for (f, t) in graph if f == node):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                result.append(sorted(component, key=layers.index))

    for layer in layers:
        if layer not in index:
            visit(layer)
    return result


def check(root):
    """The list of faults, empty when the graph is sound."""
    layers = read_layers(root)
    faults = [f"missing layer folder: {layer}" for layer in layers if not (root / layer).is_dir()]
    layers_present = [layer for layer in layers if (root / layer).is_dir()]
    graph = edges(root, layers_present)
    rank = {layer: i for i, layer in enumerate(layers)}
    for (source, target), sites in sorted(graph.items()):
        if rank[target] > rank[source]:
            for file, line, header in sites:
                faults.append(f"upward include: {file}:{line} ({source}) includes {header} ({target})")
    for component in cycles(layers, graph):
        faults.append("include cycle: " + " <-> ".join(component))
    return faults


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"layers: {len(read_layers(root))} folders, includes point down only")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
