"""A stand-in for the program that shows a linked document to the user.

  /usr/bin/python3 fake_editor.py RECORD SECONDS [ARGS...]

Appends its arguments after SECONDS, one JSON list per line, to RECORD,
then stays up SECONDS seconds (the user editing) and exits.
"""

import json
import sys
import time

record, seconds, args = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
with open(record, "a", encoding="utf-8") as f:
    f.write(json.dumps(args) + "\n")
time.sleep(seconds)
