// kodra-extract as a user runs it: its options and exit codes, and a library made here (a folder tree of
// episodes made with ffmpeg and mkvmerge, one lacking what is asked for, one not Matroska, one that the
// tool fails on through a script standing in front of it) extracted with the real mkvextract, its outputs
// byte for byte what the tool writes when run directly on each file; several at once and one at a time
// alike; outputs that are there refused, kept or replaced; interrupted in the middle of a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/PathRules.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kTool = "/usr/bin/mkvextract";
const std::string kData = KODRA_TEST_DATA;

std::string q(const std::string& text) {
    return kodra::quoted(text, kodra::PathStyle::Posix);
}

bool sh(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The scratch folders made, removed when the tests end: some hold a gigabyte of films.
class ScratchFolders : public testing::Environment {
public:
    static std::vector<std::string>& made() {
        static std::vector<std::string> folders;
        return folders;
    }
    void TearDown() override {
        std::error_code ignored;
        for (const std::string& folder : made()) fs::remove_all(folder, ignored);
    }
};
testing::Environment* const kScratchFolders = testing::AddGlobalTestEnvironment(new ScratchFolders);

// A fresh folder for one test, ending with '/'.
std::string scratch(const std::string& name) {
    const std::string dir = testing::TempDir() + "kodra-extract-" + name + "-" + std::to_string(::getpid()) + "/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    ScratchFolders::made().push_back(dir);
    return dir;
}

struct Result {
    int status = -1;
    std::string out, err;
};

// What a shell command prints on standard output, and its exit status.
Result shell(const std::string& command) {
    Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) r.out.append(chunk, n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Runs kodra-extract through the shell: `env` goes before it (VAR=value ...), `args` after it, as they stand.
Result extract(const std::string& args, const std::string& env = "") {
    const std::string errPath = testing::TempDir() + "kodra-extract-" + std::to_string(::getpid()) + ".err";
    Result r = shell(env + " " + q(KODRA_EXTRACT) + " " + args + " 2>" + q(errPath));
    r.err = readAll(errPath);
    fs::remove(errPath);
    return r;
}

// The time a summary line ends with, "(00:01).", made "(TIME)." for comparing.
std::string withoutTime(const std::string& text) {
    return std::regex_replace(text, std::regex("\\(\\d\\d:\\d\\d\\)\\.\n"), "(TIME).\n");
}

// The automatic choice's line, which names this machine's cores and disk ("3 files at once: 15 cores, the
// disk doesn't seek"), made "AT ONCE" for comparing.
std::string withoutMachine(const std::string& text) {
    return std::regex_replace(text, std::regex("^\\d+ files? at once: \\d+ cores?, [^\n]+\n"), "AT ONCE\n");
}

// Everything in a folder, hidden entries too, with each file's bytes ("/" ending a folder's name).
std::map<std::string, std::string> everythingIn(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        out[entry.is_directory() ? name + "/" : name] = entry.is_directory() ? "" : readAll(entry.path().string());
    }
    return out;
}

// The sources of the episodes, made once: 1 s of video, English and German FLAC, two chapters.
const std::string& sources() {
    static const std::string dir = [] {
        const std::string d = scratch("sources");
        const std::string ff = "ffmpeg -nostdin -v error -y -threads 1 -f lavfi -i ";
        const bool made = sh(ff + "testsrc=size=64x48:rate=10:duration=1 -c:v mpeg4 -vtag XVID " + q(d + "v.avi")) &&
                          sh(ff + "sine=frequency=440:duration=1 -c:a flac " + q(d + "en.flac")) &&
                          sh(ff + "sine=frequency=330:duration=1 -c:a flac " + q(d + "de.flac"));
        write(d + "chapters.txt",
              "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Cold open\nCHAPTER02=00:00:00.500\n"
              "CHAPTER02NAME=Act\n");
        return made ? d : std::string();
    }();
    return dir;
}

// An episode: video, English audio, and (unless lacking) German audio and chapters.
bool makeEpisode(const std::string& path, bool german) {
    const std::string& s = sources();
    fs::create_directories(fs::path(path).parent_path());
    std::string args = "mkvmerge --quiet -o " + q(path) + (german ? " --chapters " + q(s + "chapters.txt") : "") + " " +
                       q(s + "v.avi") + " --language 0:eng " + q(s + "en.flac");
    if (german) args += " --language 0:ger " + q(s + "de.flac");
    return !s.empty() && sh(args);
}

// What the tool itself writes for an episode with German audio: its German track and its chapters.
void directRun(const std::string& input, const std::string& base, const std::string& folder) {
    ASSERT_TRUE(sh(q(kTool) + " " + q(input) + " tracks 2:" + q(folder + base + "_track3.flac") + " >/dev/null"));
    ASSERT_TRUE(sh(q(kTool) + " " + q(input) + " chapters -s " + q(folder + base + "_Chapters.txt") + " >/dev/null"));
}

// The films of tests/data/make_statistics_films.sh, made once; the folder, ending with '/' (empty: not made).
const std::string& statisticsFilms() {
    static const std::string dir = [] {
        const std::string d = scratch("films");
        return sh("sh " + q(kData + "/make_statistics_films.sh") + " " + q(d)) ? d : std::string();
    }();
    return dir;
}

// The processes (not zombies) whose command line names `text`.
std::vector<std::string> processesNaming(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid == std::to_string(::getpid())) continue;
        const std::string stat = readAll("/proc/" + pid + "/stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') continue;
        if (readAll("/proc/" + pid + "/cmdline").find(text) != std::string::npos) out.push_back(pid);
    }
    return out;
}

}  // namespace

// Options and exit codes: usage errors are 2 and run nothing, a file that isn't Matroska is 1.
TEST(KodraExtract, OptionsAndExitCodes) {
    const std::string dir = scratch("options");
    write(dir + "text.mkv", "not Matroska\n");
    write(dir + "a-file", "x");
    fs::create_directories(dir + "empty");
    write(dir + "other/notes.txt", "x");
    // Browser downloads and stereo 3D films, in the order a file manager shows them.
    for (const char* name : {"web/ep10.webm", "web/ep2.webm", "web/3d.mk3d"}) {
        fs::create_directories(fs::path(dir + name).parent_path());
        fs::copy_file(
            kData + (std::string(name).find(".webm") != std::string::npos ? "/vp9_opus.webm" : "/stereo.mk3d"),
            dir + name);
    }
    const std::string plain = kData + "/plain.mkv", out = q(dir + "out");
    const std::string tryHelp = "\nTry 'kodra-extract --help'.\n";
    // As many at once as the machine has cores, eight at least.
    const unsigned most = std::max(8u, std::thread::hardware_concurrency());
    const std::string jobsTakes = "kodra-extract: --jobs takes a number from 1 to " + std::to_string(most) + tryHelp;
    const struct {
        std::string args;
        std::string env;
        int status;
        std::string outStart;
        std::string err;
    } cases[] = {
        {"--help", "", 0, "Usage: kodra-extract OUTDIR", ""},
        {"--version", "", 0, "kodra-extract " KODRA_VERSION "\n", ""},
        {"", "", 2, "", "kodra-extract: no OUTDIR given" + tryHelp},
        {out, "", 2, "", "kodra-extract: no FILE given" + tryHelp},
        {out + " --frobnicate " + q(plain), "", 2, "", "kodra-extract: unknown option --frobnicate" + tryHelp},
        {out + " --jobs 0 " + q(plain), "", 2, "", jobsTakes},
        {out + " --jobs " + std::to_string(most + 1) + " " + q(plain), "", 2, "", jobsTakes},
        {out + " --jobs 2x " + q(plain), "", 2, "", jobsTakes},
        {out + " --jobs", "", 2, "", "kodra-extract: --jobs needs a value" + tryHelp},
        {out + " --replace --keep " + q(plain), "", 2, "",
         "kodra-extract: --replace and --keep exclude each other" + tryHelp},
        {out + " --raw --fullraw " + q(plain), "", 2, "",
         "kodra-extract: --raw and --fullraw exclude each other" + tryHelp},
        {out + " --tracks sound " + q(plain), "", 2, "",
         "kodra-extract: --tracks takes TYPE[:LANGUAGE[:FLAG]],..." + tryHelp},
        {out + " --tool /nonexistent/x " + q(plain), "", 2, "",
         "kodra-extract: --tool /nonexistent/x: no program that can be run is there" + tryHelp},
        {out + " " + q(plain), "PATH=/nonexistent", 2, "",
         "kodra-extract: mkvextract was not found on PATH; name it with --tool PATH" + tryHelp},
        {q(dir + "a-file") + " " + q(plain), "", 2, "", "kodra-extract: " + dir + "a-file is not a folder" + tryHelp},
        {out + " " + q(dir + "text.mkv"), "", 1, "Extraction failed: 1 not Matroska (",
         dir + "text.mkv: File does not appear to be a valid Matroska file!\n"},
        {out + " " + q(dir + "missing.mkv"), "", 1, "Extraction failed: 1 not Matroska (",
         dir + "missing.mkv: No such file or directory\n"},
        // A folder that gives no Matroska file fails, with or without others to do.
        {out + " " + q(dir + "empty"), "", 1, "",
         "kodra-extract: no .mkv, .mka, .mks, .webm or .mk3d file under " + dir + "empty\n"},
        {out + " " + q(dir + "other"), "", 1, "",
         "kodra-extract: no .mkv, .mka, .mks, .webm or .mk3d file under " + dir + "other\n"},
        {out + " --dry-run " + q(dir + "empty") + " " + q(plain), "", 1, kData + "/plain.mkv\n",
         "kodra-extract: no .mkv, .mka, .mks, .webm or .mk3d file under " + dir + "empty\n"},
        {out + " --dry-run --tracks video " + q(dir + "web"), "", 0,
         dir + "web/3d.mk3d\n  \"" + kTool + "\" \"" + dir + "web/3d.mk3d\" tracks 0:\"" + dir +
             "out/3d_track1.avi\"\n  writes " + dir + "out/3d_track1.avi\n" + dir + "web/ep2.webm\n  \"" + kTool +
             "\" \"" + dir + "web/ep2.webm\" tracks 0:\"" + dir + "out/ep2_track1.ivf\"\n  writes " + dir +
             "out/ep2_track1.ivf\n" + dir + "web/ep10.webm\n",
         ""},
        {out + " --dry-run -- " + q(plain), "", 0,
         "" + kData + "/plain.mkv\n  \"" + kTool + "\" \"" + kData + "/plain.mkv\" tracks 0:\"" + dir +
             "out/plain_track1.avi\"\n  writes " + dir + "out/plain_track1.avi\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = extract(c.args, c.env);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart) << r.out;
        if (c.outStart.empty()) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(fs::exists(dir + "out"));  // nothing ran that wrote
}

// A library: a folder tree walked in order, one episode without German audio (skipped), one file that
// isn't Matroska (named, left out), one that the tool fails on (a script in front of the real tool): the
// others' outputs are what the tool writes run directly, four at once as one at a time; the log's lines in
// the order of the files; nothing else left in the output folder or the runtime folder.
TEST(KodraExtract, ALibraryWithTheRealTool) {
    const std::string dir = scratch("library"), lib = dir + "Show/", ref = dir + "ref/", run = dir + "run/";
    ASSERT_TRUE(makeEpisode(lib + "S01/ep1.mkv", true) && makeEpisode(lib + "S01/ep2.mkv", true) &&
                makeEpisode(lib + "S02/ep3.mkv", false) && makeEpisode(lib + "S02/ep4.mkv", true));
    write(lib + "S02/notes.mkv", "not Matroska\n");
    write(lib + "S02/ep1.srt", "1\n");
    const std::string tool = dir + "tools/mkvextract";
    write(tool,
          "#!/bin/sh\ncase \"$1\" in */ep4.mkv) echo 'Progress: 10%'; echo 'Error: the scripted tool fails "
          "on ep4'; exit 2;; esac\nexec " +
              q(kTool) + " \"$@\"\n");
    fs::permissions(tool, fs::perms::owner_all);
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all);
    directRun(lib + "S01/ep1.mkv", "ep1", ref);
    directRun(lib + "S01/ep2.mkv", "ep2", ref);

    const std::string expectedLog = "Completed: " + lib + "S01/ep1.mkv\n" + "Completed: " + lib + "S01/ep2.mkv\n" +
                                    "Skipped: " + lib + "S02/ep3.mkv (no German audio track)\n" + "Failed: " + lib +
                                    "S02/ep4.mkv: exit status 2\n" + "Error: the scripted tool fails on ep4\n" +
                                    "Not written: ep4_track3.flac\n" + "Not written: ep4_Chapters.txt\n" +
                                    "Extraction failed: 2 completed, 1 failed, 1 skipped, 1 not Matroska (TIME).\n";
    std::map<std::string, std::string> outputs[2];
    const char* jobs[] = {"1", "4"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(std::string("--jobs ") + jobs[i]);
        const std::string out = dir + "out" + jobs[i] + "/";
        // ep1 named again, by another path: one input.
        const Result r = extract(q(out) + " --tool " + q(tool) + " --jobs " + jobs[i] +
                                     " --tracks audio:ger --chapters --simple-chapters " + q(lib) + " " +
                                     q(lib + "S02/../S01/ep1.mkv"),
                                 "XDG_RUNTIME_DIR=" + q(run));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(withoutTime(r.out),
                  std::string(jobs[i]) + (i == 0 ? " file" : " files") + " at once, as chosen\n" + expectedLog);
        EXPECT_EQ(r.err, lib + "S02/notes.mkv: File does not appear to be a valid Matroska file!\n" + lib +
                             "S02/../S01/ep1.mkv: the same file as " + lib + "S01/ep1.mkv, taken once\n");
        outputs[i] = everythingIn(out);
        EXPECT_TRUE(fs::is_empty(run)) << "the job file is left";
    }
    EXPECT_EQ(outputs[0], everythingIn(ref));  // every output the tool's own bytes, nothing else
    EXPECT_EQ(outputs[1], outputs[0]);
}

// Statistics that a file's own writer did not write are not believed: the film cut by ffmpeg and the one
// whose tags name another program complete, and so does the film with a long VobSub track, whose .idx and
// .sub are weighed together; every output is the tool's own. Where the statistics are current and the
// tool leaves tracks cut short (a script in front of it cuts them), the file still fails, the VobSub
// track's pair named whole.
TEST(KodraExtract, StatisticsWeighedRight) {
    const std::string& films = statisticsFilms();
    ASSERT_FALSE(films.empty());
    const std::string dir = scratch("statistics"), out = dir + "out/", ref = dir + "ref/";
    fs::create_directories(ref);
    const auto track = [&](const std::string& base, int position, const std::string& extension) {
        return " " + std::to_string(position) + ":" +
               q(ref + base + "_track" + std::to_string(position + 1) + extension);
    };
    std::string log;
    std::string inputs;
    for (const std::string base : {"cut", "retagged", "vobsub"}) {
        const std::string input = films + base + ".mkv";
        std::string tracks = track(base, 0, ".h264") + track(base, 1, ".aac");
        if (base == "vobsub") tracks += track(base, 2, ".idx");
        ASSERT_TRUE(sh(q(kTool) + " " + q(input) + " tracks" + tracks + " tags " + q(ref + base + "_Tags.xml") +
                       " >/dev/null"));
        log += "Completed: " + input + "\n";
        inputs += " " + q(input);
    }
    const Result r = extract(q(out) + inputs);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(withoutMachine(withoutTime(r.out)), "AT ONCE\n" + log + "Extraction completed: 3 completed (TIME).\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(everythingIn(out), everythingIn(ref));

    const std::string tool = dir + "tools/mkvextract";
    write(tool, "#!/bin/sh\n" + q(kTool) +
                    " \"$@\" || exit $?\n"
                    "for a in \"$@\"; do\n"
                    "    case \"$a\" in\n"
                    "        *_track1.h264) truncate -s 1000 \"${a#*:}\" ;;\n"
                    "        *.idx) p=${a#*:}; truncate -s 1000 \"${p%.idx}.sub\" ;;\n"
                    "    esac\n"
                    "done\n");
    fs::permissions(tool, fs::perms::owner_all);
    const std::string cutOut = dir + "cut-out/";
    const Result cut = extract(q(cutOut) + " --tool " + q(tool) + " " + q(films + "vobsub.mkv"));
    EXPECT_EQ(cut.status, 1);
    const std::string text = withoutTime(cut.out);
    EXPECT_EQ(text.rfind("Failed: " + films + "vobsub.mkv: 3 outputs incomplete\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nIncomplete: vobsub_track1.h264\nIncomplete: vobsub_track3.idx\n"
                        "Incomplete: vobsub_track3.sub\nThrown away: "),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.rfind("Extraction")), "Extraction failed: 1 failed (TIME).\n");
    EXPECT_TRUE(fs::is_empty(cutOut));
}

// Outputs that are there: named and nothing runs; --keep skips their files and leaves them; --replace
// replaces them once their files have succeeded; a folder at an output's place is never replaced.
TEST(KodraExtract, KeepAndReplace) {
    const std::string dir = scratch("keep"), out = dir + "out/", ref = dir + "ref/";
    ASSERT_TRUE(makeEpisode(dir + "ep1.mkv", true) && makeEpisode(dir + "ep2.mkv", true));
    directRun(dir + "ep1.mkv", "ep1", ref);
    directRun(dir + "ep2.mkv", "ep2", ref);
    const std::string args =
        " --tracks audio:ger --chapters --simple-chapters " + q(dir + "ep1.mkv") + " " + q(dir + "ep2.mkv");
    write(out + "ep1_track3.flac", "last year's");
    fs::create_symlink(dir + "elsewhere", out + "ep1_Chapters.txt");  // a link is replaced as a link

    const Result refused = extract(q(out) + args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "kodra-extract: 2 outputs are there already (--replace replaces them, --keep skips their "
              "files):\n  " +
                  out + "ep1_track3.flac\n  " + out + "ep1_Chapters.txt (a link)\n");
    EXPECT_EQ(everythingIn(out).size(), 2u);

    const Result kept = extract(q(out) + " --keep" + args);
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(withoutTime(kept.out), "Skipped: " + dir + "ep1.mkv (its outputs are there)\nCompleted: " + dir +
                                         "ep2.mkv\nExtraction completed: 1 completed, 1 skipped (TIME).\n");
    EXPECT_EQ(readAll(out + "ep1_track3.flac"), "last year's");
    EXPECT_TRUE(fs::is_symlink(out + "ep1_Chapters.txt"));
    EXPECT_EQ(readAll(out + "ep2_track3.flac"), readAll(ref + "ep2_track3.flac"));

    const Result replaced = extract(q(out) + " --replace" + args);
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(everythingIn(out), everythingIn(ref));
    EXPECT_FALSE(fs::exists(dir + "elsewhere"));  // never written through

    fs::remove(out + "ep2_track3.flac");
    fs::create_directories(out + "ep2_track3.flac");
    for (const char* mode : {"", " --keep", " --replace"}) {
        SCOPED_TRACE(mode);
        const Result folder = extract(q(out) + mode + args);
        EXPECT_EQ(folder.status, 1);
        EXPECT_EQ(folder.err, "kodra-extract: can't write " + out +
                                  "ep2_track3.flac: a folder of that name is in the output folder\n");
    }
}

// Interrupted while the second of three files runs: the tool is stopped (no process of it left), its
// work folder goes, what was at its outputs' places stays, the first file's outputs stay, the third never
// starts. SIGTERM, SIGHUP (the terminal closed) and SIGQUIT are interrupts as SIGINT is, and a second one
// of any of them ends the running files at once. A signal ignored when the program started (SIGHUP under
// nohup) stays ignored: the job runs to its end.
TEST(KodraExtract, InterruptedInTheMiddle) {
    const std::string dir = scratch("interrupt");
    const std::string ff = "ffmpeg -nostdin -v error -y -f lavfi -i ";
    ASSERT_TRUE(sh(ff + "sine=sample_rate=192000:duration=1 -ac 8 -c:a pcm_s32be " + q(dir + "first.mkv")) &&
                sh(ff + "sine=sample_rate=192000:duration=1 -ac 8 -c:a pcm_s32be " + q(dir + "third.mkv")));
    // 90 s of 8-channel 192 kHz 32-bit PCM: about 550 MB.
    ASSERT_TRUE(
        sh(ff + "sine=frequency=440:sample_rate=192000:duration=90 -ac 8 -c:a pcm_s32be " + q(dir + "second.mkv")));
    // The first file's output as the tool writes it, run directly.
    const std::string ref = dir + "ref/";
    fs::create_directories(ref);
    ASSERT_TRUE(sh(q(kTool) + " " + q(dir + "first.mkv") + " tracks 0:" + q(ref + "first_track1.wav") + " >/dev/null"));
    const std::string firstOutput = readAll(ref + "first_track1.wav");
    ASSERT_GT(firstOutput.size(), 1000u);
    const struct {
        const char* name;
        std::vector<int> signals;
        bool hangupIgnored;  // SIGHUP ignored at the start, as nohup starts a program
    } cases[] = {
        {"SIGINT", {SIGINT}, false},
        {"SIGINT twice", {SIGINT, SIGINT}, false},
        {"SIGTERM", {SIGTERM}, false},
        {"SIGHUP", {SIGHUP}, false},
        {"SIGQUIT", {SIGQUIT}, false},
        {"SIGHUP, then SIGQUIT", {SIGHUP, SIGQUIT}, false},
        {"SIGHUP under nohup", {SIGHUP}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir + "out/", run = dir + "run/";
        fs::remove_all(out);
        fs::remove_all(run);
        fs::create_directories(run);
        write(out + "second_track1.wav", "last year's");
        write(out + "notes.txt", "mine");
        const std::map<std::string, std::string> before = everythingIn(out);

        const std::string log = dir + "log.txt";
        std::vector<std::string> words = {KODRA_EXTRACT,      out,
                                          "--jobs",           "1",
                                          "--replace",        "--tracks",
                                          "audio:*",          dir + "first.mkv",
                                          dir + "second.mkv", dir + "third.mkv"};
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + run, "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // The signals as a shell leaves them, whatever this test was started with; an ignored one is
        // inherited.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            if (s != SIGHUP || !c.hangupIgnored) sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        struct sigaction hangup {};
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (c.hangupIgnored) ::sigaction(SIGHUP, &ignore, &hangup);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
        if (c.hangupIgnored) ::sigaction(SIGHUP, &hangup, nullptr);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0);

        // Until the second file's track is well under way in its work folder.
        const auto working = [&] {
            std::error_code error;
            // A work folder may go while it is walked: the walk then ends, and the next one looks again.
            for (fs::recursive_directory_iterator it(out, error), end; !error && it != end; it.increment(error))
                if (it->path().filename() == "second_track1.wav" && it->path().parent_path() != fs::path(out) &&
                    it->file_size(error) > 20 * 1000 * 1000)
                    return true;
            return false;
        };
        int raw = 0;
        bool ended = false;
        while (!working()) {
            if (::waitpid(pid, &raw, WNOHANG) == pid) {
                ended = true;
                break;
            }
            ::usleep(2000);
        }
        ASSERT_FALSE(ended) << readAll(log);
        for (int s : c.signals) ::kill(pid, s);
        ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
        ASSERT_TRUE(WIFEXITED(raw)) << (WIFSIGNALED(raw) ? "ended by signal " + std::to_string(WTERMSIG(raw)) : "");
        EXPECT_TRUE(processesNaming(dir + "second.mkv").empty());
        EXPECT_TRUE(processesNaming(dir + "third.mkv").empty());
        EXPECT_TRUE(fs::is_empty(run));
        const std::string text = withoutTime(readAll(log));
        if (c.hangupIgnored) {
            EXPECT_EQ(WEXITSTATUS(raw), 0) << text;
            EXPECT_EQ(text.substr(text.rfind("Extraction")), "Extraction completed: 3 completed (TIME).\n");
            std::map<std::string, uintmax_t> sizes;
            for (const auto& entry : fs::directory_iterator(out)) sizes[entry.path().filename()] = entry.file_size();
            EXPECT_EQ(sizes.size(), 4u);  // the three outputs and notes.txt, no work folder
            EXPECT_GT(sizes["second_track1.wav"], 500u * 1000 * 1000);
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(raw), 130);

        std::map<std::string, std::string> expected = before;
        expected["first_track1.wav"] = firstOutput;
        EXPECT_EQ(everythingIn(out), expected);
        EXPECT_NE(text.find("Completed: " + dir + "first.mkv\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Aborted: " + dir +
                            "second.mkv\nYour files were not touched: second_track1.wav\nNot started: " + dir +
                            "third.mkv\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.substr(text.rfind("Extraction")),
                  "Extraction interrupted: 1 completed, 1 aborted, 1 not started (TIME).\n");
    }
}

namespace {

// A tool in front of the real one: `before` runs first (with the arguments as "$@"), then the real tool,
// then `after`; the script's exit status is `status` when given, else the tool's.
std::string scriptedTool(const std::string& dir, const std::string& before, const std::string& after = {},
                         const std::string& status = {}) {
    const std::string tool = dir + "tools/mkvextract";
    write(tool, "#!/bin/sh\n" + before + "\n" + q(kTool) + " \"$@\"\ns=$?\n" + after + "\nexit " +
                    (status.empty() ? std::string("$s") : status) + "\n");
    fs::permissions(tool, fs::perms::owner_all);
    return tool;
}

// The names in a folder, hidden ones too.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The exit status follows what the files came to: a tool that fails, is killed or writes nothing fails its
// file and the job (exit 1) whatever else went well; warnings alone don't.
TEST(KodraExtract, ExitStatusOfTheToolsRuns) {
    const std::string dir = scratch("status");
    ASSERT_TRUE(makeEpisode(dir + "ep1.mkv", true));
    const struct {
        const char* what;
        std::string before, after, status;
        int exit;
        const char* verdict;
    } cases[] = {
        {"the tool's own run", "", "", "", 0, "Extraction completed: 1 completed"},
        {"warnings", "echo 'Warning: a warning'", "", "1", 0, "Extraction completed: 1 completed"},
        {"the tool fails", "echo 'Error: no'; exit 2", "", "", 1, "Extraction failed: 1 failed"},
        {"the tool is killed", "kill -9 $$", "", "", 1, "Extraction failed: 1 failed"},
        {"it writes nothing", "exit 0", "", "", 1, "Extraction failed: 1 failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = dir + "out/";
        fs::remove_all(out);
        const std::string tool = scriptedTool(dir, c.before, c.after, c.status);
        const Result r = extract(q(out) + " --tool " + q(tool) + " --tracks audio:ger " + q(dir + "ep1.mkv"),
                                 "XDG_RUNTIME_DIR=" + q(dir));
        EXPECT_EQ(r.status, c.exit) << r.out << r.err;
        EXPECT_NE(r.out.find(c.verdict), std::string::npos) << r.out;
        EXPECT_EQ(namesIn(out), c.exit == 0 ? std::vector<std::string>{"ep1_track3.flac"} : std::vector<std::string>{});
    }
}

// A file's moves are all or none: with --replace and old files at five places, one place that no rename
// can take (a mount on it) fails the file, and the four already replaced are put back as they were.
TEST(KodraExtract, AMoveThatFailsUndoesTheFilesMoves) {
    const std::string dir = scratch("undo"), out = dir + "out/";
    ASSERT_TRUE(makeEpisode(dir + "ep1.mkv", true));
    const std::vector<std::string> names = {"ep1_track1.avi", "ep1_track2.flac", "ep1_track3.flac", "ep1_Chapters.txt"};
    for (const std::string& name : names) write(out + name, "old " + name);
    write(dir + "mounted", "the mounted file");
    if (!sh("mount --bind " + q(dir + "mounted") + " " + q(out + "ep1_track3.flac") + " 2>/dev/null"))
        GTEST_SKIP() << "no bind mount here";
    struct Unmount {
        std::string at;
        ~Unmount() { sh("umount " + q(at)); }
    } unmount{out + "ep1_track3.flac"};
    const Result r = extract(q(out) + " --replace --tracks all --chapters --simple-chapters " + q(dir + "ep1.mkv"),
                             "XDG_RUNTIME_DIR=" + q(dir));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Not moved: ep1_track3.flac: Device or resource busy\nUndone: ep1_track2.flac, "
                         "ep1_track1.avi\n"),
              std::string::npos)
        << r.out;
    for (const std::string& name : names)
        EXPECT_EQ(readAll(out + name), name == "ep1_track3.flac" ? "the mounted file" : "old " + name) << name;
    EXPECT_EQ(namesIn(out),
              (std::vector<std::string>{"ep1_Chapters.txt", "ep1_track1.avi", "ep1_track2.flac", "ep1_track3.flac"}));
}

// kodra-extract killed (SIGKILL) in the middle of a file's moves, after any of them: the next start of
// kodra-extract finds its job file, undoes the moves from the journal in the work folder the job file names
// and removes both, so that every place holds its old file again; nothing else is left.
TEST(KodraExtract, KilledInTheMiddleOfTheMoves) {
    if (!sh("command -v strace >/dev/null")) GTEST_SKIP() << "no strace here";
    const std::string dir = scratch("killed"), out = dir + "out/", run = dir + "run/";
    ASSERT_TRUE(makeEpisode(dir + "ep1.mkv", true));
    const std::vector<std::string> names = {"ep1_track1.avi", "ep1_track2.flac", "ep1_track3.flac", "ep1_Chapters.txt"};
    for (int renames = 1; renames <= 4; ++renames) {
        SCOPED_TRACE("killed at rename " + std::to_string(renames));
        fs::remove_all(out);
        fs::remove_all(run);
        fs::create_directories(run);
        for (const std::string& name : names)
            if (name != "ep1_track2.flac") write(out + name, "old " + name);  // one place is free
        const std::map<std::string, std::string> before = everythingIn(out);
        // The moves are the program's only renameat2 calls (a file of its own is renamed with rename).
        const Result killed = shell("exec 2>&1; XDG_RUNTIME_DIR=" + q(run) +
                                    " strace -o /dev/null -e trace=renameat2 -e inject=renameat2:signal=KILL:when=" +
                                    std::to_string(renames) + " " + q(KODRA_EXTRACT) + " " + q(out) +
                                    " --replace --tracks all --chapters --simple-chapters " + q(dir + "ep1.mkv"));
        EXPECT_EQ(namesIn(run).size(), 1u) << killed.out;  // the killed one's job file
        const Result next = extract(q(out) + " --tracks subtitles " + q(dir + "ep1.mkv"), "XDG_RUNTIME_DIR=" + q(run));
        EXPECT_EQ(next.status, 0) << next.out << next.err;
        // The first rename never happened: nothing to put back then.
        EXPECT_EQ(next.out.find("Put back as it was before an interrupted job: ") != std::string::npos, renames > 1)
            << next.out;
        EXPECT_EQ(everythingIn(out), before);
        EXPECT_TRUE(fs::is_empty(run));
    }
}

// Only our own leftovers go: a user's folder and file named like ours, a folder of our name's form that
// names no owner, another user's, and the work folder of a job that runs in another PID namespace (which
// goes on and completes) all survive a job in that folder; a killed job's work folder goes.
TEST(KodraExtract, OnlyOurOwnLeftoversAreRemoved) {
    const std::string dir = scratch("leftovers"), out = dir + "out/", run = dir + "run/";
    ASSERT_TRUE(makeEpisode(dir + "ep1.mkv", true) && makeEpisode(dir + "ep2.mkv", true));
    fs::create_directories(run);
    write(out + ".kodra-2024-backup/photos/a.jpg", "photo");
    write(out + ".kodra-77777-notes.txt", "notes");
    write(out + ".kodra-99999-0000abcd/1/part.flac", "no marker");
    write(out + ".kodra-4242-0000beef/1/part.flac", "another user's");
    ASSERT_TRUE(sh("chown -R 65534 " + q(out + ".kodra-4242-0000beef")));
    // A killed job of this machine: its marker names a process that isn't there.
    write(out + ".kodra-4000000-00000001/1/part.flac", "killed");
    {
        std::ifstream boot("/proc/sys/kernel/random/boot_id");
        std::string id;
        std::getline(boot, id);
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        write(out + ".kodra-4000000-00000001/owner", std::string("host=") + host + "\nboot=" + id +
                                                         "\npid=4000000\nstart=1\nuser=uid " +
                                                         std::to_string(::geteuid()) + "\n");
    }
    // A job in another PID namespace, held in its tool until the other job has run.
    const std::string gate = dir + "gate";
    const std::string slow = scriptedTool(dir, "while [ ! -e " + q(gate) + " ]; do sleep 0.05; done");
    const std::string spaced = "unshare --pid --fork --mount-proc env XDG_RUNTIME_DIR=" + q(run) + " " +
                               q(KODRA_EXTRACT) + " " + q(out) + " --tool " + q(slow) + " --tracks audio:ger " +
                               q(dir + "ep1.mkv") + " >" + q(dir + "spaced.log") + " 2>&1";
    if (!sh("unshare --pid --fork --mount-proc true 2>/dev/null")) GTEST_SKIP() << "no PID namespace here";
    FILE* other = ::popen(spaced.c_str(), "r");
    ASSERT_NE(other, nullptr);
    const auto liveFolder = [&] {
        for (const std::string& name : namesIn(out))
            if (name.rfind(".kodra-", 0) == 0 && fs::exists(out + name + "/1")) {
                std::ifstream marker(out + name + "/owner");
                std::string first;
                if (std::getline(marker, first) && name != ".kodra-4000000-00000001" &&
                    name != ".kodra-4242-0000beef" && name != ".kodra-99999-0000abcd")
                    return name;
            }
        return std::string();
    };
    for (int i = 0; i < 400 && liveFolder().empty(); ++i) ::usleep(25000);
    const std::string live = liveFolder();
    ASSERT_FALSE(live.empty());

    const Result r = extract(q(out) + " --tracks audio:ger " + q(dir + "ep2.mkv"), "XDG_RUNTIME_DIR=" + q(run));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(fs::exists(out + live + "/1")) << "the live job's work folder";
    write(gate, "");
    EXPECT_EQ(::pclose(other), 0) << readAll(dir + "spaced.log");
    EXPECT_NE(readAll(dir + "spaced.log").find("Extraction completed: 1 completed"), std::string::npos)
        << readAll(dir + "spaced.log");
    EXPECT_EQ(readAll(out + ".kodra-2024-backup/photos/a.jpg"), "photo");
    EXPECT_EQ(readAll(out + ".kodra-77777-notes.txt"), "notes");
    EXPECT_EQ(readAll(out + ".kodra-99999-0000abcd/1/part.flac"), "no marker");
    EXPECT_EQ(readAll(out + ".kodra-4242-0000beef/1/part.flac"), "another user's");
    EXPECT_FALSE(fs::exists(out + ".kodra-4000000-00000001"));
    EXPECT_TRUE(fs::exists(out + "ep1_track3.flac") && fs::exists(out + "ep2_track3.flac"));
    EXPECT_NE(r.out.find("Left alone: .kodra-99999-0000abcd, it names no owner\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Left alone: .kodra-4242-0000beef, another user's\n"), std::string::npos) << r.out;
}

// What the tool leaves is taken as it is, and a place taken during the job is not replaced unasked: a file
// the user saves under an output's name while the tool runs stays, the output is written beside it; a
// link the tool leaves in its folder (to /etc/passwd) is never moved, and fails the file.
TEST(KodraExtract, PlacesTakenAndLinksLeftDuringTheJob) {
    const std::string dir = scratch("taken"), out = dir + "out/";
    ASSERT_TRUE(makeEpisode(dir + "ep1.mkv", true));
    fs::create_directories(out);
    {
        const std::string tool = scriptedTool(dir, "echo mine >" + q(out + "ep1_track3.flac"));
        const Result r = extract(q(out) + " --replace --tool " + q(tool) + " --tracks audio:ger " + q(dir + "ep1.mkv"),
                                 "XDG_RUNTIME_DIR=" + q(dir));
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("Written as ep1_track3 (2).flac: ep1_track3.flac appeared during the job\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(readAll(out + "ep1_track3.flac"), "mine\n");
        EXPECT_GT(readAll(out + "ep1_track3 (2).flac").size(), 1000u);
    }
    fs::remove_all(out);
    {
        // The work folder is the folder of the output path the tool is given.
        const std::string tool = scriptedTool(
            dir, "",
            "for a in \"$@\"; do case \"$a\" in *.flac) p=${a#*:}; ln -s /etc/passwd \"${p%/*}/passwd\";; esac; done");
        const std::string passwd = readAll("/etc/passwd");
        const Result r = extract(q(out) + " --tool " + q(tool) + " --tracks audio:ger " + q(dir + "ep1.mkv"),
                                 "XDG_RUNTIME_DIR=" + q(dir));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("Not a file: passwd\n"), std::string::npos) << r.out;
        EXPECT_TRUE(namesIn(out).empty());
        EXPECT_EQ(readAll("/etc/passwd"), passwd);
    }
}

// A power cut right after a job that replaced files (XFS on a loop device, shut down as the power would,
// once the folder's renames are on the disk): every replaced place holds its new file, whole.
TEST(KodraExtract, ReplacedFilesSurviveAPowerCut) {
    const std::string dir = scratch("power"), image = dir + "xfs.img", mnt = dir + "mnt/";
    ASSERT_TRUE(makeEpisode(dir + "ep1.mkv", true));
    fs::create_directories(mnt);
    std::string device;
    if (!sh("command -v mkfs.xfs >/dev/null && truncate -s 320M " + q(image) + " && mkfs.xfs -q " + q(image)))
        GTEST_SKIP() << "no XFS here";
    {
        const Result loop = shell("losetup -f --show " + q(image) + " 2>&1");
        device = loop.out.substr(0, loop.out.find('\n'));
        if (loop.status != 0 || device.rfind("/dev/loop", 0) != 0) GTEST_SKIP() << "no loop device: " << loop.out;
    }
    struct Detach {
        std::string device, mnt;
        ~Detach() {
            sh("umount " + q(mnt) + " 2>/dev/null");
            sh("losetup -d " + q(device));
        }
    } detach{device, mnt};
    if (!sh("mount " + q(device) + " " + q(mnt))) GTEST_SKIP() << "XFS can't be mounted here";
    const std::string out = mnt + "out/";
    const std::vector<std::string> names = {"ep1_track1.avi", "ep1_track2.flac", "ep1_track3.flac", "ep1_Chapters.txt"};
    for (const std::string& name : names) write(out + name, "old " + name);
    ASSERT_TRUE(sh("sync"));
    const Result r = extract(q(out) + " --replace --tracks all --chapters --simple-chapters " + q(dir + "ep1.mkv"),
                             "XDG_RUNTIME_DIR=" + q(dir));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::map<std::string, std::string> written = everythingIn(out);
    // The log holds the renames once the folder is flushed; the power goes before anything else is written.
    ASSERT_TRUE(sh("xfs_io -c fsync " + q(out) + " && xfs_io -x -c shutdown " + q(mnt)));
    ASSERT_TRUE(sh("umount " + q(mnt) + " && mount " + q(device) + " " + q(mnt)));
    EXPECT_EQ(everythingIn(out), written);
    for (const std::string& name : names) EXPECT_NE(written[name], "old " + name) << name;
}
