// The batch file under the Windows command interpreter (built for Windows only). KODRA_TEST_CHILD is
// TestChild.exe, which stands in for the tool.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/PathRules.h"
#include "common/Utf8Program.h"
#include "planning/CommandBuilder.h"
#include "planning/JobPlanner.h"
#include "tool/ProcessTree.h"

using namespace kodra;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

std::string readAll(const std::string& path) {
    std::FILE* file = ::_wfopen(widened(path).c_str(), L"rb");
    if (file == nullptr) return "(missing)";
    std::string text;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    std::fclose(file);
    return text;
}

void writeFile(const std::string& path, const std::string& text) {
    std::FILE* file = ::_wfopen(widened(path).c_str(), L"wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// What the tool printed and its exit code, run as the runner runs a line: the whole line to process
// creation, in a tree of its own.
std::pair<std::string, uint32_t> run(const std::string& commandLine) {
    ProcessTree tree;
    PipedChild child(tree, commandLine);
    if (!child.started()) return {"(not started)", 9999};
    std::string output = child.readAll();
    return {output, child.wait()};
}

}  // namespace

// cmd must read every path back exactly: the batch text (UTF-8, '%' doubled) runs under the command
// interpreter with a stand-in tool (in a folder with the same awkward characters) that records its
// arguments one per line. The batch is started as the wizard starts it, by its quoted path, from a
// folder with a blank (a user name with a blank puts one in the temporary folder).
TEST(BatchFile, CommandInterpreterReadsEveryPathBack) {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    const std::string base = narrowed(temp) + "kodra cmdl " + std::to_string(::GetCurrentProcessId());
    // Blanks, cmd's operators and escapes, '%', and letters of several scripts (none of them in the
    // ANSI code page of every system).
    const std::string awkward =
        "a b 100% %OS% !OS! & ^ ! ; (x) \xC3\xBC\xC3\xA9 \xCE\xA9\xCE\xBC \xE6\x97\xA5\xE6\x9C\xAC";
    const std::string toolDir = base + "\\tool " + awkward + "\\";
    const std::string outDir = base + "\\out " + awkward + "\\";
    const std::string argsLog = base + "\\args.log";
    ASSERT_TRUE(::CreateDirectoryW(widened(base).c_str(), nullptr)) << base;
    ASSERT_TRUE(::CreateDirectoryW(widened(toolDir).c_str(), nullptr)) << toolDir;
    ASSERT_TRUE(::CreateDirectoryW(widened(outDir).c_str(), nullptr)) << outDir;
    ASSERT_TRUE(::CopyFileW(widened(KODRA_TEST_CHILD).c_str(), widened(toolDir + "mkvextract.exe").c_str(), FALSE));
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KODRA_ARGS_LOG", widened(argsLog).c_str()));

    JobOptions options;
    options.style = PathStyle::Windows;
    options.tool = toolDir + "mkvextract.exe";
    options.outputFolder = outDir;
    const std::string input = base + "\\in " + awkward + ".mkv";
    const std::string attachmentName = "font 50% & ^ ! ; \xC3\xA9.ttf";
    ContentItem video, audio, attachment;
    video.trackPosition = 0;
    video.codecId = "V_MPEG4/ISO/AVC";
    audio.trackPosition = 1;
    audio.codecId = "A_AAC";
    attachment.kind = ItemKind::Attachment;
    attachment.attachmentId = 1;
    attachment.fileName = attachmentName;
    const std::vector<ContentItem> items = {
        video, audio, attachment, kindItem(ItemKind::Chapters), kindItem(ItemKind::Cuesheet), kindItem(ItemKind::Tags)};
    const JobPlan plan = planJobs({{input, items, -1}}, std::vector<bool>(items.size(), true), options);
    const std::string batch = base + "\\kodraX.bat";
    writeFile(batch, batchFileText(plan, PathStyle::Windows));
    const auto [output, exitCode] = run(jobFileCommand(batch, 0, PathStyle::Windows));
    EXPECT_EQ(exitCode, 0u) << output;

    const std::string outBase = outDir + "in " + awkward;
    EXPECT_EQ(readAll(argsLog),
              joined({"call", input, "tracks", "0:" + outBase + "_track1.h264", "1:" + outBase + "_track2.aac",
                      "attachments", "1:" + outDir + attachmentName, "chapters", "-s", outBase + "_Chapters.txt",
                      "cuesheet", outBase + ".cue", "tags", outBase + "_Tags.xml", ""}))
        << output;

    // The direct listing line, given whole to process creation, splits the same way.
    const std::string preview =
        listingCommand(toolDir + "mkvextract.exe", input, Listing::SimpleChapters, PathStyle::Windows);
    ::DeleteFileW(widened(argsLog).c_str());
    const auto [previewOutput, previewExit] = run(preview);
    EXPECT_EQ(previewExit, 0u);
    EXPECT_EQ(previewOutput, "listed\n");
    EXPECT_EQ(readAll(argsLog), joined({"call", input, "chapters", "-s", "-", ""}));

    ::SetEnvironmentVariableW(L"KODRA_ARGS_LOG", nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(widened(base)), ignored);
}

// The job file runs as it stands when a user starts it, whatever the user's cmd does: with delayed expansion on
// (cmd /v:on, as the registry's DelayedExpansion makes every cmd), a line whose arguments hold quotes,
// backslashes before quotes, '%', '!', '^', '&', blanks and letters outside ASCII gives the tool exactly those
// arguments; started directly, as the programs start it, the same line does too. Without the job file's
// setlocal line delayed expansion would eat what lies between two '!'.
TEST(BatchFile, ALineReadsBackUnderCmdAndDirectly) {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    const std::string base = narrowed(temp) + "kodra line " + std::to_string(::GetCurrentProcessId());
    const std::string argsLog = base + " args.log", batch = base + ".bat";
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KODRA_ARGS_LOG", widened(argsLog).c_str()));
    const std::vector<std::string> arguments = {"plain",
                                                "a b",
                                                "say \"hi\" & bye",
                                                "a\"&b",
                                                "back\\\"slash",
                                                "D:\\out\\",
                                                "",
                                                "100% %USERNAME% %OS%",
                                                "!OS! !x",
                                                "^ & | < > ( )",
                                                "\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC \xCE\xA9"};
    std::string line = quoted(KODRA_TEST_CHILD, PathStyle::Windows);
    for (const std::string& argument : arguments) line += " " + quoted(argument, PathStyle::Windows);
    std::vector<std::string> expected = {"call"};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    expected.emplace_back();

    ::DeleteFileW(widened(argsLog).c_str());
    const auto [direct, directExit] = run(line);
    EXPECT_EQ(directExit, 0u) << direct;
    EXPECT_EQ(readAll(argsLog), joined(expected)) << line;

    JobPlan plan;
    plan.files.emplace_back().runs = {line};
    const std::string text = batchFileText(plan, PathStyle::Windows);
    const std::string setlocal = "setlocal DisableDelayedExpansion\r\n";
    ASSERT_NE(text.find(setlocal), std::string::npos) << text;
    std::string unguarded = text;
    unguarded.erase(unguarded.find(setlocal), setlocal.size());
    const std::string cmdLine = "cmd /d /v:on /c \"" + quoted(batch, PathStyle::Windows) + " 1\"";
    for (const auto& [what, batchText, same] :
         {std::tuple{"as written", text, true}, {"unguarded", unguarded, false}}) {
        SCOPED_TRACE(what);
        writeFile(batch, batchText);
        ::DeleteFileW(widened(argsLog).c_str());
        const auto [output, exitCode] = run(cmdLine);
        if (same) {
            EXPECT_EQ(exitCode, 0u) << output;
        }
        EXPECT_EQ(readAll(argsLog) == joined(expected), same) << readAll(argsLog) << output;
    }
    ::DeleteFileW(widened(batch).c_str());
    ::DeleteFileW(widened(argsLog).c_str());
    ::SetEnvironmentVariableW(L"KODRA_ARGS_LOG", nullptr);
}

// Each file's part of the job file under cmd: started with its number, it runs that file's runs alone, in
// order, echoes none of them, and ends with the status of the first that fails (2 or more), or of the last.
TEST(BatchFile, CommandInterpreterRunsOneFilesPart) {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    const std::string batch = narrowed(temp) + "kodra parts " + std::to_string(::GetCurrentProcessId()) + ".bat";
    JobPlan plan;
    for (const std::vector<std::string>& runs :
         std::vector<std::vector<std::string>>{{"cmd /c echo a"},
                                               {"cmd /c \"echo b1& exit 1\"", "cmd /c echo b2"},
                                               {"cmd /c \"echo c1& exit 2\"", "cmd /c echo c2"},
                                               {},
                                               {"cmd /c exit -1073741819"}}) {
        FileJob file;
        file.runs = runs;
        plan.files.push_back(file);
    }
    writeFile(batch, batchFileText(plan, PathStyle::Windows));
    const struct {
        std::size_t file;
        uint32_t status;
        const char* output;
    } cases[] = {{0, 0, "a\r\n"}, {1, 0, "b1\r\nb2\r\n"}, {2, 2, "c1\r\n"}, {4, 3221225477u, ""}};
    for (const auto& c : cases) {
        const auto [output, exitCode] = run(jobFileCommand(batch, c.file, PathStyle::Windows));
        EXPECT_EQ(exitCode, c.status) << c.file << ": " << output;
        EXPECT_EQ(output, c.output) << c.file;
    }
    ::DeleteFileW(widened(batch).c_str());
}
