#!/usr/bin/env python3
"""Compares the generated script registration with the registry list.

Usage: check_registry.py GENERATED_DIR REGISTRY_LIST FUNCTION_LIST

Reads the registration of LuaCrane2d.cpp and of each package unit in the
order the main unit opens them, and checks against the lists
(tests/lua/registry_list.lua, tools/registry_functions.txt):
  * every class, constant and global function registered is listed, with
    the listed base and collector (constant values are the census's, at run
    time);
  * they are registered in the listed order;
  * every function of a bound class and every global function is registered
    under its listed name, with as many forms as listed, in the listed order;
    each name that differs is named;
  * once every listed class is bound, the totals are the registry's.
Listed classes not bound yet are named, without failing.
"""
from collections import Counter
import re
import sys
from pathlib import Path

# The registry's totals, checked once every listed class is bound.
TOTALS = {"user types": 297, "classes": 269, "fields": 156, "global functions": 60, "constants": 113}
# The function list's own size: registrations, and distinct (class, name) pairs
# (the registry's, with the sound engine's hasSoundDevice added).
FUNCTION_TOTALS = (1631, 1510)


def read_list(path):
    entries = []
    for line in Path(path).read_text().splitlines():
        m = re.match(r'\s*\{"(class|const|global)", "([^"]+)"(.*)\},\s*$', line)
        if not m:
            continue
        kind, name, rest = m.groups()
        entry = {"kind": kind, "name": name}
        if kind == "class":
            base = re.search(r'base = "([^"]*)"', rest)
            entry["base"] = base.group(1) if base else ""
            entry["collector"] = "collector = true" in rest
        elif kind == "const":
            entry["value"] = int(rest.strip(", "))
        entries.append(entry)
    return entries


def read_functions(path):
    """(class, name) per registration, in order; the class is "" for a global function."""
    functions = []
    for line in Path(path).read_text().splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        functions.append(tuple(words) if len(words) == 2 else ("", words[0]))
    return functions


def registration_text(generated):
    main = (generated / "LuaCrane2d.cpp").read_text()
    text = [main]
    for name in re.findall(r"\n  tolua_Crane2d_open_(\w+)\(tolua_S\);", main):
        unit = (generated / f"LuaCrane2d_{name}.cpp").read_text()
        at = unit.index(f"\nvoid tolua_Crane2d_open_{name}(lua_State* tolua_S)")
        text.append(unit[at:])
    # The C branch of each collector choice is never compiled.
    return re.sub(r"\n\s*#else\n.*?\n\s*#endif", "\n", "\n".join(text), flags=re.S)


def read_registration(text):
    found, counts, functions = [], dict.fromkeys(TOTALS, 0), []
    counts["user types"] = len(set(re.findall(r'tolua_usertype\(tolua_S,"([^"]+)"\)', text)))
    depth, module = 0, None
    pattern = re.compile(r'tolua_(cclass|beginmodule|endmodule|function|variable|constant)\(tolua_S(?:,"([^"]*)")?'
                         r'(?:,"([^"]*)","([^"]*)",(\w+))?')
    for m in pattern.finditer(text):
        op, name, _, base, collector = m.groups()
        if op == "cclass":
            counts["classes"] += 1
            found.append({"kind": "class", "name": name, "base": base, "collector": collector != "NULL"})
        elif op == "beginmodule":
            depth, module = depth + 1, name
        elif op == "endmodule":
            depth, module = max(depth - 1, 0), None
        elif op == "function":
            functions.append((module or "", name))
            if depth == 0:
                counts["global functions"] += 1
                found.append({"kind": "global", "name": name})
        elif op == "variable":
            counts["fields"] += 1
        elif op == "constant" and depth == 0:
            counts["constants"] += 1
            found.append({"kind": "const", "name": name})
    return found, counts, functions


def describe(function):
    return " ".join(part for part in function if part)


def compare_functions(registered, listed):
    """The differences between the registered and the listed functions, name by name."""
    errors = []
    have, want = Counter(registered), Counter(listed)
    for function in dict.fromkeys(listed + registered):
        if have[function] == want[function]:
            continue
        if not have[function]:
            errors.append(f"{describe(function)} is listed but not registered")
        elif not want[function]:
            errors.append(f"{describe(function)} is registered but not listed")
        else:
            errors.append(f"{describe(function)}: {have[function]} forms registered, {want[function]} listed")
    if not errors:
        for at, (got, expected) in enumerate(zip(registered, listed)):
            if got != expected:
                errors.append(f"{describe(got)} is registered where the list has {describe(expected)} "
                              f"(registration {at + 1}), against the list's order")
                break
    return errors


def main():
    generated, listed, listed_functions = Path(sys.argv[1]), read_list(sys.argv[2]), read_functions(sys.argv[3])
    text = registration_text(generated)
    found, counts, functions = read_registration(text)
    by_name = {(e["kind"], e["name"]): e for e in listed}
    position = {(e["kind"], e["name"]): i for i, e in enumerate(listed)}
    errors = []
    last = -1
    for entry in found:
        key = (entry["kind"], entry["name"])
        want = by_name.get(key)
        if want is None:
            errors.append(f"{entry['kind']} {entry['name']} is registered but not in the registry list")
            continue
        if entry["kind"] == "class":
            if entry["base"] != want["base"]:
                errors.append(f"class {entry['name']}: base '{entry['base']}', listed '{want['base']}'")
            if entry["collector"] != want["collector"]:
                errors.append(f"class {entry['name']}: collector {entry['collector']}, listed {want['collector']}")
        if position[key] < last:
            errors.append(f"{entry['kind']} {entry['name']} is registered after {listed[last]['name']}, "
                          "against the registry list's order")
        last = max(last, position[key])
    registered = {(e["kind"], e["name"]) for e in found}
    missing = [e["name"] for e in listed if e["kind"] == "class" and (e["kind"], e["name"]) not in registered]
    if (len(listed_functions), len(set(listed_functions))) != FUNCTION_TOTALS:
        errors.append(f"the function list holds {len(listed_functions)} registrations of "
                      f"{len(set(listed_functions))} names, the registry has {FUNCTION_TOTALS[0]} of {FUNCTION_TOTALS[1]}")
    unbound = set(missing)
    errors += compare_functions(functions, [f for f in listed_functions if f[0] not in unbound])
    if not missing:
        for what, total in TOTALS.items():
            if counts[what] != total:
                errors.append(f"{counts[what]} {what}, the registry has {total}")
    if errors:
        print("registry check failed:\n  " + "\n  ".join(errors), file=sys.stderr)
        return 1
    if missing:
        print(f"registry check: {len(missing)} listed classes not bound yet, totals not checked: "
              + ", ".join(missing))
    return 0


if __name__ == "__main__":
    sys.exit(main())
