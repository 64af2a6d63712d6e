#!/usr/bin/python3
"""Makes the page's copies of the content's fonts: only the characters the game can show, so that
the page downloads a few tens of kilobytes of fonts instead of most of a megabyte.

    tools/web/subset-fonts.py CONTENT_DIR OUT_DIR [SOURCE_DIR...]

Kept: Latin-1 (what the console can type), every character of the content's JSON strings, and
every character the sources spell in their own text (the exit marker's arrows are in code). The
name table stays whole: it carries the fonts' licence. Kerning stays; hinting goes (the glyphs are
drawn by our own rasterizer, which reads no hints). A file is only rewritten when it changes, so
that the page is not linked again for nothing.
"""
import io
import json
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

LATIN_1 = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
SOURCE_SUFFIXES = (".cpp", ".h")
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def files_under(folder, suffixes):
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(suffixes):
                yield os.path.join(root, name)


def content_characters(content_dir):
    found = set()
    for path in files_under(content_dir, (".json",)):
        with open(path, encoding="utf-8") as f:
            try:
                document = json.load(f)
            except ValueError as error:
                sys.exit(f"subset-fonts: {path} is not JSON: {error}")
        for text in strings_of(document):
            found.update(ord(c) for c in text)
    return found


def source_characters(source_dir):
    found = set()
    for path in files_under(source_dir, SOURCE_SUFFIXES):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        found.update(ord(c) for c in text if ord(c) > 0x7F)
        for short, long in ESCAPE.findall(text):
            found.add(int(short or long, 16))
    return found


def subset_bytes(font_path, codepoints):
    options = subset.Options()
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.hinting = False
    options.notdef_outline = True
    # Nothing here reads glyph substitutions, the maths table or the font tool's timestamp.
    options.drop_tables += ["GSUB", "MATH", "FFTM"]
    font = TTFont(font_path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    content_dir, out_dir, source_dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    fonts_dir = os.path.join(content_dir, "fonts")
    wanted = LATIN_1 | content_characters(content_dir)
    for source_dir in source_dirs:
        wanted |= source_characters(source_dir)
    wanted = {c for c in wanted if c >= 0x20}
    os.makedirs(out_dir, exist_ok=True)
    faces = sorted(name for name in os.listdir(fonts_dir) if name.endswith(".ttf"))
    if not faces:
        sys.exit(f"subset-fonts: no .ttf file in {fonts_dir}")
    for name in faces:
        source = os.path.join(fonts_dir, name)
        mapped = set(TTFont(source).getBestCmap())
        absent = sorted(c for c in wanted if c not in mapped)
        if absent:
            listed = ", ".join(f"U+{c:04X}" for c in absent[:12])
            print(f"subset-fonts: {name} has no glyph for {listed}{' ...' if len(absent) > 12 else ''}", file=sys.stderr)
        data = subset_bytes(source, sorted(wanted & mapped))
        target = os.path.join(out_dir, name)
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == data:
                    continue
        with open(target + ".tmp", "wb") as f:
            f.write(data)
        os.replace(target + ".tmp", target)
        print(f"subset-fonts: {name}: {os.path.getsize(source)} -> {len(data)} bytes, {len(wanted & mapped)} characters",
              file=sys.stderr)


if __name__ == "__main__":
    main()
