#include "tool/LineCutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool/ChildRunner.h"

namespace {

using namespace std::string_literals;

struct Piece {
    TOutputType type;
    std::string text;
    bool operator==(const Piece& other) const { return type == other.type && text == other.text; }
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
    os << (p.type == otEntireLine ? "E[" : "B[");
    if (p.text.size() > 40) return os << p.text.substr(0, 10) << "... " << p.text.size() << " bytes]";
    return os << p.text << "]";
}

// What the runner hands out for a run whose output came in these reads.
std::vector<Piece> cut(const std::vector<std::string>& reads) {
    kodra::LineCutter cutter;
    std::vector<Piece> pieces;
    std::vector<std::string> lines;
    for (const std::string& read : reads) {
        lines.clear();
        const bool added = cutter.feed(read, lines);
        for (const std::string& line : lines) pieces.push_back({otEntireLine, line});
        if (added) pieces.push_back({otBeginningOfLine, cutter.partial()});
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
    const std::size_t cap = kodra::LineCutter::kMostLineBytes;
    const auto a = [](std::size_t n) { return std::string(n, 'a'); };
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
        {"a read of bytes 0 hands nothing out again", {"ab", "\0"s}, {B("ab"), B("ab")}},
        {"a read that ends a line and begins one", {"a\nb", "c"}, {E("a"), B("b"), B("bc"), B("bc")}},
        {"a line of the cap exactly", {a(cap) + "\n"}, {E(a(cap))}},
        {"a line one past the cap", {a(cap), "b", "\n"}, {B(a(cap)), E(a(cap))}},
        {"a line past the cap in one read", {a(cap + 9) + "\r\nnext\n"}, {E(a(cap)), E("next")}},
        {"a line reaching the cap in a read",
         {a(cap - 1), "bc", "d\n"},
         {B(a(cap - 1)), B(a(cap - 1) + "b"), E(a(cap - 1) + "b")}},
        {"a CR LF after the cut still one end", {a(cap + 1) + "\r", "\0"s, "\nb\n"}, {E(a(cap)), E("b")}},
        {"the line after a cut one has a cap of its own",
         {a(cap + 1) + "\n" + a(cap + 1)},
         {E(a(cap)), B(a(cap)), B(a(cap))}},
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

// A tool that prints 100 MB without a line break, read 64 KiB at a time: the line is held once, at its cap,
// and a read that only continues it past the cap hands nothing out again, so what the runner copies grows
// with the input and never with its square.
TEST(LineCutter, ALineWithoutEndIsHeldOnceAtItsCap) {
    const std::size_t cap = kodra::LineCutter::kMostLineBytes;
    const std::string read(65536, 'x');
    kodra::LineCutter cutter;
    std::vector<kodra::RunEvent> events;
    std::size_t handedOut = 0, beginnings = 0;
    for (int i = 0; i < 1600; ++i) {
        events.clear();
        kodra::addReadEvents(0, cutter, read.data(), read.size(), events);
        for (const kodra::RunEvent& event : events) {
            EXPECT_FALSE(event.whole);
            handedOut += event.text.size();
            ++beginnings;
        }
        ASSERT_LE(cutter.partial().size(), cap) << "read " << i;
    }
    EXPECT_EQ(beginnings, 1u);
    EXPECT_EQ(handedOut, cap);
    EXPECT_TRUE(cutter.partial() == std::string(cap, 'x')) << cutter.partial().size() << " bytes";
    // Its end hands out what was kept of it, whole, and the next line is the tool's again.
    events.clear();
    kodra::addReadEvents(0, cutter, "x\r\nnext\n", 9, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].whole && events[1].whole);
    EXPECT_TRUE(events[0].text == std::string(cap, 'x')) << events[0].text.size() << " bytes";
    EXPECT_EQ(events[1].text, "next");
}

}  // namespace
