#!/usr/bin/env python3
"""Renders the drawings under art/ into the game's resources. See art/README.md for the format."""

import argparse
import hashlib
import itertools
import json
import math
import os
import re
import string
import subprocess
import sys
import tomllib
import xml.etree.ElementTree as xml
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

ART = Path(__file__).resolve().parent
FOREIGN_REFERENCE = re.compile(r'(href="|url\()([\w./-]+\.svg)#')
LOCAL_NAME = re.compile(r'(\sid="|href="#|url\(#)')
DEFS = re.compile(r"<defs>(.*)</defs>", re.DOTALL)


@dataclass(frozen=True)
class Picture:
    """One PNG file and the self-contained drawing that it shows."""

    source: Path
    file: str
    drawing: str
    width: int
    height: int

    def fingerprint(self):
        return hashlib.sha1(f"{self.width}x{self.height}{self.drawing}".encode()).hexdigest()


def load_tables():
    tables = {}
    for path in sorted(ART.rglob("*.toml")):
        for name, rows in tomllib.loads(path.read_text()).items():
            if tables.setdefault(name, rows) is not rows:
                sys.exit(f"{path}: the table '{name}' is defined twice")
    return tables


def inline_libraries(text, folder, values, libraries):
    """Turns references into other files into local ones and gathers those files' definitions."""

    def localise(match):
        path = (folder / match[2]).resolve()
        prefix = "-".join(path.relative_to(ART).with_suffix("").parts) + "--"
        if path not in libraries:
            libraries[path] = ""
            defs = string.Template(DEFS.search(path.read_text())[1]).safe_substitute(values)
            defs = LOCAL_NAME.sub(lambda name: name[1] + prefix, defs)
            libraries[path] = inline_libraries(defs, path.parent, values, libraries)
        return f"{match[1]}#{prefix}"

    return FOREIGN_REFERENCE.sub(localise, text)


def pictures_of(source, tables):
    text = source.read_text()
    header = xml.fromstring(text).attrib
    if "data-out" not in header:
        return
    for rows in itertools.product(*(tables[name] for name in header.get("data-each", "").split())):
        values = {key: value for row in rows for key, value in row.items()}
        libraries = {}
        drawing = string.Template(text).substitute(values)
        drawing = inline_libraries(drawing, source.parent, values, libraries)
        body, _, _ = drawing.rpartition("</svg>")
        drawing = f"{body}<defs>{''.join(libraries.values())}</defs></svg>"
        root = xml.fromstring(drawing).attrib
        names = set(re.findall(r'\sid="([^"]+)"', drawing))
        for name in re.findall(r'(?:href="|url\()#([^")$]+)[")]', body):
            if name not in names:
                raise ValueError(f"nothing is called '{name}'")
        for suffix, multiple in (("", 1), ("-hd", 2)):
            multiple *= float(root.get("data-sharpness", 1))
            width, height = (math.ceil(float(root[side]) * multiple) for side in ("width", "height"))
            yield Picture(source, f"{root['data-out']}{suffix}.png", drawing, width, height)


def render(picture, resources):
    target = resources / picture.file
    target.parent.mkdir(parents=True, exist_ok=True)
    size = ["--width", str(picture.width), "--height", str(picture.height)]
    result = subprocess.run(["rsvg-convert", *size, "--output", target], input=picture.drawing.encode())
    if result.returncode != 0:
        sys.exit(f"{picture.source}: cannot be rendered")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("resources", type=Path, help="the folder that receives the pictures")
    parser.add_argument("sources", type=Path, nargs="*", help="drawings to render (default: all)")
    arguments = parser.parse_args()

    tables = load_tables()
    pictures = []
    for source in arguments.sources or sorted(ART.rglob("*.svg")):
        try:
            pictures += pictures_of(source.resolve(), tables)
        except (KeyError, ValueError, OSError, xml.ParseError) as error:
            sys.exit(f"{source}: {error!r}")

    ledger = arguments.resources.with_name(arguments.resources.name + "-art.json")
    rendered = json.loads(ledger.read_text()) if ledger.exists() else {}
    stale = [
        picture
        for picture in pictures
        if rendered.get(picture.file) != picture.fingerprint()
        or not (arguments.resources / picture.file).exists()
    ]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(lambda picture: render(picture, arguments.resources), stale))
    ledger.write_text(json.dumps(rendered | {picture.file: picture.fingerprint() for picture in stale}))
    print(f"art: rendered {len(stale)} of {len(pictures)} pictures")


if __name__ == "__main__":
    main()
