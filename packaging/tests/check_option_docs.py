#!/usr/bin/env python3
"""Compares the manual page and the zsh completion with the options the program knows.

Usage: check_option_docs.py OPTION_LIST_PROGRAM SOURCE_DIR MAN_PAGE ZSH_COMPLETION

The option list comes from the program's own tables (see option_list.cpp). Every long option
must have exactly one entry in the manual page and one spec in the zsh completion, written
with "=" exactly when it takes a value; keyword options must list all their keywords; every
option the manual page names anywhere must exist; the exit status and the settings file
named by the manual page must be the program's.
"""
import re
import subprocess
import sys

failures = []


def fail(message):
    failures.append(message)


def read_options(program, source_dir):
    output = subprocess.run([program], check=True,
                            capture_output=True, text=True).stdout
    options, profile_names = {}, set()
    for line in output.splitlines():
        fields = line.split("\t")
        if fields[0] == "option":
            options[fields[1]] = (fields[2], fields[3:])
        elif fields[0] == "profile":
            profile_names.add(fields[1])
    if len(options) < 100:
        sys.exit(f"the option list has only {len(options)} options: {output[:500]}")
    return options, profile_names


def plain_roff(text):
    """Roff text as a reader sees it: no font changes, "\\-" as "-"."""
    text = re.sub(r"\\f[BIRP]", "", text)
    text = text.replace("\\-", "-").replace("\\e", "\\").replace("\\(aq", "'")
    return text


def macro_text(line):
    """The words of a text line or of a font macro line (.B, .BI, .BR, ...)."""
    match = re.match(r"^\.(B|I|BI|IB|BR|RB|IR|RI)\s+(.*)$", line)
    if match:
        parts = re.findall(r'"([^"]*)"|(\S+)', match.group(2))
        return plain_roff("".join(quoted or bare for quoted, bare in parts))
    return plain_roff(line)


def man_entries(lines):
    """The .TP entries of the manual page: (section, tag texts, body text)."""
    entries, section, i = [], "", 0
    while i < len(lines):
        line = lines[i]
        if line.startswith(".SH"):
            section = plain_roff(line[3:]).strip().strip('"')
        if line.startswith(".TP"):
            tags = [macro_text(lines[i + 1])]
            i += 2
            while i < len(lines) and lines[i].startswith(".TQ"):
                tags.append(macro_text(lines[i + 1]))
                i += 2
            body = []
            while i < len(lines) and not re.match(r"^\.(TP|SS|SH|PP)\b", lines[i]):
                body.append(macro_text(lines[i]))
                i += 1
            entries.append((section, tags, " ".join(body)))
            continue
        i += 1
    return entries


def option_of_tag(tag):
    match = re.match(r"^(--?[A-Za-z0-9?][A-Za-z0-9-]*)(=?)", tag.strip())
    return (match.group(1), match.group(2) == "=") if match else (None, False)


def check_man_page(path, options, profile_names, source_dir):
    text = open(path, encoding="utf-8").read()
    lines = text.splitlines()
    if "@" in "".join(l for l in lines if not l.startswith('.\\"')):
        fail(f"{path}: an unfilled @VARIABLE@ is left")
    sections = {plain_roff(l[3:]).strip().strip('"') for l in lines if l.startswith(".SH")}
    for wanted in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT",
                   "FILES", "SEE ALSO"):
        if wanted not in sections:
            fail(f"man page: no {wanted} section")

    entries = man_entries(lines)
    seen = {}
    for section, tags, body in entries:
        if section != "OPTIONS":
            continue
        for tag in tags:
            name, with_value = option_of_tag(tag)
            if name is None:
                continue
            if name in seen:
                fail(f"man page: {name} has two entries")
            seen[name] = (with_value, body)

    for name, (kind, values) in options.items():
        if name not in seen:
            fail(f"man page: no entry for {name}")
            continue
        with_value, body = seen[name]
        if name.startswith("--") and with_value != (kind != "switch"):
            fail(f"man page: {name} is a {kind} but its entry "
                 f"{'has' if with_value else 'lacks'} '='")
        words = set(re.findall(r"[A-Za-z0-9]+", body.upper()))
        for value in values:
            if value.upper() not in words:
                fail(f"man page: the entry of {name} does not list {value}")
    for name in seen:
        if name.startswith("--") and name not in options:
            fail(f"man page: {name} is no option of the program")

    # Every option named anywhere (examples, cross references) must exist.
    known = set(options) | profile_names
    for name in set(re.findall(r"(?<![\w-])(--[a-z0-9][a-z0-9-]*)", plain_roff(text))):
        if name not in known:
            fail(f"man page: names {name}, which the program does not know")

    # The exit status entries are the program's exit codes.
    header = open(f"{source_dir}/src/engine/console_output.h", encoding="utf-8").read()
    codes = set(re.findall(r"kExit\w+\s*=\s*(\d+)", header))
    documented = {tags[0].strip() for section, tags, _ in entries if section == "EXIT STATUS"}
    if not codes or documented != codes:
        fail(f"man page: exit status entries {sorted(documented)}, program codes {sorted(codes)}")

    # The settings file the manual page names is the one the program writes.
    settings = open(f"{source_dir}/src/settings/settings_file.cpp", encoding="utf-8").read()
    parts = [re.search(rf'{key}\s*=\s*"([^"]+)"', settings) for key in
             ("kVendorFolder", "kProductFolder", "kFileName")]
    if not all(parts):
        fail("settings_file.cpp: the settings file's folder and name were not found")
    else:
        settings_path = "$XDG_CONFIG_HOME/" + "/".join(p.group(1) for p in parts)
        if settings_path not in plain_roff(text):
            fail(f"man page: FILES does not name {settings_path}")


def check_zsh(path, options):
    text = open(path, encoding="utf-8").read()
    if not text.startswith("#compdef tavrosine\n"):
        fail("zsh completion: the first line is not '#compdef tavrosine'")
    specs = {}
    for match in re.finditer(
            r"'(?:\([^)]*\))?(-(?:\\\?|[A-Za-z])|--[a-z0-9-]+)([+=]?)\[[^\]]*\]([^']*)'", text):
        name, marker, rest = match.group(1).replace("\\?", "?"), match.group(2), match.group(3)
        if name in specs:
            fail(f"zsh completion: {name} is specified twice")
        keywords = re.search(r":\(([^)]*)\)$", rest)
        specs[name] = (marker, set(keywords.group(1).split()) if keywords else None)
    for name, (kind, values) in options.items():
        if name not in specs:
            fail(f"zsh completion: no spec for {name}")
            continue
        marker, keywords = specs[name]
        takes_value = kind != "switch"
        if name.startswith("--") and (marker == "=") != takes_value:
            fail(f"zsh completion: {name} is a {kind} but its spec "
                 f"{'has' if marker == '=' else 'lacks'} '='")
        if values and keywords != set(values):
            fail(f"zsh completion: {name} completes {sorted(keywords or [])}, "
                 f"the program takes {sorted(values)}")
    for name in specs:
        if name.startswith("--") and name not in options:
            fail(f"zsh completion: {name} is no option of the program")


def main():
    program, source_dir, man_page, zsh_completion = sys.argv[1:5]
    options, profile_names = read_options(program, source_dir)
    check_man_page(man_page, options, profile_names, source_dir)
    check_zsh(zsh_completion, options)
    for message in failures:
        print("FAIL:", message)
    if failures:
        sys.exit(1)
    keyword_options = sum(1 for kind, values in options.values() if values)
    print(f"{len(options)} options ({keyword_options} with keywords) match the manual page "
          "and the zsh completion")


if __name__ == "__main__":
    main()
