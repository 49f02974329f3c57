#!/usr/bin/env python3
"""check_translations.py LUPDATE SOURCES TS... -- OPTION...: the translations are complete.

lupdate (with the build's OPTIONs) reads SOURCES into a copy of each TS file, as
`cmake --build build --target kodra_update_translations` would: every source text of the program must be
in the file already (lupdate's report says "0 new"), none of the file's entries may be gone from the
sources (lupdate marks those "vanished" or "obsolete"), lupdate must have nothing to warn of (a text it
can't read is a text it leaves out), and every entry of the copy must be finished, with each of its
plural forms written. Every fault is named, by file, context and source text.
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def main(argv):
    if "--" not in argv or len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    lupdate, sources, ts_files, options = argv[1], argv[2], argv[3:split], argv[split + 1:]
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        copies = []
        for ts in ts_files:
            copy = Path(scratch) / Path(ts).name
            shutil.copyfile(ts, copy)
            copies.append(copy)
        run = subprocess.run([lupdate, *options, sources, "-ts", *map(str, copies)], capture_output=True, text=True)
        if run.returncode != 0:
            faults.append(f"lupdate failed ({run.returncode}): {run.stderr.strip()}")
        for line in run.stderr.splitlines():
            if line.strip():
                faults.append(f"lupdate: {line.strip()}")
        # "Updating 'X.ts'..." then "    Found N source text(s) (M new and K already existing)".
        updating = None
        reports = {}
        for line in run.stdout.splitlines():
            if m := re.match(r"Updating '(.*)'\.\.\.", line.strip()):
                updating = Path(m.group(1)).name
            elif (m := re.search(r"Found (\d+) source text\(s\) \((\d+) new and (\d+) already existing\)", line)):
                reports[updating] = (int(m.group(1)), int(m.group(2)))
        for copy in copies:
            name = copy.name
            if name not in reports:
                faults.append(f"{name}: lupdate gave no report: {run.stdout.strip()}")
                continue
            found, new = reports[name]
            if found == 0:
                faults.append(f"{name}: lupdate found no source text in {sources}")
            if new:
                faults.append(f"{name}: {new} source text(s) of the program are not in the file")
            faults.extend(f"{name}: {fault}" for fault in entry_faults(copy))
    for fault in faults:
        print("FAIL:", fault)
    if faults:
        print(f"{len(faults)} fault(s); `cmake --build build --target kodra_update_translations` brings new texts "
              "in (unfinished) and takes the ones that are gone out")
        return 1
    print(f"translations complete: {', '.join(Path(ts).name for ts in ts_files)}")
    return 0


def entry_faults(ts):
    """What is unfinished, empty or left over in a .ts file."""
    faults = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            what = f"{name}: {message.findtext('source')!r}"
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("vanished", "obsolete"):
                faults.append(f"{what} is no longer in the sources ({kind})")
            elif kind is not None:
                faults.append(f"{what} is {kind}")
            elif message.get("numerus") == "yes":
                forms = translation.findall("numerusform")
                if not forms or any(not (form.text or "").strip() for form in forms):
                    faults.append(f"{what} lacks a plural form")
            elif not (translation.text or "").strip():
                faults.append(f"{what} has an empty translation")
    return faults


if __name__ == "__main__":
    sys.exit(main(sys.argv))
