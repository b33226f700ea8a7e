#!/usr/bin/env python3
"""The options a manual page describes are the options the program's --help lists.

usage: man_options.py PROGRAM MANPAGE
"""
import re
import subprocess
import sys

program, manpage = sys.argv[1], sys.argv[2]
help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout

# Option lines of the usage start with two spaces and a dash: "  --seed N   random seed".
in_help = set()
for line in help_text.splitlines():
    m = re.match(r"  (-[-\w]+(?:, -[-\w]+)*)", line)
    if m:
        in_help.update(name for name in re.findall(r"-[-\w]+", m.group(1)))

# In the page, each option is the first line of a .TP item in the OPTIONS section.
in_page = set()
lines = open(manpage, encoding="utf-8").read().splitlines()
section = ""
for i, line in enumerate(lines):
    if line.startswith(".SH "):
        section = line[4:].strip()
    elif section == "OPTIONS" and line == ".TP" and i + 1 < len(lines):
        item = lines[i + 1].replace("\\-", "-")
        in_page.update(re.findall(r"(?<![\w-])-{1,2}[a-z][-\w]*", item))

missing, extra = sorted(in_help - in_page), sorted(in_page - in_help)
if missing or extra:
    if missing:
        print(f"{manpage} does not describe {', '.join(missing)}, which {program} --help lists")
    if extra:
        print(f"{manpage} describes {', '.join(extra)}, which {program} --help does not list")
    sys.exit(1)
print(f"{len(in_help)} options, the same in --help and {manpage}")
