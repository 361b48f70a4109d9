#!/usr/bin/env python3
"""Fails when an include crosses the layer rule.

Usage: check_layers.py SOURCE_DIR LAYERS_FILE

LAYERS_FILE lists the libraries lowest first, one a line, as
"name=folder:link;link;...". A library's files may include headers of their
own library and of the libraries it links, and every one of those must be
declared below it. A test file may include its own test folder's files and
tests/support; a helper lives in tests/support/<library>/ and includes no
library and no helper folder above <library>. Both include forms count, and
a path is read as the compiler finds it: "..." first beside the including
file, then from the repository root; `..` steps are resolved.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
SOURCES = ('.h', '.hpp', '.c', '.cpp')
TOOL_FOLDERS = ('tests', 'bench', 'fuzz', 'samples', 'tools')


def read_layers(path):
    layers = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            head, _, links = line.partition(':')
            name, _, folder = head.partition('=')
            layers.append((name, folder, set(filter(None, links.split(';')))))
    return layers


def files_under(root, folder):
    for parent, dirs, names in os.walk(os.path.join(root, folder)):
        dirs[:] = [d for d in dirs if d != 'node_modules']
        for n in sorted(names):
            if n.endswith(SOURCES):
                yield os.path.join(parent, n)


def includes(root, path):
    """The repository paths a file includes; system headers are left out."""
    with open(path, errors='replace') as f:
        found = INCLUDE.findall(f.read())
    result = []
    for form, header in found:
        beside = os.path.normpath(os.path.join(os.path.dirname(path), header))
        if form == '"' and os.path.exists(beside):
            header = os.path.relpath(beside, root)
        else:
            header = os.path.normpath(header)
        if not header.startswith('..') and os.path.exists(os.path.join(root, header)):
            result.append(header)
    return result


def check_libraries(root, layers, faults):
    rank = {folder: i for i, (_, folder, _) in enumerate(layers)}
    name_of = {folder: name for name, folder, _ in layers}
    for index, (name, folder, links) in enumerate(layers):
        for link in links:
            below = [f for n, f, _ in layers if n == link]
            if below and rank[below[0]] > index:
                faults.append(f'{name} links {link}, a library above it')
        for path in files_under(root, folder):
            where = os.path.relpath(path, root)
            for header in includes(root, path):
                top = header.split('/', 1)[0]
                if top == folder or '/' not in header:
                    continue
                if top in TOOL_FOLDERS:
                    faults.append(f'{where}: includes {header}, which no library may use')
                elif top in rank and rank[top] > index:
                    faults.append(f'{where}: includes {header} of {name_of[top]}, a library above {name}')
                elif top in rank and name_of[top] not in links:
                    faults.append(f'{where}: includes {header} but {name} does not link {name_of[top]}')


def test_program_folder(root, path):
    """The folder of the test program a test file belongs to (nearest CMakeLists.txt)."""
    folder = os.path.dirname(path)
    while os.path.relpath(folder, root) != 'tests':
        if os.path.exists(os.path.join(folder, 'CMakeLists.txt')):
            return os.path.relpath(folder, root)
        folder = os.path.dirname(folder)
    return None


def helper_layer(header):
    """The library a path under tests/support/<library>/ belongs to, or None."""
    parts = header.split('/')
    return parts[2] if len(parts) > 3 and parts[:2] == ['tests', 'support'] else None


def check_tests(root, layers, faults):
    rank = {folder: i for i, (_, folder, _) in enumerate(layers)}
    for path in files_under(root, 'tests'):
        where = os.path.relpath(path, root)
        helper = helper_layer(where)
        if where.startswith('tests/support/') and helper not in rank:
            faults.append(f'{where}: a test helper outside the folder of its layer (tests/support/<library>/)')
        own = 'tests/support' if where.startswith('tests/support/') else test_program_folder(root, path)
        for header in includes(root, path):
            top = header.split('/', 1)[0]
            if helper in rank:
                used = helper_layer(header) or top
                if used in rank and rank[used] > rank[helper]:
                    faults.append(f'{where}: includes {header}, above the {helper} helpers')
            if top != 'tests':
                continue
            allowed = ['tests/support/'] + ([own + '/'] if own else [])
            if not any(header.startswith(a) for a in allowed):
                faults.append(f'{where}: includes {header} of another test folder (shared helpers go in tests/support)')


def main():
    root, layers_file = sys.argv[1], sys.argv[2]
    faults = []
    layers = read_layers(layers_file)
    check_libraries(root, layers, faults)
    check_tests(root, layers, faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) break the layer rule')
        return 1
    print('every include follows the layer rule')
    return 0


if __name__ == '__main__':
    sys.exit(main())
