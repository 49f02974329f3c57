#!/usr/bin/env python3
"""kodra-inspect --json against its schema and against the real mkvmerge -J and mkvinfo.

    inspect_json_test.py KODRA_INSPECT SCHEMA DATA_DIR

Every fixture's document validates (python3-jsonschema) and says what mkvmerge -J says of the facts both
give; a track mkvmerge -J leaves out is there as mkvinfo shows it; names that are no valid UTF-8 or hold
quotes and control characters give a valid document; a season's German audio IDs come out of jq."""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

import jsonschema

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import craft  # noqa: E402

INSPECT, SCHEMA, DATA = sys.argv[1:4]
del sys.argv[1:4]

with open(SCHEMA, encoding="utf-8") as f:
    VALIDATOR = jsonschema.Draft202012Validator(json.load(f))

FIXTURES = sorted(glob.glob(os.path.join(DATA, "*.mk[av]")))
INVALID = sorted(glob.glob(os.path.join(DATA, "invalid", "*.mkv")))


def inspect(*args):
    """The document (parsed strictly: a raw control character in a string is an error), the exit status and
    standard error."""
    run = subprocess.run([INSPECT, "--json", *args], capture_output=True, check=False)
    document = json.loads(run.stdout.decode("utf-8", errors="strict"), strict=True)
    return document, run.returncode, run.stderr.decode(errors="replace")


def mkvmerge_j(path):
    return json.loads(subprocess.run(["mkvmerge", "-J", path], capture_output=True, check=True).stdout)


def mkvinfo_codecs(path):
    out = subprocess.run(["mkvinfo", path], capture_output=True, check=False, text=True).stdout
    return re.findall(r"\+ Codec ID: (\S+)", out)


class Schema(unittest.TestCase):
    def test_the_schema_is_a_schema(self):
        jsonschema.Draft202012Validator.check_schema(VALIDATOR.schema)

    def test_every_fixture_validates_in_the_order_given(self):
        files = FIXTURES + INVALID + [os.path.join(DATA, "README.md"), os.path.join(DATA, "no such file.mkv")]
        document, status, _ = inspect(*files)
        VALIDATOR.validate(document)
        self.assertEqual([entry["file"] for entry in document], files)
        self.assertEqual(status, 1)  # the files that are no Matroska
        kinds = {entry["file"]: (entry["error"] or {}).get("kind") for entry in document}
        self.assertEqual(kinds[os.path.join(DATA, "README.md")], "not_matroska")
        self.assertEqual(kinds[os.path.join(DATA, "no such file.mkv")], "unreadable")
        for fixture in FIXTURES:
            self.assertIsNone(kinds[fixture], fixture)

    def test_commands_are_the_lines_kodra_inspect_prints(self):
        files = [os.path.join(DATA, "av_sub_chap_att.mkv"), os.path.join(DATA, "README.md"),
                 os.path.join(DATA, "plain.mkv"), os.path.join(DATA, "languages_bcp47.mkv")]
        with tempfile.TemporaryDirectory() as out:
            options = ["--commands", out, "--tracks", "audio", "--chapters"]
            document, status, _ = inspect(*options, *files)
            lines = subprocess.run([INSPECT, *options, *files], capture_output=True, text=True).stdout
        VALIDATOR.validate(document)
        self.assertEqual(status, 1)
        self.assertEqual([entry["file"] for entry in document], files)
        self.assertEqual(document[1]["error"]["kind"], "not_matroska")
        planned = [entry["commands"] for entry in document if entry["error"] is None]
        # One line per file, an empty one for a file the selection takes nothing of.
        self.assertEqual([c["runs"][0] if c["runs"] else "" for c in planned], lines.split("\n")[:-1])
        self.assertEqual([os.path.basename(o) for o in planned[0]["outputs"]],
                         ["av_sub_chap_att_track2.aac", "av_sub_chap_att_Chapters.xml"])
        self.assertEqual((planned[1]["runs"], planned[1]["lacking"]), ([], ["no audio track", "no chapters"]))

    def test_what_the_schema_refuses(self):
        document, _, _ = inspect(FIXTURES[0])
        good = document[0]
        cases = [
            ("no schema number", lambda d: d.pop("schema")),
            ("another schema number", lambda d: d.update(schema=2)),
            ("a track without its id", lambda d: d["tracks"][0].pop("id")),
            ("a type of its own", lambda d: d["tracks"][0].update(type="movie")),
            ("an error beside tracks", lambda d: d.update(error={"kind": "unreadable", "message": "x"})),
            ("a uid past 64 bits", lambda d: d["tracks"][0].update(uid=2 ** 64)),
        ]
        for what, change in cases:
            with self.subTest(what):
                broken = json.loads(json.dumps(good))
                change(broken)
                self.assertFalse(VALIDATOR.is_valid([broken]))


class AgainstMkvmerge(unittest.TestCase):
    """The facts both give, fixture by fixture and track by track."""

    def test_fixtures(self):
        for fixture in FIXTURES:
            with self.subTest(os.path.basename(fixture)):
                ours = inspect(fixture)[0][0]
                theirs = mkvmerge_j(fixture)
                self.check_container(ours, theirs)
                self.check_tracks(ours, theirs)
                self.check_attachments(ours, theirs)
                entries = sum(c["num_entries"] for c in theirs["chapters"])
                self.assertEqual(ours["chapters"]["entries"] if ours["chapters"] else 0, entries)

    def check_container(self, ours, theirs):
        props = theirs["container"]["properties"]
        self.assertEqual(ours["container"]["muxing_application"], props.get("muxing_application", ""))
        self.assertEqual(ours["container"]["writing_application"], props.get("writing_application", ""))
        if "duration" in props and ours["container"]["duration_ns"] is not None:
            self.assertEqual(ours["container"]["duration_ns"], props["duration"])

    def check_tracks(self, ours, theirs):
        by_id = {t["id"]: t for t in ours["tracks"]}
        self.assertEqual([t["id"] for t in ours["tracks"]], list(range(len(ours["tracks"]))))
        for track in theirs["tracks"]:
            mine, props = by_id[track["id"]], track["properties"]
            facts = [
                ("type", mine["type"], track["type"]),
                ("number", mine["number"], props["number"]),
                ("uid", mine["uid"], props["uid"]),
                ("codec_id", mine["codec_id"], props["codec_id"]),
                ("language", mine["language"], props["language"]),
                ("name", mine["name"], props.get("track_name")),
                ("enabled", mine["flags"]["enabled"], props["enabled_track"]),
                ("default", mine["flags"]["default"], props["default_track"]),
                ("forced", mine["flags"]["forced"], props["forced_track"]),
                ("default_duration_ns", mine["default_duration_ns"], props.get("default_duration")),
            ]
            if mine["codec"] is not None:
                facts.append(("codec", mine["codec"], track["codec"]))
            if "language_ietf" in props:
                facts.append(("language_bcp47", mine["language_bcp47"], props["language_ietf"]))
            if "pixel_dimensions" in props:
                video = mine["video"]
                facts.append(("pixels", f"{video['pixel_width']}x{video['pixel_height']}", props["pixel_dimensions"]))
            if track["type"] == "audio":
                facts.append(("frequency", mine["audio"]["sampling_frequency"], props["audio_sampling_frequency"]))
                facts.append(("channels", mine["audio"]["channels"], props["audio_channels"]))
            for what, got, expected in facts:
                self.assertEqual(got, expected, f"track {track['id']}: {what}")

    def check_attachments(self, ours, theirs):
        by_id = {a["id"]: a for a in ours["attachments"]}
        self.assertEqual(sorted(by_id), sorted(a["id"] for a in theirs["attachments"]))
        for attachment in theirs["attachments"]:
            mine = by_id[attachment["id"]]
            self.assertEqual(mine["file_name"], attachment["file_name"])
            self.assertEqual(mine["mime_type"], attachment["content_type"])
            self.assertEqual(mine["description"], attachment.get("description") or None)
            self.assertEqual(mine["size"], attachment["size"])
            self.assertEqual(mine["uid"], attachment["properties"]["uid"])


class Crafted(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, data):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_a_track_mkvmerge_leaves_out_is_listed(self):
        # mkvmerge -J can't parse an Opus track without its codec private data and drops it from its list;
        # mkvinfo and mkvextract know it by its place, and so does the document.
        path = self.write("opus.mka", craft.matroska(tracks=[
            (1, 2, "A_OPUS", craft.audio(48000.0, 2)),
            (2, 17, "S_TEXT/UTF8", craft.language("ger"))]))
        ours = inspect(path)[0]
        VALIDATOR.validate(ours)
        self.assertEqual([t["id"] for t in mkvmerge_j(path)["tracks"]], [1])
        self.assertEqual([t["codec_id"] for t in ours[0]["tracks"]], mkvinfo_codecs(path))
        opus, subtitles = ours[0]["tracks"]
        self.assertEqual((opus["id"], opus["codec"], opus["audio"]), (0, "Opus", {"sampling_frequency": 48000.0,
                                                                                 "channels": 2}))
        self.assertEqual((subtitles["id"], subtitles["language"], subtitles["language_bcp47"]), (1, "ger", "de"))

    def test_what_a_track_leaves_out_and_what_it_says(self):
        # (what, the track entry's own elements, the fields expected of the track)
        video = craft.el(0xE0, craft.uint(0xB0, 1920), craft.uint(0xBA, 1080))
        cases = [
            ("no flags, no language", 1, "V_MPEG4/ISO/AVC", b"",
             {"flags": {"enabled": True, "default": True, "forced": False}, "language": "eng",
              "language_bcp47": "en", "video": {"pixel_width": None, "pixel_height": None, "frame_rate": None},
              "default_duration_ns": None, "codec": "AVC/H.264/MPEG-4p10", "statistics": None}),
            ("flags off and on", 1, "V_VP9",
             craft.uint(0xB9, 0) + craft.uint(0x88, 0) + craft.uint(0x55AA, 1) + video +
             craft.uint(0x23E383, 41708333),
             {"flags": {"enabled": False, "default": False, "forced": True},
              "video": {"pixel_width": 1920, "pixel_height": 1080, "frame_rate": 23.976},
              "default_duration_ns": 41708333}),
            ("an empty language", 17, "S_HDMV/PGS", craft.language(""), {"language": "und", "language_bcp47": "und"}),
            ("a legacy code only", 2, "A_AC3", craft.language("fre") + craft.audio(48000.0, 6),
             {"language": "fre", "language_bcp47": "fr", "audio": {"sampling_frequency": 48000.0, "channels": 6}}),
            ("both codes", 17, "S_TEXT/ASS", craft.language("chi") + craft.text(0x22B59D, "zh-Hant"),
             {"language": "chi", "language_bcp47": "zh-Hant", "codec": "SubStationAlpha"}),
            ("a codec named by its private data", 1, "V_MS/VFW/FOURCC", b"", {"codec": None, "type": "video"}),
            ("a type of no kind", 33, "B_TEST", b"", {"type": "other", "codec": None, "video": None, "audio": None}),
        ]
        for what, kind, codec, extra, expected in cases:
            with self.subTest(what):
                path = self.write("track.mkv", craft.matroska(tracks=[(1, kind, codec, extra)]))
                document = inspect(path)[0]
                VALIDATOR.validate(document)
                track = document[0]["tracks"][0]
                self.assertEqual({key: track[key] for key in expected}, expected)

    def test_hostile_texts_give_valid_json(self):
        cases = [
            ("quotes and backslashes", b'say "hi" \\ \\" end'),
            ("control characters", b"a\x01b\x1fc\x7fd\ne\rf\tg\x00h"),
            ("a lone continuation byte", b"caf\x80e"),
            ("bytes never in UTF-8", b"\xff\xfe\xc0\xaf"),
            ("a sequence cut short", b"end \xe2\x82"),
            ("a surrogate's encoding", b"\xed\xa0\x80 x"),
            ("valid letters beside them", "Été 日本 \u2028".encode() + b" \xc3("),
            ("JSON's own syntax", b'"},{"tracks":[]'),
        ]
        for what, raw in cases:
            with self.subTest(what):
                path = self.write("hostile.mkv", craft.matroska(
                    muxing_app=raw,
                    tracks=[(1, 17, "S_TEXT/UTF8", craft.name(raw))],
                    attachments=[(raw + b".txt", "text/plain", b"data", 5)]))
                document, status, _ = inspect(path)
                self.assertEqual(status, 0)
                VALIDATOR.validate(document)
                # The reader keeps a text to its first zero byte; past that, every byte of valid UTF-8 comes
                # back as it was and every other is U+FFFD, as Python's own decoding replaces them.
                expected = raw.split(b"\x00")[0].decode("utf-8", errors="replace")
                file = document[0]
                self.assertEqual(file["tracks"][0]["name"], expected)
                self.assertEqual(file["container"]["muxing_application"], expected)
                self.assertEqual(file["attachments"][0]["file_name"],
                                 (raw.split(b"\x00")[0] + b".txt").decode("utf-8", errors="replace")
                                 if b"\x00" not in raw else expected)

    def test_a_file_name_that_is_no_valid_utf8(self):
        raw = os.fsencode(self.folder.name) + b"/bad \xff name.mkv"
        with open(raw, "wb") as f:
            f.write(craft.matroska(tracks=[(1, 2, "A_FLAC", b"")]))
        run = subprocess.run([INSPECT, "--json", raw], capture_output=True, check=False)
        document = json.loads(run.stdout.decode("utf-8", errors="strict"))
        VALIDATOR.validate(document)
        self.assertEqual(document[0]["file_name"], "bad \ufffd name.mkv")


class Pipeline(unittest.TestCase):
    """kodra-inspect --json DIR/*.mkv | jq: the German audio IDs of a season."""

    def test_german_audio_ids_of_a_season(self):
        source = os.path.join(DATA, "av_sub_chap_att.mkv")
        with tempfile.TemporaryDirectory() as folder:
            # Each episode: the film's tracks (audio 1 German), then the audio again as English (ID 3);
            # the second episode the other way round, and the third German twice.
            episodes = [
                ("E01.mkv", ["--language", "1:ger", source, "-D", "-S", "-M", "--no-chapters", "--language",
                             "1:eng", source]),
                ("E02.mkv", ["--language", "1:eng", source, "-D", "-S", "-M", "--no-chapters", "--language",
                             "1:ger", source]),
                ("E03.mkv", ["--language", "1:ger", source, "-D", "-S", "-M", "--no-chapters", "--language",
                             "1:de-AT", source]),
            ]
            for name, args in episodes:
                # Exit status 1: warnings only (a track UID given again is made anew).
                made = subprocess.run(["mkvmerge", "-q", "-o", os.path.join(folder, name), *args], check=False,
                                      capture_output=True)
                self.assertLessEqual(made.returncode, 1, made.stdout)
            script = (f"'{INSPECT}' --json '{folder}'/*.mkv | jq -r '.[] | [.file_name, "
                      "([.tracks[] | select(.type == \"audio\" and (.language_bcp47 | startswith(\"de\"))) | .id]"
                      " | map(tostring) | join(\",\"))] | @tsv'")
            out = subprocess.run(["sh", "-c", script], capture_output=True, check=True, text=True).stdout
            self.assertEqual(out, "E01.mkv\t1\nE02.mkv\t3\nE03.mkv\t1,3\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
