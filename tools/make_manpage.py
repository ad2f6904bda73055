#!/usr/bin/python3
"""Writes the game's manual page (section 6, games) from the binary's own
--help text, so the page lists exactly the options the binary takes.

  make_manpage.py --binary PATH --version V --summary TEXT --description TEXT
                  --out tidyhome.6

The usage lines (up to the first blank line) become the SYNOPSIS; each
"  --option ARG   text" line an entry of OPTIONS, with the deeper-indented
lines under it as more of its text.
"""
import argparse
import os
import re
import subprocess
import sys

OPTION = re.compile(r"^  (-\S+(?: [^ -]\S*)?)(?: {2,}(.*))?$")
CONTINUATION = re.compile(r"^ {5,}(\S.*)$")


def escape(text):
    """Plain text as troff: backslashes kept, option dashes as minus signs, no
    line read as a request."""
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![\w-])--?\w[\w-]*", lambda m: m.group(0).replace("-", "\\-"), text)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def parse_help(text):
    """(usage lines, [(option, [text lines])]) of the --help text."""
    lines = text.splitlines()
    if not lines or not lines[0].startswith("usage: "):
        raise ValueError("the --help text does not start with a usage line")
    blank = lines.index("") if "" in lines else len(lines)
    # The usage lines without "usage: ", their indentation kept under it.
    usage = [line[len("usage: "):].rstrip() for line in lines[:blank]]
    options = []
    for line in lines[blank + 1:]:
        if not line.strip():
            continue
        m = OPTION.match(line)
        if m:
            options.append((m.group(1), [m.group(2)] if m.group(2) else []))
            continue
        m = CONTINUATION.match(line)
        if m and options:
            options[-1][1].append(m.group(1))
            continue
        raise ValueError(f"--help line neither an option nor its text: {line!r}")
    if not options:
        raise ValueError("the --help text lists no options")
    return usage, options


def option_head(option):
    name, _, arg = option.partition(" ")
    head = f"\\fB{escape(name)}\\fR"
    if arg:
        head += f" \\fI{escape(arg)}\\fR"
    return head


def manpage(usage, options, version, summary, description):
    out = [
        f'.TH TIDYHOME 6 "" "Tidy Home {version}" "Games"',
        ".SH NAME",
        f"tidyhome \\- {escape(summary)}",
        ".SH SYNOPSIS",
        ".nf",
    ]
    out += [escape(line) for line in usage]
    out += [".fi", ".SH DESCRIPTION"]
    out += [escape(line.strip()) for line in description.splitlines() if line.strip()]
    out += [".SH OPTIONS"]
    for option, text in options:
        out += [".TP", option_head(option)]
        out += "\n.br\n".join(escape(line) for line in text).split("\n")
    out += [
        ".SH FILES",
        ".TP",
        "\\fI~/.local/share/tidyhome\\fR",
        "The stored settings (under \\fB$XDG_DATA_HOME\\fR when that is set).",
        ".TP",
        "\\fI/usr/share/tidyhome\\fR",
        "The asset pack: pictures, sounds and the font, with the font's licence",
        "(the install prefix's share/tidyhome when installed elsewhere).",
        ".SH KEYS",
        "Escape is the back key; F11 turns full screen on and off; F12 writes a report.",
    ]
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--summary", required=True)
    ap.add_argument("--description", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    run = subprocess.run([args.binary, "--help"], capture_output=True, text=True, env=env, check=False)
    if run.returncode != 0:
        sys.exit(f"make_manpage: {args.binary} --help exited with {run.returncode}: {run.stderr.strip()}")
    try:
        usage, options = parse_help(run.stdout)
    except ValueError as e:
        sys.exit(f"make_manpage: {e}")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(manpage(usage, options, args.version, args.summary, args.description))


if __name__ == "__main__":
    main()
