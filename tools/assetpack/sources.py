"""Reading the pack's source files (manifest, sounds, particles): one entry a
line, blank lines skipped, a comment from a '#' after a space."""

import os
import re

COMMENT = re.compile(r"(^|\s)#.*$")


def source_lines(path):
    """Yields (where, line) for each line that holds something; `where` is
    "file:line" for error messages."""
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = COMMENT.sub("", line).strip()
            if line:
                yield f"{os.path.basename(path)}:{lineno}", line
