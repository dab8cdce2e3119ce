#!/usr/bin/python3
"""The layering check on small trees of its own: what it reports and what it lets pass."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

# A tree with a platform part, two areas and a test folder, as the real one is laid out.
BASE = {
    "src/platform/db/CMakeLists.txt": "tarvendo_area(platform_db DEPENDS Qt6::Sql)\n",
    "src/platform/db/connection.h": "#pragma once\n",
    "src/a/CMakeLists.txt": "tarvendo_area(a DEPENDS tarvendo_platform_db Qt6::Core)\n",
    "src/a/a.h": '#pragma once\n#include "platform/db/connection.h"\n',
    "src/a/sub/deep.cpp": '#include "a/a.h"\n',
    "src/b/CMakeLists.txt": "tarvendo_area(b DEPENDS\n  tarvendo_a tarvendo_platform_db)  # the first area, and what its header needs\n",
    "src/b/b.cpp": '#include "a/a.h"\n#include <QString>\n',
    "tests/support/CMakeLists.txt": textwrap.dedent(
        """\
        add_library(tarvendo_test_ui STATIC ${ui})
        target_link_libraries(tarvendo_test_ui PUBLIC GTest::gtest PRIVATE tarvendo_platform_db)
        add_library(tarvendo_test_support STATIC ${rest})
        target_link_libraries(tarvendo_test_support PUBLIC tarvendo_test_ui)
        """
    ),
    "tests/support/harness.h": '#pragma once\n#include "platform/db/connection.h"\n',
    "tests/a/CMakeLists.txt": "tarvendo_tests(a DEPENDS tarvendo_a tarvendo_platform_db)\n",
    "tests/a/a_test.cpp": '#include "a/a.h"\n#include "support/harness.h"\n#include "b/peer.h"\n',
    "tests/b/CMakeLists.txt": "tarvendo_tests(b DEPENDS tarvendo_b)\n",
    "tests/b/peer.h": "#pragma once\n",
    "tests/b/b_test.cpp": '#include "b/b.h"\n',
    "src/b/b.h": "#pragma once\n",
    "tests/c/CMakeLists.txt": "tarvendo_tests(c DEPENDS tarvendo_c)\n",
    "bench/CMakeLists.txt": textwrap.dedent(
        """\
        add_executable(bench_a bench_a.cpp)
        target_link_libraries(bench_a PRIVATE tarvendo_a tarvendo_platform_db benchmark::benchmark)
        """
    ),
    "bench/bench_a.cpp": '#include "a/a.h"\n',
}


def check(changes):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**BASE, **changes}.items():
            if text is None:
                continue
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        r = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return r.returncode, [l for l in r.stdout.splitlines() if not l.startswith("check-layers:")]


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_to_its_declarations_passes(self):
        # Test helpers of another folder, the support library's own includes,
        # subfolders of an area and a folder without tests need nothing more.
        self.assertEqual(check({}), (0, []))

    def test_each_problem_is_reported_with_its_place(self):
        cases = [
            (
                "an include of an area not declared",
                {"src/a/more.cpp": '#include <QString>\n\n#include "b/b.h"\n'},
                ["src/a/more.cpp:3: includes b which tarvendo_a does not declare"],
            ),
            (
                "the area reached only through another area's header",
                {"tests/b/b_test.cpp": '#include "b/b.h"\n#include "a/a.h"\n'},
                [
                    "tests/b/b_test.cpp:2: includes a which test_b does not declare",
                    "tests/b/b_test.cpp:2: includes platform/db through a/a.h which test_b does not declare",
                ],
            ),
            (
                "an area a header of another area includes is needed by whoever includes that header",
                {"src/b/CMakeLists.txt": "tarvendo_area(b DEPENDS tarvendo_a)\n"},
                ["src/b/b.cpp:1: includes platform/db through a/a.h which tarvendo_b does not declare"],
            ),
            (
                "a declared library that nothing includes, directly or through a header",
                {"src/b/b.cpp": '#include <QString>\n', "src/b/CMakeLists.txt": "tarvendo_area(b DEPENDS tarvendo_platform_db)\n"},
                ["src/b/CMakeLists.txt:1: tarvendo_b declares tarvendo_platform_db which none of its files include"],
            ),
            (
                "an area linked PUBLIC",
                {"tests/support/CMakeLists.txt": BASE["tests/support/CMakeLists.txt"]
                 + "target_link_libraries(tarvendo_test_support PUBLIC tarvendo_a)\n",
                 "tests/support/fixture.h": '#pragma once\n#include "a/a.h"\n'},
                ["tests/support/CMakeLists.txt:5: tarvendo_test_support links the area tarvendo_a PUBLIC: areas are linked PRIVATE"],
            ),
            (
                "a library linked PRIVATE by a declared one does not count",
                {"tests/a/a_test.cpp": '#include "support/harness.h"\n#include "platform/db/connection.h"\n',
                 "tests/a/CMakeLists.txt": "tarvendo_tests(a)\n"},
                ["tests/a/a_test.cpp:2: includes platform/db which test_a does not declare"],
            ),
            (
                "a bench program checked against its own declarations",
                {"bench/bench_a.cpp": '#include "b/b.h"\n'},
                [
                    "bench/bench_a.cpp:1: includes b which bench_a does not declare",
                    "bench/CMakeLists.txt:2: bench_a declares tarvendo_a which none of its files include",
                    "bench/CMakeLists.txt:2: bench_a declares tarvendo_platform_db which none of its files include",
                ],
            ),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                self.assertEqual(check(changes), (1, expected))

    def test_a_cycle_among_the_declarations_fails(self):
        status, lines = check(
            {
                "src/a/CMakeLists.txt": "tarvendo_area(a DEPENDS tarvendo_platform_db tarvendo_b)\n",
                "src/a/a.h": '#pragma once\n#include "platform/db/connection.h"\n#include "b/b.h"\n',
                # Those who include a's header now reach b's too, and declare it.
                "tests/a/CMakeLists.txt": "tarvendo_tests(a DEPENDS tarvendo_a tarvendo_b tarvendo_platform_db)\n",
                "bench/CMakeLists.txt": BASE["bench/CMakeLists.txt"].replace("tarvendo_a ", "tarvendo_a tarvendo_b "),
            }
        )
        self.assertEqual(status, 1)
        self.assertEqual(len(lines), 1)
        self.assertIn("cycle: tarvendo_a -> tarvendo_b -> tarvendo_a", lines[0])


if __name__ == "__main__":
    unittest.main()
