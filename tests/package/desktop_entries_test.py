#!/usr/bin/env python3
"""The file manager's "Extract streams with Kodra Wizard": the desktop entry's action (GNOME, KDE and
others) and KDE's service menu, both checked by desktop-file-validate and read as the desktops read them.

    desktop_entries_test.py DESKTOP_ENTRY SERVICE_MENU"""
import re
import subprocess
import sys
import unittest

ENTRY, SERVICE_MENU = sys.argv[1:3]
del sys.argv[1:3]

LABEL = "Extract streams with Kodra Wizard"
MATROSKA = {"video/x-matroska", "audio/x-matroska"}
# What desktop-file-validate says of every KDE service menu: it knows Type=Service by name only, and takes
# the keys KDE's service type defines for an application's.
SERVICE_TYPE_KEYS = re.compile(r'^.*: error: key "(MimeType|Actions)" is present in group "Desktop Entry", '
                               r'but the type is "Service" while this key is only valid for type "Application"$')


def groups(path):
    """The file's groups as dictionaries, in the desktop entry format's own terms (no interpolation, case
    kept, a key given twice refused)."""
    result, current = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                current = result.setdefault(line[1:-1], {})
                continue
            key, value = line.split("=", 1)
            assert key not in current, f"{key} twice in {path}"
            current[key] = value
    return result


def validate(path):
    run = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True, check=False)
    return [line for line in (run.stdout + run.stderr).splitlines() if line.strip()]


class Entries(unittest.TestCase):
    def test_validated(self):
        self.assertEqual(validate(ENTRY), [])
        complaints = [line for line in validate(SERVICE_MENU) if not SERVICE_TYPE_KEYS.match(line)]
        self.assertEqual(complaints, [])

    def test_each_opens_the_wizard_with_the_files_chosen(self):
        entry, menu = groups(ENTRY), groups(SERVICE_MENU)
        cases = [("desktop entry", entry), ("service menu", menu)]
        for what, file in cases:
            with self.subTest(what):
                head = file["Desktop Entry"]
                self.assertEqual(head["Actions"], "extract;")
                action = file["Desktop Action extract"]
                self.assertEqual(action["Name"], LABEL)
                # %F: every file chosen, to one wizard.
                self.assertEqual(action["Exec"], "kodra-wizard %F")
                self.assertEqual(action.get("Icon"), "kodra-wizard")
                self.assertTrue(MATROSKA <= set(filter(None, head["MimeType"].split(";"))), head["MimeType"])
        self.assertEqual(menu["Desktop Entry"]["Type"], "Service")

    def test_the_label_in_every_language_alike(self):
        entry, menu = groups(ENTRY), groups(SERVICE_MENU)
        for language in ("de", "es", "fr"):
            with self.subTest(language):
                key = f"Name[{language}]"
                name = entry["Desktop Action extract"][key]
                self.assertEqual(menu["Desktop Action extract"][key], name)
                self.assertIn("Kodra Wizard", name)
                self.assertNotEqual(name, LABEL)


if __name__ == "__main__":
    unittest.main(verbosity=2)
