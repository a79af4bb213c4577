#!/usr/bin/env python3
"""Checks that the README's "Layout" section matches the folders of the tree.

Every folder below src/ must be named there, and every folder of src/ the section names must exist.
In a bullet, a folder written with its path from src/ (`src/engine/`) stands for itself, and a bare
one (`sdl/`) for a sub-folder of the last such path before it in the same bullet; folders outside
src/ are not checked. Lists every mismatch and fails when there is one.

Usage: check_readme_layout.py [ROOT]
"""
import os
import re
import sys

FOLDER = re.compile(r'`([\w./-]+/)`')


def named_folders(readme):
    with open(readme, encoding='utf-8') as f:
        text = f.read()
    section = re.search(r'^## Layout\n(.*?)(?=^## |\Z)', text, re.S | re.M)
    if not section:
        sys.exit(f'{readme}: no "## Layout" section')
    named = set()
    for bullet in re.split(r'^- ', section.group(1), flags=re.M):
        parent = None
        for folder in FOLDER.findall(bullet):
            folder = folder.rstrip('/')
            if folder.startswith('src/'):
                parent = folder
                named.add(folder)
            elif '/' not in folder and parent is not None:
                named.add(f'{parent}/{folder}')
    return named


def main():
    root = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    named = named_folders(os.path.join(root, 'README.md'))
    present = set()
    for dirpath, dirs, _ in os.walk(os.path.join(root, 'src')):
        dirs[:] = [d for d in dirs if not d.startswith('.')]
        present.update(os.path.relpath(os.path.join(dirpath, d), root) for d in dirs)
    faults = [f'README.md names {folder}/, which does not exist' for folder in sorted(named)
              if not os.path.isdir(os.path.join(root, folder))]
    faults += [f'README.md does not name {folder}/' for folder in sorted(present - named)]
    for fault in faults:
        print(fault)
    if faults:
        print('the "Layout" section of README.md and the folders of the tree differ')
        return 1
    print(f'README.md names the {len(present)} folders below src/')
    return 0


if __name__ == '__main__':
    sys.exit(main())
