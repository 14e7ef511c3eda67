#!/usr/bin/env python3
"""The wall check on a small tree: each kind of breach is named with file and line, and what
the walls allow passes."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

# A stand-in for the Qt include root: QShared is a header that Qt Core has as well.
QT_HEADERS = {
    "QtCore": ["QString", "QShared"],
    "QtGui": ["QColor", "qcolor.h", "QShared"],
    "QtWidgets": ["QWidget"],
    "QtPrintSupport": ["QPrinter"],
    "QtNetwork": ["QTcpSocket"],
}

# (file under src/, include written on its line 2, part of the message, or None when allowed)
CASES = [
    ("documents/A.cpp", '#include "documents/ui/DocumentTab.h"', "a ui/ header"),
    ("documents/A.cpp", "#include <documents/ui/DocumentTab.h>", "a ui/ header"),
    ("documents/ui/A.cpp", '#include "documents/ui/DocumentTab.h"', None),
    ("documents/A.cpp", "#include <QtGui/QColor>", "of QtGui"),
    ("documents/A.cpp", "#include <qcolor.h>", "of QtGui"),
    ("documents/A.cpp", "#include <QWidget>", "of QtWidgets"),
    ("documents/A.cpp", "#include <QPrinter>", "of QtPrintSupport"),
    ("documents/A.cpp", "#include <QtNetwork/QTcpSocket>", "of QtNetwork"),
    ("documents/A.cpp", "#include <QString>", None),
    ("documents/A.cpp", "#include <QShared>", None),
    ("documents/ui/A.cpp", "#include <QWidget>", None),
    ("documents/A.cpp", "#include <Qsci/qsciscintilla.h>", "a QScintilla header"),
    ("documents/A.cpp", "#include <qsciscintilla.h>", "a QScintilla header"),
    ("settings/A.cpp", '#include "shell/EditorDefaults.h"', "comes after it"),
    ("settings/A.cpp", "#include <shell/EditorDefaults.h>", "comes after it"),
    ("documents/A.h", '#  include "findreplace/FindOptions.h"', "comes after it"),
    ("views/ui/A.cpp", '#include "shell/ui/MainActions.h"', "comes after it"),
    ("settings/A.cpp", '#include "../shell/EditorDefaults.h"', "a folder not in the order"),
    ("shell/ui/A.cpp", '#include "settings/SettingsStore.h"', None),
    ("shell/A.cpp", "#include <settings/SettingsStore.h>", None),
]


class CheckLayeringTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        qt = os.path.join(self.dir.name, "qt")
        for module, names in QT_HEADERS.items():
            os.makedirs(os.path.join(qt, module))
            for name in names:
                open(os.path.join(qt, module, name), "w").close()
        self.widget_headers = check_layering.module_headers(qt)

    def tearDown(self):
        self.dir.cleanup()

    def test_each_breach_is_named_with_file_and_line(self):
        for number, (path, include, expected) in enumerate(CASES):
            with self.subTest(path=path, include=include):
                src = os.path.join(self.dir.name, f"case{number}", "src")
                os.makedirs(os.path.dirname(os.path.join(src, path)))
                with open(os.path.join(src, path), "w") as f:
                    f.write(f"// scratch\n{include}\n")
                found = list(check_layering.breaches(src, self.widget_headers))
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(found, "no breach reported")
                    for line in found:
                        self.assertTrue(line.startswith(f"src/{path}:2: "), line)
                    self.assertTrue(any(expected in line for line in found), found)


if __name__ == "__main__":
    unittest.main()
