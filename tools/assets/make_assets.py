#!/usr/bin/env python3
"""Makes every generated asset of the game: models under assets/models, textures under
assets/textures, interface pictures under assets/sprites, the icons under desktop/icons and
assets/icon.png. The files are committed; run this (`make assets`) after changing a generator.

    tools/assets/make_assets.py            rewrite the files that changed
    tools/assets/make_assets.py --check    regenerate in memory and list the committed files that
                                           differ, are missing or are no longer made (exit 1)

A generator is a module here with a generate(out) function; it hands its results to
out.model(name, document), out.texture(name, width, height, rgba_bytes),
out.sprite(name, width, height, rgba_bytes) or out.file(path_from_the_repository, bytes). Textures,
sprites and the pictures inside models get their mip chains here (png.mip_stack()).
Add new ones to GENERATORS: two generators may not make one file.
"""
import argparse
import importlib
import os
import sys

import png

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GENERATORS = ["icons", "sprites", "fruits", "promos", "samples", "people", "town_buildings", "town_outdoors", "town_cars",
              "furniture", "interface_icons", "textures", "outfits", "fittings"]
# Folders this script owns completely: a file there that no generator makes is stale.
OWNED = ["assets/models", "assets/textures", "assets/sprites", "desktop/icons"]


class Output:
    def __init__(self):
        self.files = {}  # path relative to the repository -> bytes
        self.maker = {}

    def _add(self, relative, data, generator):
        if relative in self.files:
            raise SystemExit("make_assets: %s made by both %s and %s" % (relative, self.maker[relative], generator))
        self.files[relative] = data
        self.maker[relative] = generator

    def bind(self, generator):
        out = self

        class Bound:
            def model(self, name, document):
                out._add("assets/models/%s.glb" % name, document.to_glb(), generator)

            # Textures and sprites come with their smaller levels in a second file beside them,
            # NAME.mips.png (png.mip_stack()), which the game uploads instead of building them.
            def texture(self, name, width, height, rgba):
                self._picture("assets/textures/" + name, width, height, rgba)

            def sprite(self, name, width, height, rgba):
                self._picture("assets/sprites/" + name, width, height, rgba)

            def _picture(self, stem, width, height, rgba):
                out._add(stem + ".png", png.encode(width, height, rgba), generator)
                if width > 1 or height > 1:
                    out._add(stem + ".mips.png", png.encode(*png.mip_stack(width, height, rgba)), generator)

            def file(self, relative, data):
                out._add(relative, data, generator)

        return Bound()


def make_all():
    sys.dont_write_bytecode = True  # no __pycache__ beside the generators
    sys.path.insert(0, HERE)
    out = Output()
    for name in GENERATORS:
        importlib.import_module(name).generate(out.bind(name))
    return out.files


def committed():
    found = set()
    for folder in OWNED:
        root = os.path.join(ROOT, folder)
        for dirpath, _, names in os.walk(root):
            for n in names:
                found.add(os.path.relpath(os.path.join(dirpath, n), ROOT).replace(os.sep, "/"))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = parser.parse_args()
    files = make_all()
    stale = sorted(committed() - set(files))
    if args.check:
        bad = []
        for relative, data in sorted(files.items()):
            path = os.path.join(ROOT, relative)
            if not os.path.exists(path):
                bad.append("missing   " + relative)
            elif open(path, "rb").read() != data:
                bad.append("differs   " + relative)
        bad += ["not made  " + s for s in stale]
        for line in bad:
            print("make_assets: " + line, file=sys.stderr)
        if bad:
            print("make_assets: run `make assets` and commit the result", file=sys.stderr)
            return 1
        return 0
    for relative, data in sorted(files.items()):
        path = os.path.join(ROOT, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if not os.path.exists(path) or open(path, "rb").read() != data:
            with open(path, "wb") as f:
                f.write(data)
            print("make_assets: wrote " + relative)
    for s in stale:
        os.remove(os.path.join(ROOT, s))
        print("make_assets: removed " + s)
    return 0


if __name__ == "__main__":
    sys.exit(main())
