#!/usr/bin/env python3
"""Makes the rating badge's bitmap font from the installed Open Sans: white Latin-1 glyphs and a text BMFont file."""

import argparse
import math
import struct
import subprocess
import sys
from pathlib import Path

NAME = "open_sans_regular_64"
FOLDER = "lib_ads/lib_ads_nilopa"
FONT_FILE = "OpenSans-Regular.ttf"
FONT_FOLDERS = ["/usr/share/fonts", "/usr/local/share/fonts", "~/.local/share/fonts", "~/.fonts"]
SIZE = 64  # pixels to the em
PAGE_WIDTH, PAGE_HEIGHT = 1024, 512
MARGIN = 2  # clear pixels inside each glyph's box, so that scaling never picks up a neighbour
SOFT_HYPHEN = 0xAD
CHARACTERS = [code for code in (*range(0x20, 0x7F), *range(0xA0, 0x100)) if code != SOFT_HYPHEN]


class TrueType:
    """The measures of a TrueType font, in pixels at SIZE with y upwards."""

    def __init__(self, path):
        self.data = path.read_bytes()
        (count,) = struct.unpack_from(">H", self.data, 4)
        entries = struct.iter_unpack(">4s4xI4x", self.data[12 : 12 + 16 * count])
        self.tables = {tag.decode(): offset for tag, offset in entries}
        self.scale = SIZE / self.read("head", 18, "H")[0]
        self.ascent, self.descent = (value * self.scale for value in self.read("hhea", 4, "2h"))

    def read(self, table, offset, layout):
        return struct.unpack_from(">" + layout, self.data, self.tables[table] + offset)

    def glyph_of(self, code):
        """Looks a character up in the Windows Unicode map, which is a list of ranges."""
        maps = [self.read("cmap", 4 + 8 * index, "2HI") for index in range(self.read("cmap", 2, "H")[0])]
        start = next(offset for platform, encoding, offset in maps if (platform, encoding) == (3, 1))
        (column,) = self.read("cmap", start + 6, "H")
        for row in range(start + 16, start + 16 + column, 2):
            last, first, delta, jump = (self.read("cmap", row + at, "H")[0] for at in (-2, column, 2 * column, 3 * column))
            if first <= code <= last:
                index = self.read("cmap", row + 3 * column + jump + 2 * (code - first), "H")[0] if jump else code
                return (index + delta) % 0x10000
        sys.exit(f"{FONT_FILE} lacks the character {code:#x}")

    def advance(self, glyph):
        (listed,) = self.read("hhea", 34, "H")
        return self.read("hmtx", 4 * min(glyph, listed - 1), "H")[0] * self.scale

    def bounds(self, glyph):
        """Left, bottom, right and top."""
        if self.read("head", 50, "h")[0]:
            start, end = self.read("loca", 4 * glyph, "2I")
        else:
            start, end = (2 * half for half in self.read("loca", 2 * glyph, "2H"))
        return [value * self.scale for value in self.read("glyf", start + 2, "4h")] if end > start else [0] * 4


def find_font():
    for folder in FONT_FOLDERS:
        for path in sorted(Path(folder).expanduser().rglob(FONT_FILE)):
            return path
    sys.exit(f"{FONT_FILE} is not installed")


def lay_out(font):
    """Packs the glyphs in rows. Returns the page as SVG and its description."""
    base = round(font.ascent)
    lines = [
        f'info face="Open Sans" size={SIZE} bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1'
        f" padding={MARGIN},{MARGIN},{MARGIN},{MARGIN} spacing=0,0",
        f"common lineHeight={round(font.ascent - font.descent)} base={base}"
        f" scaleW={PAGE_WIDTH} scaleH={PAGE_HEIGHT} pages=1 packed=0",
        f'page id=0 file="{NAME}.png"',
        f"chars count={len(CHARACTERS)}",
    ]
    letters = []
    x = y = row_height = 0
    for code in CHARACTERS:
        glyph = font.glyph_of(code)
        left, bottom, right, top = font.bounds(glyph)
        left, top = math.floor(left) - MARGIN, math.ceil(top) + MARGIN
        width, height = math.ceil(right) + MARGIN - left, top - math.floor(bottom) + MARGIN
        if x + width > PAGE_WIDTH:
            x, y, row_height = 0, y + row_height, 0
        if y + height > PAGE_HEIGHT:
            sys.exit("the glyphs do not fit on the page")
        letters.append(f'<text x="{x - left}" y="{y + top}">&#{code};</text>')
        lines.append(
            f"char id={code} x={x} y={y} width={width} height={height} xoffset={left} yoffset={base - top}"
            f" xadvance={round(font.advance(glyph))} page=0 chnl=15"
        )
        x, row_height = x + width, max(row_height, height)
    page = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{PAGE_WIDTH}" height="{PAGE_HEIGHT}"'
        f' font-family="Open Sans" font-size="{SIZE}" fill="#fff">{"".join(letters)}</svg>'
    )
    return page, "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("resources", type=Path, help="the folder that receives the font")
    folder = parser.parse_args().resources / FOLDER
    page_file, description_file = folder / f"{NAME}.png", folder / f"{NAME}.fnt"

    page, description = lay_out(TrueType(find_font()))
    if page_file.exists() and description_file.exists() and description_file.read_text() == description:
        return
    folder.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--output", page_file], input=page.encode(), check=True)
    description_file.write_text(description)


if __name__ == "__main__":
    main()
