#!/usr/bin/env python3
"""The include scan of src/: no part includes one above it or beside it, and
no header includes itself round a circle.

The parts, from the bottom (README.md, "Layout"):

  platform            the engine; knows no backend
  platform/sdl,       the two backends, side by side: each sees the engine,
  platform/headless   neither sees the other, and only app/ chooses one
  links               the interfaces between the game's subsystems
  profile             the save and the design tables every subsystem reads
  services            the bridges to the platform's services
  stage, world, lobby, boss, versus
                      the game's components; one reaches another only
                      through links/
  app                 the executable: may include any part
  examples            the example scenes' components, beside app/ and
                      never included by it: what the game is built of,
                      never the executable

Usage: include_layers.py [ROOT]   (ROOT: the repository, default: the one
this file is in). Prints each fault as `FILE:LINE: ...`, then a summary;
exits 1 on any fault.
"""
import os
import re
import sys

GAME = ("stage", "world", "lobby", "boss", "versus")
BELOW_GAME = ("platform", "links", "profile", "services")
# What each part may include besides itself.
MAY_INCLUDE = {
    "platform": (),
    "platform/sdl": ("platform",),
    "platform/headless": ("platform",),
    "links": ("platform",),
    "profile": ("platform", "links"),
    "services": ("platform", "links", "profile"),
    **{g: BELOW_GAME for g in GAME},
    "app": ("platform", "platform/sdl", "platform/headless", "links", "profile", "services") + GAME,
    "examples": ("platform", "links", "profile", "services") + GAME,
}
SOURCE = re.compile(r"\.(h|hpp|cpp|cc|inl)(\.in)?$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def part_of(rel):
    """The part a path under src/ belongs to, or None."""
    bits = rel.split("/")
    if bits[0] == "platform" and len(bits) > 2 and "platform/" + bits[1] in MAY_INCLUDE:
        return "platform/" + bits[1]
    return bits[0] if bits[0] in MAY_INCLUDE else None


def scan(root):
    """(findings, files looked at, includes looked at) for ROOT/src."""
    src = os.path.join(root, "src")
    files = {}
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            if SOURCE.search(name):
                rel = os.path.relpath(os.path.join(dirpath, name), src).replace(os.sep, "/")
                files[rel] = os.path.join(dirpath, name)
    findings = []
    edges = {rel: [] for rel in files}
    count = 0
    for rel, path in files.items():
        mine = part_of(rel)
        if mine is None:
            findings.append(f"src/{rel}: in no known part of the tree (add its folder to tools/layers/include_layers.py)")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        for no, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            count += 1
            target = m.group(1)
            # As the compiler looks: beside the including file first.
            beside = os.path.normpath(os.path.join(os.path.dirname(rel), target)).replace(os.sep, "/")
            if beside in files:
                target = beside
            theirs = part_of(target)
            if theirs is None:
                continue  # not one of ours (a generated or system header in quotes)
            if target in files:
                edges[rel].append((target, no))
            if theirs == mine or theirs in MAY_INCLUDE[mine]:
                continue
            if theirs in MAY_INCLUDE and mine in MAY_INCLUDE[theirs]:
                why = f"{mine}/ sits below {theirs}/"
            elif mine in GAME and theirs in GAME:
                why = f"{theirs}/ is another subsystem beside {mine}/ (reach it through links/)"
            elif theirs.startswith("platform/"):
                why = f"only app/ chooses a backend, and {mine}/ is not app/"
            else:
                why = f"{mine}/ may include only " + ", ".join(p + "/" for p in MAY_INCLUDE[mine])
            findings.append(f"src/{rel}:{no}: includes \"{m.group(1)}\": {why}")
    findings += circles(edges)
    return findings, len(files), count


def circles(edges):
    """One finding per circle of includes (each strongly connected set)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        # Iterative Tarjan: a deep include chain must not hit Python's
        # recursion limit.
        work = [(v, iter(edges[v]))]
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        while work:
            node, it = work[-1]
            advanced = False
            for w, _ in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(edges[w])))
                    advanced = True
                    break
                if w in on:
                    low[node] = min(low[node], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    group.append(w)
                    if w == node:
                        break
                self_loop = any(w == node for w, _ in edges[node])
                if len(group) > 1 or self_loop:
                    out.append(group)

    for v in sorted(edges):
        if v not in index:
            visit(v)
    findings = []
    for group in out:
        members = set(group)
        # The shortest way from the group's first file back to it.
        start = min(group)
        parent, queue, last = {start: None}, [start], None
        while queue and last is None:
            node = queue.pop(0)
            for w, _ in sorted(edges[node]):
                if w == start:
                    last = node
                    break
                if w in members and w not in parent:
                    parent[w] = node
                    queue.append(w)
        path = [start]
        while last is not None and last != start:
            path.insert(1, last)
            last = parent[last]
        path.append(start)
        findings.append("circle of includes: " + " -> ".join("src/" + p for p in path))
    return findings


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if not os.path.isdir(os.path.join(root, "src")):
        print(f"include_layers: {root}: has no src/ folder", file=sys.stderr)
        return 2
    findings, nfiles, nincludes = scan(root)
    for f in findings:
        print(f)
    print(f"include_layers: {nfiles} files, {nincludes} includes looked at, {len(findings)} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
