#!/usr/bin/env python3
"""Fails when a source file under src/ includes a header of a layer above its own.

The layers, lowest first: platform < base < settings, inputs < engine < drawing, services
< ui < app. A folder may include its own headers and those of any lower layer; folders of
the same rank stay apart.
"""
import pathlib
import re
import sys

RANKS = {
    "platform": 0,
    "base": 1,
    "settings": 2,
    "inputs": 2,
    "engine": 3,
    "drawing": 4,
    "services": 4,
    "ui": 5,
    "app": 6,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def main() -> int:
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    files = sorted(p for p in src.rglob("*") if p.suffix in (".cpp", ".h"))
    for path in files:
        layer = path.relative_to(src).parts[0]
        if layer not in RANKS:
            faults.append(f"{path.relative_to(src)}: folder '{layer}' has no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) not in RANKS:
                continue
            target = match.group(1)
            if target != layer and RANKS[target] >= RANKS[layer]:
                faults.append(f"src/{path.relative_to(src)}:{number}: {layer} includes {target}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"layers: {len(files)} files include only their own layer or lower ones")
    return 0


if __name__ == "__main__":
    sys.exit(main())
