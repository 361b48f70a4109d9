#!/usr/bin/env python3
"""Compares the generated script registration with the registry list.

Usage: check_registry.py GENERATED_DIR REGISTRY_LIST

Reads the registration of LuaCrane2d.cpp and of each package unit in the
order the main unit opens them, and checks against the list
(tests/lua/registry_list.lua):
  * every class, constant and global function registered is listed, with
    the listed base and collector (constant values are the census's, at run
    time);
  * they are registered in the listed order;
  * once every listed class is bound, the totals are the registry's.
Listed classes not bound yet are named, without failing.
"""
import re
import sys
from pathlib import Path

# The registry's totals, checked once every listed class is bound.
TOTALS = {"user types": 297, "classes": 269, "function registrations": 1630, "distinct names": 1509,
          "fields": 156, "global functions": 60, "constants": 113}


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
    found, counts, names = [], dict.fromkeys(TOTALS, 0), set()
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
            counts["function registrations"] += 1
            names.add((module or "") + ":" + name)
            if depth == 0:
                counts["global functions"] += 1
                found.append({"kind": "global", "name": name})
        elif op == "variable":
            counts["fields"] += 1
        elif op == "constant" and depth == 0:
            counts["constants"] += 1
            found.append({"kind": "const", "name": name})
    counts["distinct names"] = len(names)
    return found, counts


def main():
    generated, listed = Path(sys.argv[1]), read_list(sys.argv[2])
    text = registration_text(generated)
    found, counts = read_registration(text)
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
    if not missing:
        # Distinct names count one per (class, function name) pair, so a form
        # standing in for a missing name is caught as well.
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
