#!/usr/bin/env python3
"""Runs check_layers.py on small source trees written for each case."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')
TABLE = 'tessal_kit_folder(low)\ntessal_kit_folder(mid DEPS low)\ntessal_kit_folder(high DEPS mid)\n'


def run(files, table=TABLE, objects=None, options=()):
    """Writes src/<path> for each entry (no layer table if table is None), runs the check; returns
    (exit status, output)."""
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, 'src')
        tree = {'game/Game.h': '', **files}
        if table is not None:
            tree['core/CMakeLists.txt'] = table
        for path, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), 'w') as f:
                f.write(textwrap.dedent(text))
        args = [sys.executable, SCRIPT, '--src', src, '--list-cycles', *options]
        if objects:
            listing = os.path.join(root, 'objects.txt')
            with open(listing, 'w') as f:
                for folder, units in objects.items():
                    built = []
                    for unit in units:
                        obj = os.path.join(root, unit.replace('/', '_') + '.o')
                        subprocess.run(['c++', '-std=c++20', '-c', '-I', src, '-o', obj,
                                        os.path.join(src, unit)], check=True)
                        built.append(obj)
                    f.write(f'{folder}: {" ".join(built)}\n')
            args += ['--objects', listing]
        done = subprocess.run(args, capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class IncludeRules(unittest.TestCase):
    CASES = [
        # (name, files, passes, expected output)
        ('own_folder_and_below', {'core/high/A.h': '#include "core/high/B.h"\n#include "core/low/C.h"\n',
                                  'core/high/B.h': '', 'core/low/C.h': '#include "engine/Log.h"\n'},
         True, 'include cycles in src/core: 0'),
        ('upward_include', {'core/low/A.cpp': '#include "core/mid/B.h"\n', 'core/mid/B.h': ''},
         False, 'src/core/low/A.cpp:1: includes "core/mid/B.h": folder "low" may include only itself'),
        ('game_code', {'core/mid/A.h': '#include "game/Game.h"\n'},
         False, 'src/core/mid/A.h:1: includes "game/Game.h": the kit includes no game code'),
        ('undeclared_folder', {'core/extra/A.h': ''},
         False, 'folder "extra" is not declared in src/core/CMakeLists.txt'),
    ]

    def test_cases(self):
        for name, files, passes, expected in self.CASES:
            with self.subTest(name):
                status, out = run(files)
                self.assertEqual(status == 0, passes, out)
                self.assertIn(expected, out)

    def test_a_dependency_declared_later_is_refused(self):
        status, out = run({}, table='tessal_kit_folder(mid DEPS low)\ntessal_kit_folder(low)\n')
        self.assertNotEqual(status, 0)
        self.assertIn('folder mid depends on [\'low\'], which are not declared before it', out)

    def test_cycles_are_counted_by_unit(self):
        # A.h and A.cpp are one unit: A -> B -> A is one cycle of two; C reaches it but is not in it.
        status, out = run({'core/mid/A.h': '', 'core/mid/A.cpp': '#include "core/mid/B.h"\n',
                           'core/mid/B.h': '#include "core/mid/A.h"\n', 'core/mid/C.h': '#include "core/mid/A.h"\n'})
        self.assertEqual(status, 0, out)
        self.assertIn('include cycles in src/core: 1 (2 units; largest 2)', out)
        self.assertIn('cycle: core/mid/A core/mid/B', out)

    def test_cycles_only_counts_a_tree_without_folders(self):
        # A flat tree from before the layer table: an upward or game include is nothing to check,
        # only the cycle is counted.
        files = {'core/A.h': '#include "core/B.h"\n#include "game/Game.h"\n',
                 'core/B.cpp': '#include "core/A.h"\n', 'core/B.h': ''}
        status, out = run(files, table=None, options=['--cycles-only'])
        self.assertEqual(status, 0, out)
        self.assertIn('include cycles in src/core: 1 (2 units; largest 2)', out)
        self.assertIn('cycle: core/A core/B', out)
        self.assertNotIn('game code', out)

    def test_without_a_table_the_check_stops(self):
        status, out = run({'core/low/A.h': ''}, table=None)
        self.assertNotEqual(status, 0)
        self.assertIn('CMakeLists.txt: no folder table to check against', out)


class SymbolRules(unittest.TestCase):
    # A function declared in the low folder and defined in the high one: no include crosses the
    # layers, yet low cannot link without high.
    SEAM = {'core/low/Seam.h': 'int Answer();\n',
            'core/low/User.cpp': '#include "core/low/Seam.h"\nint Use() { return Answer(); }\n',
            'core/high/Answer.cpp': '#include "core/low/Seam.h"\nint Answer() { return 42; }\n'}

    def test_a_seam_defined_above_fails(self):
        status, out = run(self.SEAM, objects={'low': ['core/low/User.cpp'], 'high': ['core/high/Answer.cpp']})
        self.assertNotEqual(status, 0)
        self.assertIn('folder "low" uses Answer(), which only folder(s) [\'high\'] define', out)

    def test_using_what_a_lower_folder_defines_passes(self):
        files = {'core/low/Seam.h': 'int Answer();\n',
                 'core/low/Answer.cpp': '#include "core/low/Seam.h"\nint Answer() { return 42; }\n',
                 'core/high/User.cpp': '#include "core/low/Seam.h"\nint Use() { return Answer(); }\n'}
        status, out = run(files, objects={'low': ['core/low/Answer.cpp'], 'high': ['core/high/User.cpp']})
        self.assertEqual(status, 0, out)


if __name__ == '__main__':
    unittest.main()
