#include "tool/LineCutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct Piece {
    TOutputType type;
    std::string text;
    bool operator==(const Piece& other) const { return type == other.type && text == other.text; }
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << (p.type == otEntireLine ? "E[" : "B[") << p.text << "]";
}

// What the runner hands out for a run whose output came in these reads.
std::vector<Piece> cut(const std::vector<std::string>& reads) {
    kodra::LineCutter cutter;
    std::vector<Piece> pieces;
    std::vector<std::string> lines;
    for (const std::string& read : reads) {
        lines.clear();
        cutter.feed(read, lines);
        for (const std::string& line : lines) pieces.push_back({otEntireLine, line});
        if (!cutter.partial().empty()) pieces.push_back({otBeginningOfLine, cutter.partial()});
    }
    const std::string rest = cutter.finish();
    if (!rest.empty()) pieces.push_back({otBeginningOfLine, rest});
    return pieces;
}

Piece E(const std::string& text) {
    return {otEntireLine, text};
}
Piece B(const std::string& text) {
    return {otBeginningOfLine, text};
}

struct CutCase {
    const char* name;
    std::vector<std::string> reads;
    std::vector<Piece> expected;
};

TEST(LineCutter, Table) {
    const std::vector<CutCase> cases = {
        {"CR-only progress reports", {"Progress: 45%\rProgress: 46%\r"}, {E("Progress: 45%"), E("Progress: 46%")}},
        {"CR LF split across reads", {"a\r", "\nb\r\n"}, {E("a"), E("b")}},
        {"CR LF CR LF", {"x\r\n\r\n"}, {E("x"), E("")}},
        {"LF LF", {"\n\n"}, {E(""), E("")}},
        {"CR CR", {"\r\r"}, {E(""), E("")}},
        {"LF CR is two ends", {"a\n\r"}, {E("a"), E("")}},
        {"CR then CR LF across reads", {"\r", "\r\n"}, {E(""), E("")}},
        {"LF CR then LF across reads", {"\n\r", "\n"}, {E(""), E("")}},
        {"CR LF inside one read", {"a\rb\r\nc\n"}, {E("a"), E("b"), E("c")}},
        {"byte 0 inside a line", {"a\0b\n"s}, {E("ab")}},
        {"only bytes 0", {"\0\0"s}, {}},
        {"byte 0 between CR and LF", {"a\r", "\0"s, "\nb\n"}, {E("a"), E("b")}},
        {"byte 0 right after CR in one read", {"a\r\0\nb\n"s}, {E("a"), E("b")}},
        {"no line end", {"abc"}, {B("abc"), B("abc")}},
        {"line across reads", {"ab", "c\n"}, {B("ab"), E("abc")}},
        {"line across three reads, unfinished", {"a", "b", "c"}, {B("a"), B("ab"), B("abc"), B("abc")}},
        {"text after the last end", {"one\ntw"}, {E("one"), B("tw"), B("tw")}},
        {"an empty read changes nothing", {"a\r", "", "\nb"}, {E("a"), B("b"), B("b")}},
        {"no output", {}, {}},
        {"8-bit bytes stay", {"\xe4\xf6\xfc \xc3\xa4\n"}, {E("\xe4\xf6\xfc \xc3\xa4")}},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(cut(c.reads), c.expected) << c.name;
    }
}

// Any way of cutting the same bytes into reads yields the same entire lines.
TEST(LineCutter, EntireLinesDoNotDependOnReadBoundaries) {
    const std::string stream = "Progress: 1%\rProgress: 2%\r\n\r\nab\0c\r\n\nlast\r"s;
    const std::vector<Piece> whole = cut({stream});
    std::vector<Piece> wholeEntire;
    for (const Piece& p : whole)
        if (p.type == otEntireLine) wholeEntire.push_back(p);
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        std::vector<Piece> entire;
        for (const Piece& p : cut({stream.substr(0, split), stream.substr(split)}))
            if (p.type == otEntireLine) entire.push_back(p);
        EXPECT_EQ(entire, wholeEntire) << "split at " << split;
    }
}

TEST(LineCutter, LongLineIsKeptWhole) {
    kodra::LineCutter cutter;
    std::vector<std::string> lines;
    const std::string chunk(65536, 'x');
    for (int i = 0; i < 16; ++i) {
        cutter.feed(chunk, lines);
        EXPECT_EQ(cutter.partial().size(), chunk.size() * static_cast<std::size_t>(i + 1));
    }
    cutter.feed("\n", lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(16 * 65536, 'x'));
    EXPECT_TRUE(cutter.partial().empty());
}

}  // namespace
