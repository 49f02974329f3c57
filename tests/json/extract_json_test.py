#!/usr/bin/env python3
"""kodra-extract --json with the real mkvextract: jobs of three files, their event streams read line by line.

    extract_json_test.py KODRA_EXTRACT DATA_DIR"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import craft  # noqa: E402

EXTRACT, DATA = map(os.path.abspath, sys.argv[1:3])
del sys.argv[1:3]

KINDS = {"job_started", "note", "file_started", "progress", "file_ended", "file_skipped", "interrupted",
         "job_ended"}


def events_of(run):
    """Every line of standard output as one JSON object; anything else there fails."""
    events = []
    for number, line in enumerate(run.stdout.decode("utf-8", errors="strict").split("\n")[:-1], 1):
        event = json.loads(line, strict=True)
        if not isinstance(event, dict) or event.get("event") not in KINDS or event.get("schema") != 1:
            raise AssertionError(f"line {number} is no event: {line}")
        events.append(event)
    assert run.stdout.endswith(b"\n"), "the last event has its line end"
    return events


class Events(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.out = os.path.join(self.folder, "out")
        os.mkdir(self.out)
        shutil.copy(os.path.join(DATA, "av_sub_chap_att.mkv"), os.path.join(self.folder, "a.mkv"))
        shutil.copy(os.path.join(DATA, "languages_bcp47.mkv"), os.path.join(self.folder, "b.mkv"))
        shutil.copy(os.path.join(DATA, "no_seek_index.mkv"), os.path.join(self.folder, "c.mkv"))
        # mkvextract refuses an Opus track without its codec private data: "Error: ..." and exit status 2.
        with open(os.path.join(self.folder, "opus.mka"), "wb") as f:
            f.write(craft.matroska(tracks=[(1, 2, "A_OPUS", craft.audio(48000.0, 2))]))

    def tearDown(self):
        shutil.rmtree(self.folder)

    def extract(self, *args):
        return subprocess.run([EXTRACT, "--json", self.out, *args], capture_output=True, check=False,
                              cwd=self.folder)

    def test_jobs_of_three_files(self):
        # name, files, options, each file's result and outputs (in the output folder), the job's result and
        # exit status
        cases = [
            ("every file completes", ["a.mkv", "b.mkv", "c.mkv"], ["--tracks", "audio"],
             [("completed", ["a_track2.aac"]), ("completed", ["b_track2.aac"]), ("completed", ["c_track2.aac"])],
             "completed", 0),
            ("one fails", ["a.mkv", "opus.mka", "b.mkv"], ["--tracks", "audio"],
             [("completed", ["a_track2.aac"]), ("failed", []), ("completed", ["b_track2.aac"])], "failed", 1),
            ("one is skipped", ["a.mkv", "b.mkv", "c.mkv"], ["--tracks", "subtitles", "--jobs", "1"],
             [("completed", ["a_track3.srt"]), ("completed", ["b_track3.srt", "b_track4.srt", "b_track5.srt"]),
              ("skipped", [])], "completed", 0),
        ]
        for name, files, options, expected, result, status in cases:
            with self.subTest(name):
                for entry in os.listdir(self.out):
                    os.remove(os.path.join(self.out, entry))
                run = self.extract(*options, *files)
                events = events_of(run)
                self.assertEqual(run.returncode, status, run.stderr)
                self.assertEqual(events[0]["event"], "job_started")
                self.assertEqual(events[0]["files"], 3)
                self.assertEqual(events[-1]["event"], "job_ended")
                ended = [e for e in events if e["event"] == "file_ended"]
                self.assertEqual([e["file"] for e in ended], [0, 1, 2])  # in the order of the files
                self.assertEqual([e["input"] for e in ended], [os.path.join(self.folder, f) for f in files])
                for event, (want, outputs) in zip(ended, expected):
                    self.assertEqual(event["result"], want, event)
                    self.assertEqual(event["outputs"], [os.path.join(self.out, o) for o in outputs])
                    for output in event["outputs"]:
                        self.assertTrue(os.path.isfile(output), output)
                    if want == "failed":
                        self.assertEqual((event["reason"], event["exit_status"]), ("exit status 2", 2))
                        self.assertTrue(any(line.startswith("Error: ") for line in event["lines"]), event)
                    elif want == "skipped":
                        self.assertEqual(event["reason"], "no subtitles track")
                        self.assertIsNone(event["exit_status"])
                    else:
                        self.assertEqual((event["reason"], event["exit_status"]), (None, 0))
                # A file that runs is started before it ends; a skipped one never is.
                for index, (want, _) in enumerate(expected):
                    started = [i for i, e in enumerate(events) if e["event"] == "file_started" and e["file"] == index]
                    end = next(i for i, e in enumerate(events) if e["event"] == "file_ended" and e["file"] == index)
                    self.assertEqual(len(started), 0 if want == "skipped" else 1, index)
                    if started:
                        self.assertLess(started[0], end)
                progress = [e for e in events if e["event"] == "progress"]
                self.assertTrue(progress)
                percents = [e["percent"] for e in progress]
                self.assertEqual(percents, sorted(percents))
                self.assertEqual(len({e["bytes_total"] for e in progress}), 1)
                for e in progress:
                    self.assertLessEqual(e["bytes_done"], e["bytes_total"])
                    self.assertEqual(e["percent"], 100 * e["bytes_done"] // e["bytes_total"])
                if result == "completed":
                    self.assertEqual(progress[-1]["percent"], 100)
                job = events[-1]
                counts = {kind: sum(1 for w, _ in expected if w == kind) for kind in ("completed", "failed", "skipped")}
                self.assertEqual({k: job[k] for k in counts}, counts)
                self.assertEqual((job["result"], job["exit_status"]), (result, status))

    def test_files_left_out_before_the_job(self):
        first = self.extract("--tracks", "audio", "a.mkv", "b.mkv")
        self.assertEqual(first.returncode, 0, first.stderr)
        with open(os.path.join(self.folder, "notes.mkv"), "w") as f:
            f.write("not Matroska")
        run = self.extract("--keep", "--tracks", "audio", "a.mkv", "notes.mkv", "b.mkv")
        events = events_of(run)
        skipped = [(e["name"], e["reason"]) for e in events if e["event"] == "file_skipped"]
        self.assertEqual(skipped, [("notes.mkv", "File does not appear to be a valid Matroska file!"),
                                   ("a.mkv", "its outputs are there"), ("b.mkv", "its outputs are there")])
        job = events[-1]
        self.assertEqual((job["event"], job["skipped"], job["not_matroska"], job["exit_status"]),
                         ("job_ended", 2, 1, 1))
        self.assertEqual(run.returncode, 1)

    def test_jq_follows_a_job_to_its_end(self):
        script = (f"'{EXTRACT}' --json '{self.out}' --tracks audio a.mkv opus.mka b.mkv | jq -r '"
                  "if .event == \"file_ended\" then \"\\(.name) \\(.result)\" "
                  "elif .event == \"job_ended\" then \"end \\(.exit_status)\" else empty end'")
        out = subprocess.run(["sh", "-c", script], capture_output=True, check=True, text=True, cwd=self.folder).stdout
        self.assertEqual(out, "a.mkv completed\nopus.mka failed\nb.mkv completed\nend 1\n")

    def test_json_plans_nothing_without_a_job(self):
        run = self.extract("--dry-run", "a.mkv")
        self.assertEqual((run.returncode, run.stdout), (2, b""))


if __name__ == "__main__":
    unittest.main(verbosity=2)
