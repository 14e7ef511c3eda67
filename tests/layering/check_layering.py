#!/usr/bin/env python3
"""Holds the walls of the source tree. Fails, naming file and line, when

- a file outside a ui/ folder includes a header of a ui/ folder, a header of Qt Gui, Widgets,
  PrintSupport or Network (also in the module-qualified form <QtGui/QColor>) or of QScintilla:
  the logic (pelmar_core) stands on Qt Core only;
- a file includes a header of a subsystem folder that comes after its own in FOLDER_ORDER: a
  folder may include only itself and the folders before it.

A header of src/ counts in either form, "shell/X.h" or <shell/X.h>.

Usage: check_layering.py SRC_DIR QT_INCLUDE_DIR...
(the include directories of Qt Core; the Qt include root is the parent of the one named QtCore)
"""

import os
import re
import sys

FOLDER_ORDER = [
    "settings", "platform", "files", "colouring", "documents", "recovery", "views", "explorer",
    "findreplace", "associated", "searchlist", "findfiles", "tape", "compare", "transfer",
    "options", "cli", "shell",
]
WIDGET_MODULES = ["QtGui", "QtWidgets", "QtPrintSupport", "QtNetwork"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def module_headers(qt_root):
    """Header names of the modules the logic may not use, less those Qt Core has as well."""
    core = set(os.listdir(os.path.join(qt_root, "QtCore")))
    names = {}
    for module in WIDGET_MODULES:
        folder = os.path.join(qt_root, module)
        if not os.path.isdir(folder):
            continue
        for name in os.listdir(folder):
            if name not in core:
                names.setdefault(name, module)
    return names


def breaches(src_dir, widget_headers):
    root = os.path.dirname(os.path.abspath(src_dir))
    for top, _dirs, files in os.walk(src_dir):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(top, name)
            rel = os.path.relpath(path, src_dir).replace(os.sep, "/")
            parts = rel.split("/")
            folder = parts[0] if len(parts) > 1 else None
            in_ui = "ui" in parts[:-1]
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quote, header = m.groups()
                    where = f"{os.path.relpath(path, root)}:{number}"
                    yield from check(where, folder, in_ui, quote, header, widget_headers)


def check(where, folder, in_ui, quote, header, widget_headers):
    inc = header.split("/")
    # src/ is on the include path, so <shell/X.h> reaches a folder as "shell/X.h" does.
    if len(inc) > 1 and (quote == '"' or inc[0] in FOLDER_ORDER):
        target = inc[0]
        shown = f'"{header}"' if quote == '"' else f"<{header}>"
        if not in_ui and "ui" in inc[:-1]:
            yield f"{where}: includes {shown}, a ui/ header, outside a ui/ folder"
        if folder in FOLDER_ORDER and target in FOLDER_ORDER:
            if FOLDER_ORDER.index(target) > FOLDER_ORDER.index(folder):
                yield (f"{where}: {folder}/ includes {shown} from {target}/, which comes "
                       f"after it (order: {', '.join(FOLDER_ORDER)})")
        elif folder in FOLDER_ORDER and target not in FOLDER_ORDER and target != folder:
            yield f"{where}: includes {shown} from {target}/, a folder not in the order"
    if in_ui:
        return
    if inc[0] in ("Qsci",) or header.lower().startswith("qsci"):
        yield f"{where}: includes <{header}>, a QScintilla header, outside a ui/ folder"
    elif inc[0] in WIDGET_MODULES:
        yield f"{where}: includes <{header}> of {inc[0]} outside a ui/ folder"
    elif len(inc) == 1 and inc[0] in widget_headers:
        yield f"{where}: includes <{header}> of {widget_headers[inc[0]]} outside a ui/ folder"


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    src_dir = argv[1]
    roots = [os.path.dirname(d.rstrip("/")) for d in argv[2:]
             if os.path.basename(d.rstrip("/")) == "QtCore"]
    if not roots:
        print("check_layering: no QtCore include directory given", file=sys.stderr)
        return 2
    found = list(breaches(src_dir, module_headers(roots[0])))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} breach(es) of the layering")
        return 1
    print("layering holds")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
