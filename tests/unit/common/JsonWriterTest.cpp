// The JSON the programs print: texts that are no UTF-8 repaired as Unicode recommends, what JSON must
// escape escaped, numbers JSON can't hold written null.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/JsonWriter.h"

using namespace kodra;

namespace {

const std::string kFffd = "\xEF\xBF\xBD";

struct Utf8Case {
    const char* what;
    std::string in;
    std::string out;
};

TEST(ValidUtf8, EachMaximalPartThatIsNoUtf8BecomesOneReplacement) {
    const Utf8Case cases[] = {
        {"ASCII", "plain text", "plain text"},
        {"two, three and four bytes", "\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xAC",
         "\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xAC"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a lone continuation byte", "a\x80z", "a" + kFffd + "z"},
        {"bytes that begin nothing", "\xFF\xFE", kFffd + kFffd},
        {"an overlong two-byte form", "\xC0\xAF", kFffd + kFffd},
        {"an overlong three-byte form", "\xE0\x80\x80", kFffd + kFffd + kFffd},
        {"a surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        {"a lead of five bytes", "\xF8\x88\x80\x80\x80", kFffd + kFffd + kFffd + kFffd + kFffd},
        {"cut short at the end", "end \xE2\x82", "end " + kFffd},
        {"cut short before ASCII", "\xF0\x9F\x8E(", kFffd + "("},
        {"cut short before another lead", "\xE2\x82\xC3\xA9", kFffd + "\xC3\xA9"},
        {"a zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(validUtf8(c.in), c.out) << c.what;
}

std::string textJson(const std::string& text) {
    JsonWriter json;
    json.text(text);
    return std::string(json.result());
}

TEST(JsonWriter, TextsAsJsonRequiresThem) {
    const Utf8Case cases[] = {
        {"quotes and backslashes", "say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
        {"control characters", std::string("\x01\x1F\n\t\0", 5), "\"\\u0001\\u001F\\n\\t\\u0000\""},
        {"DEL and letters stay", "\x7F\xC3\xA9", "\"\x7F\xC3\xA9\""},
        {"invalid UTF-8 replaced", "x\xFFy", "\"x" + kFffd + "y\""},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(textJson(c.in), c.out) << c.what;
}

TEST(JsonWriter, NumbersAndStructure) {
    JsonWriter json;
    json.beginObject();
    json.key("big");
    json.number(std::numeric_limits<uint64_t>::max());
    json.key("negative");
    json.number(int64_t{-5});
    json.key("rate");
    json.number(44100.0);
    json.key("nan");
    json.number(std::nan(""));
    json.key("infinite");
    json.number(std::numeric_limits<double>::infinity());
    json.key("list");
    json.texts({"a", "b"});
    json.key("none");
    json.null();
    json.key("yes");
    json.boolean(true);
    json.endObject();
    EXPECT_EQ(json.result(),
              "{\"big\":18446744073709551615,\"negative\":-5,\"rate\":44100.0,\"nan\":null,"
              "\"infinite\":null,\"list\":[\"a\",\"b\"],\"none\":null,\"yes\":true}");
    json.clear();
    json.number(int64_t{1});
    EXPECT_EQ(json.result(), "1");
}

}  // namespace
