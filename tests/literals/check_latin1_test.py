#!/usr/bin/python3
"""The Latin-1 literal check on small trees of its own: what it names and what it lets pass."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-latin1")


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        r = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return r.returncode, [l for l in r.stdout.splitlines() if not l.startswith("check-latin1:")]


class CheckLatin1(unittest.TestCase):
    def test_ascii_literals_and_utf8_texts_pass(self):
        code, lines = check({
            "src/a/a.cpp": 'if (s == QLatin1String("NAO") || s == QStringLiteral("NÃO")) {}\n'
                           "const QChar c = QLatin1Char('x');\n",
            "tests/a/a_test.cpp": 'EXPECT_EQ(t, QStringLiteral("Comissão"));  // QLatin1String is not used here\n',
        })
        self.assertEqual((code, lines), (0, []))

    def test_each_latin1_literal_outside_ascii_is_named(self):
        code, lines = check({
            "src/a/a.cpp": 'x();\nif (n == QLatin1String("PRODUTOS % COMISSÃO")) {}\n',
            "bench/b.cpp": 'auto v = QLatin1StringView("ação");\n',
            "src/a/build/skip.cpp": 'QLatin1String("não");\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            'src/a/a.cpp:2: a Latin-1 literal holds a character outside ASCII: QLatin1String("PRODUTOS % COMISSÃO"',
            'bench/b.cpp:1: a Latin-1 literal holds a character outside ASCII: QLatin1StringView("ação"',
        ])


if __name__ == "__main__":
    unittest.main()
