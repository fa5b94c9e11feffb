#!/usr/bin/env python3
"""Renders the recipes under sound/ into the game's resources. See sound/README.md for the format."""

import argparse
import hashlib
import importlib
import inspect
import json
import sys
from array import array
from concurrent.futures import ProcessPoolExecutor
from functools import cache
from pathlib import Path

sys.dont_write_bytecode = True

from cookbook import RECIPES
from synth import RAW, sox

SOUND = Path(__file__).resolve().parent
FORMATS = {"ogg": ["-C", "5", "--comment", ""], "caf": ["-e", "signed", "-b", "16"]}

for recipes in sorted(SOUND.glob("recipes/*.py")):
    importlib.import_module(f"recipes.{recipes.stem}")


@cache
def source_of(name):
    return inspect.getsource(RECIPES[name].make)


def fingerprint(name):
    """Covers the recipe, what its file shares between recipes, the scores that it reads and the synthesiser."""
    text = Path(inspect.getfile(RECIPES[name].make)).read_text()
    for other in RECIPES.keys() - {name}:
        text = text.replace(source_of(other), "")
    scores = [path for path in SOUND.glob("scores/*.txt") if f'"{path.stem}"' in text]
    shared = [path.read_text() for path in sorted([*SOUND.glob("*.py"), *scores])]
    return hashlib.sha1("".join([text.replace("\n\n", ""), *shared]).encode()).hexdigest()


def render(name, folder):
    raw = array("f", RECIPES[name].cook().samples).tobytes()
    for suffix, options in FORMATS.items():
        sox(*RAW, "-", *options, folder / f"{name}.{suffix}", feed=raw)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("resources", type=Path, help="the folder that receives the sounds")
    parser.add_argument("names", nargs="*", help="sounds to render (default: all)")
    arguments = parser.parse_args()
    if unknown := set(arguments.names) - RECIPES.keys():
        parser.error(f"no recipe for {', '.join(sorted(unknown))}")

    folder = arguments.resources / "assets/sounds"
    folder.mkdir(parents=True, exist_ok=True)
    ledger = arguments.resources.with_name(arguments.resources.name + "-sound.json")
    rendered = json.loads(ledger.read_text()) if ledger.exists() else {}
    wanted = {name: fingerprint(name) for name in arguments.names or RECIPES}
    stale = [
        name
        for name in wanted
        if rendered.get(name) != wanted[name] or not all((folder / f"{name}.{suffix}").exists() for suffix in FORMATS)
    ]
    stale.sort(key=lambda name: RECIPES[name].loop or 0, reverse=True)  # the longest start first
    with ProcessPoolExecutor() as pool:
        list(pool.map(render, stale, [folder] * len(stale)))
    ledger.write_text(json.dumps(rendered | wanted))
    print(f"sound: rendered {len(stale)} of {len(wanted)} sounds")


if __name__ == "__main__":
    main()
