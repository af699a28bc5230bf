#!/usr/bin/env python3
"""Builds one release package: a zip holding the plug-in, its help, the
starter catalogue and the user guide, in one folder named like the zip.

    python3 make_package.py --version 1.0.0 --arch x64 --library XVelmora.8bf
        --help XVelmora.chm --catalogue CATALOGUE_DIR --guide Velmora-Guide.html.in
        --png-header png.h --zlib-header zlib.h --jpeg-docs DOC_DIR --out velmora-1.0.0-x64.zip

The guide's licence section is taken from the files of the libraries that are
linked in (the installed headers and libjpeg-turbo's documentation), so that it
always matches what was built. The zip is written with fixed dates and in
sorted order: the same inputs give the same bytes.
"""
import argparse
import html
import os
import re
import sys
import zipfile

FIXED_DATE = (2026, 1, 1, 0, 0, 0)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def section(text, start, end, name):
    """The text from the line holding `start` up to (not including) the line
    holding `end`."""
    lines = text.splitlines()
    first = next((i for i, l in enumerate(lines) if start in l), None)
    last = next((i for i, l in enumerate(lines) if first is not None and i > first and end in l), None)
    if first is None or last is None:
        sys.exit("make_package: no licence text (%s) found" % name)
    return "\n".join(lines[first:last]).strip("\n")


def uncomment(text):
    """Strips a C comment's leading ' * ' from every line."""
    return "\n".join(re.sub(r"^\s?\*( |$)", "", line) for line in text.splitlines())


def licences(png_header, zlib_header, jpeg_docs):
    png = uncomment(section(read(png_header), "COPYRIGHT NOTICE, DISCLAIMER, and LICENSE",
                            "END OF COPYRIGHT NOTICE", "libpng"))
    zlib_text = section(read(zlib_header), "Copyright (C)", "The data format used", "zlib")
    jpeg = read(os.path.join(jpeg_docs, "LICENSE.md")).strip()
    ijg = section(read(os.path.join(jpeg_docs, "README.ijg")), "LEGAL ISSUES", "REFERENCES",
                  "libjpeg-turbo README.ijg")
    parts = [
        ("libpng", png),
        ("libjpeg-turbo (BSD-style licences)", jpeg),
        ("libjpeg-turbo: the Independent JPEG Group's software (IJG licence)", ijg),
        ("zlib", zlib_text),
    ]
    return "\n".join('<h3>%s</h3>\n<pre class="licence">%s</pre>' % (html.escape(title), html.escape(body))
                     for title, body in parts)


def main():
    p = argparse.ArgumentParser(add_help=False)
    for name in ("version", "arch", "library", "help", "catalogue", "guide", "png-header",
                 "zlib-header", "jpeg-docs", "out"):
        p.add_argument("--" + name, required=True)
    a = p.parse_args()

    guide = read(a.guide)
    guide = guide.replace("@VERSION@", a.version).replace("@ARCH@", a.arch)
    guide = guide.replace("@LICENCES@", licences(a.png_header, a.zlib_header, a.jpeg_docs))

    root = os.path.splitext(os.path.basename(a.out))[0] + "/"
    entries = [(root + "XVelmora.8bf", a.library), (root + "XVelmora.chm", a.help)]
    pictures = os.path.join(a.catalogue, "Velmora")
    if not os.path.isdir(pictures):
        sys.exit("make_package: no catalogue in %s" % a.catalogue)
    for folder, dirs, files in os.walk(pictures):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            entries.append((root + os.path.relpath(path, a.catalogue).replace(os.sep, "/"), path))

    # Written beside the target and renamed, so a failed run leaves no
    # half-written package under the real name.
    work = a.out + ".part"
    with zipfile.ZipFile(work, "w", zipfile.ZIP_DEFLATED) as z:
        for name, path in entries:
            info = zipfile.ZipInfo(name, FIXED_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(path, "rb") as f:
                z.writestr(info, f.read())
        info = zipfile.ZipInfo(root + "Velmora-Guide.html", FIXED_DATE)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        z.writestr(info, guide.encode("utf-8"))
    os.replace(work, a.out)


if __name__ == "__main__":
    main()
