#!/usr/bin/env python3
"""Reads the includes of the match-3 kit (src/core) and checks its folders against the layer table.

Each folder of src/core is a layer; src/core/CMakeLists.txt declares them with
`tessal_kit_folder(<folder> DEPS <folders below it>)`, one call per line, lowest first. A file may
include its own folder, the folders its folder depends on (directly or through them), and the
engine. Any other include of ours (a higher kit folder, the game's features) is reported and makes
the check fail.

With --objects (the list of each folder's object files the build writes), it also reads the
symbols: every function or object a folder's code uses must be defined in that folder, below it or
outside the kit, so that a folder links with only the folders below it. A function declared low and
defined high (a "seam") shows here even though no include crosses the layers.

It also counts include cycles: units (a .h and its .cpp are one unit) that reach each other through
their includes, as strongly connected groups. Cycles do not fail the check; they are printed so that
a change can say how many it added or removed.

With --cycles-only it reads no layer table and checks nothing: it counts the cycles of any tree of
ours, also one from before the kit had folders, so that a change can be measured against an old
commit.

Usage: check_layers.py [--src DIR] [--objects FILE] [--list-cycles] [--cycles-only]
"""
import argparse
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
FOLDER_CALL = re.compile(r'^\s*tessal_kit_folder\(\s*(\w+)(?:\s+DEPS\s+([\w\s]*))?\)', re.M)


def read_layers(cmake_file):
    layers = {}
    if not os.path.isfile(cmake_file):
        sys.exit(f'{cmake_file}: no folder table to check against (--cycles-only counts the cycles of a tree without one)')
    with open(cmake_file) as f:
        for name, deps in FOLDER_CALL.findall(f.read()):
            unknown = [d for d in deps.split() if d not in layers]
            if unknown:
                sys.exit(f'{cmake_file}: folder {name} depends on {unknown}, which are not declared before it')
            layers[name] = set(deps.split())
    # Allowed = the folder's dependencies and everything they may include.
    allowed = {}
    for name, deps in layers.items():
        reach = set(deps)
        for d in deps:
            reach |= allowed[d]
        allowed[name] = reach
    return allowed


def kit_files(core):
    for dirpath, _, files in os.walk(core):
        for fn in sorted(files):
            if fn.endswith(('.h', '.cpp')):
                yield os.path.relpath(os.path.join(dirpath, fn), os.path.dirname(core))


def strongly_connected(graph):
    """Tarjan's algorithm, iterative; returns the groups of more than one unit."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for nxt in edges:
                if nxt not in graph:
                    continue
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return groups


def read_symbols(objects):
    """Per folder: the symbols its objects define and those they use without defining."""
    defined, used = {}, {}
    for folder, files in objects.items():
        out = subprocess.run(['nm', '-P', '-A', *files], check=True, capture_output=True, text=True).stdout
        mine, wanted = set(), set()
        for line in out.splitlines():
            parts = line.split()
            if len(parts) < 3:
                continue
            name, kind = parts[1], parts[2]
            if kind == 'U':
                wanted.add(name)
            elif kind not in 'abdnrt':  # global definitions; lower case ones are file-local
                mine.add(name)
        defined[folder], used[folder] = mine, wanted - mine
    return defined, used


def check_symbols(listing, allowed):
    objects = {}
    with open(listing) as f:
        for line in f:
            folder, _, files = line.partition(':')
            if files.split():
                objects[folder.strip()] = files.split()
    defined, used = read_symbols(objects)
    faults = []
    for folder, wanted in sorted(used.items()):
        for name in sorted(wanted):
            owners = [f for f, names in defined.items() if name in names]
            if owners and not any(o in allowed[folder] for o in owners):
                shown = subprocess.run(['c++filt', name], capture_output=True, text=True).stdout.strip()
                faults.append(f'folder "{folder}" uses {shown}, which only folder(s) {owners} define')
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--src', default=os.path.join(os.path.dirname(__file__), '..', '..', 'src'))
    parser.add_argument('--objects', help="the build's list of each folder's object files (kit-objects.txt)")
    parser.add_argument('--list-cycles', action='store_true', help='name the units of every cycle')
    parser.add_argument('--cycles-only', action='store_true',
                        help='count the include cycles only; no layer table is read, nothing is checked')
    args = parser.parse_args()
    src = os.path.normpath(args.src)
    core = os.path.join(src, 'core')
    if not os.path.isdir(core):
        sys.exit(f'{core}: no such folder (name the source tree with --src)')
    allowed = None if args.cycles_only else read_layers(os.path.join(core, 'CMakeLists.txt'))

    faults = []
    graph = {}
    for rel in kit_files(core):
        parts = rel.split('/')
        folder = parts[1] if len(parts) > 2 else None
        if allowed is not None and folder is not None and folder not in allowed:
            faults.append(f'src/{rel}: folder "{folder}" is not declared in src/core/CMakeLists.txt')
        unit = os.path.splitext(rel)[0]
        graph.setdefault(unit, set())
        with open(os.path.join(src, rel), encoding='utf-8') as f:
            text = f.read()
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            line = text.count('\n', 0, match.start()) + 1
            head = target.split('/')
            if head[0] == 'core':
                graph[unit].add(os.path.splitext(target)[0])
            if allowed is None:
                continue
            if head[0] == 'core' and len(head) > 2:
                to = head[1]
                if folder is not None and to != folder and to not in allowed.get(folder, set()):
                    faults.append(f'src/{rel}:{line}: includes "{target}": folder "{folder}" '
                                  f'may include only {sorted(allowed.get(folder, set())) or "itself"}')
            elif head[0] not in ('core', 'engine') and os.path.exists(os.path.join(src, head[0])):
                faults.append(f'src/{rel}:{line}: includes "{target}": the kit includes no game code')

    if args.objects and allowed is not None:
        faults += check_symbols(args.objects, allowed)

    cycles = strongly_connected(graph)
    print(f'include cycles in src/core: {len(cycles)} '
          f'({sum(len(c) for c in cycles)} units; largest {max((len(c) for c in cycles), default=0)})')
    if args.list_cycles:
        for group in cycles:
            print('  cycle: ' + ' '.join(group))
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) or symbol(s) break the layers of src/core')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
