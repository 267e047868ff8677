#!/usr/bin/python3
"""Holds every #include of the game's code to the layering table of
docs/architecture.md ("Layers").

    tools/layers/check_layers.py [ROOT]

The table is read from the document itself, so the rule and its description
cannot drift apart:

- "| layer | folders | may include | why |": every source file belongs to the
  layer whose folder (or file) is the longest prefix of its path; a file may
  include its own layer and the layers listed for it.
- "| file | also includes | why |": the few includes that go against the layers,
  each with its reason. An exception no longer used is an error too, so the
  list stays true.

The layers of CMakeLists.txt (`vondrel_layer(NAME SOURCES folders USES layers
...)`) must link exactly the layers their row may include, so the build and the
table agree too.

Exits 1 naming each include that breaks the table, 0 when all hold.
"""
import pathlib
import re
import sys

# resolved, so a relative root compares with the resolved include paths below
ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2]).resolve()
DOC = ROOT / "docs" / "architecture.md"
# the built code: the game and the tools compiled with it
CHECKED = ["src", "tools/balancebot", "tools/cli"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
CODE = re.compile(r"`([^`]+)`")


def tables(text):
    """Every markdown table of the document, as (header cells, rows of cells)."""
    found, rows = [], []
    for line in text.splitlines() + [""]:
        if line.startswith("|"):
            rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
        elif rows:
            if len(rows) > 2:
                found.append((rows[0], rows[2:]))
            rows = []
    return found


def read_table(text, header):
    for head, rows in tables(text):
        if [h.lower() for h in head[: len(header)]] == header:
            return rows
    sys.exit(f"{DOC}: no table with the columns {' | '.join(header)}")


def names(cell):
    return [n.strip().strip("`") for n in cell.split(",") if n.strip() not in ("", "—", "-")]


def load_rules():
    text = DOC.read_text(encoding="utf-8")
    layers = {}  # name -> (folders, allowed layers)
    for row in read_table(text, ["layer", "folders", "may include"]):
        name = row[0].strip("`")
        if name in layers:
            sys.exit(f"{DOC}: layer {name} is in the table twice")
        layers[name] = (CODE.findall(row[1]), set(names(row[2])))
    for name, (folders, allowed) in layers.items():
        for other in allowed - layers.keys():
            sys.exit(f"{DOC}: layer {name} may include {other}, which is not a layer of the table")
        for folder in folders:
            if not (ROOT / folder).exists():
                sys.exit(f"{DOC}: layer {name} names {folder}, which does not exist")
    exceptions = {}  # (file, included header) -> used
    for row in read_table(text, ["file", "also includes", "why"]):
        if not row[2]:
            sys.exit(f"{DOC}: the exception for {row[0]} gives no reason")
        for header in CODE.findall(row[1]):
            exceptions[(row[0].strip("`"), header)] = False
    return layers, exceptions


def owner(path, layers):
    """The layer whose folder is the longest prefix of path, or None."""
    best, length = None, -1
    for name, (folders, _) in layers.items():
        for folder in folders:
            if (path == folder or path.startswith(folder.rstrip("/") + "/")) and len(folder) > length:
                best, length = name, len(folder)
    return best


def resolve(including, header):
    """The repository path a quoted include names, or None for an outside header."""
    for base in (including.parent, ROOT / "src", ROOT):
        candidate = (base / header).resolve()
        if candidate.is_file() and ROOT in candidate.parents:
            return candidate.relative_to(ROOT).as_posix()
    return None


def check_cmake(layers):
    """Each CMake layer links exactly the layers its row of the table may include."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    calls = re.findall(r"^vondrel_layer\(([^)]*)\)", text, re.MULTILINE)
    sources, uses = {}, {}
    for call in calls:
        words = re.sub(r"\$<[^>]*>", "", call).split()
        name, section = words[0], None
        sources[name], uses[name] = [], []
        for word in words[1:]:
            if word in ("SOURCES", "USES", "LIBS"):
                section = word
            elif section == "SOURCES":
                sources[name].append(word)
            elif section == "USES":
                uses[name].append(word)
    rows = {target: owner(folders[0], layers) for target, folders in sources.items() if folders}
    errors = []
    for target, row in rows.items():
        if row is None:
            errors.append(f"CMakeLists.txt: {target} builds {sources[target][0]}, which no layer of the table owns")
            continue
        linked = {rows.get(u, u) for u in uses[target]}
        allowed = layers[row][1]
        for extra in sorted(linked - allowed, key=str):
            errors.append(f"CMakeLists.txt: {target} links {extra}, which layer {row} may not include")
        for missing in sorted(allowed - linked):
            errors.append(f"CMakeLists.txt: {target} does not link {missing}, which layer {row} may include")
    return errors


def main():
    layers, exceptions = load_rules()
    errors = check_cmake(layers)
    for top in CHECKED:
        for source in sorted((ROOT / top).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            path = source.relative_to(ROOT).as_posix()
            layer = owner(path, layers)
            if layer is None:
                errors.append(f"{path}: no layer of the table owns this file; add its folder to docs/architecture.md")
                continue
            for header in INCLUDE.findall(source.read_text(encoding="utf-8")):
                target = resolve(source, header)
                if target is None:
                    continue
                target_layer = owner(target, layers)
                if target_layer == layer or target_layer in layers[layer][1]:
                    continue
                if (path, header) in exceptions:
                    exceptions[(path, header)] = True
                    continue
                errors.append(
                    f'{path}: #include "{header}": layer {layer} may not include {target_layer or target} '
                    f"(docs/architecture.md, Layers)")
    for (path, header), used in exceptions.items():
        if not used:
            errors.append(f'docs/architecture.md: the exception "{path} includes {header}" is no longer used; remove it')
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} break(s) of the layering table")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
