#!/usr/bin/env python3
"""Writes the seed corpus and the dictionary of the template fuzz target from
the game's content: the smallest template of every folder and the smallest
scenes, and every key, component class and template path the content uses.
    tests/fuzz/template/make_corpus.py"""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
ASSETS = HERE.parents[2] / "assets"
PER_FOLDER = 2
MAX_SEED_BYTES = 6000


def documents():
    for path in sorted(ASSETS.rglob("*.json")):
        if path.stem.count(".") or not path.is_file():
            continue  # sidecars such as X.slice.json
        try:
            doc = json.loads(path.read_text())
        except ValueError:
            continue
        if isinstance(doc, dict) and ("objects" in doc or "components" in doc or
                                      "children" in doc or "template" in doc):
            yield path, doc


def words(node, out):
    if isinstance(node, dict):
        for key, value in node.items():
            out.add(key)
            if key in ("class", "template") and isinstance(value, str):
                out.add(value)
            words(value, out)
    elif isinstance(node, list):
        for item in node:
            words(item, out)


def main():
    corpus = HERE / "corpus"
    corpus.mkdir(exist_ok=True)
    by_folder = {}
    vocabulary = set()
    for path, doc in documents():
        words(doc, vocabulary)
        if path.stat().st_size <= MAX_SEED_BYTES:
            by_folder.setdefault(path.parent, []).append(path)
    for folder, paths in sorted(by_folder.items()):
        # the stage folders hold near copies of each other
        keep = 1 if "Stage" in folder.parts else PER_FOLDER
        for path in sorted(paths, key=lambda p: p.stat().st_size)[:keep]:
            name = path.relative_to(ASSETS).as_posix().replace("/", "-")
            (corpus / name).write_bytes(path.read_bytes())
    lines = ["# keys, component classes and template paths of the game's content"]
    lines += ['"' + word.replace("\\", "\\\\").replace('"', '\\"') + '"'
              for word in sorted(vocabulary) if word.isprintable()]
    (HERE / "template.dict").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
