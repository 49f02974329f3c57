#pragma once
// JSON written as it goes, for what the programs print for other programs (kodra-inspect --json,
// kodra-extract --json): Debian's RapidJSON writer underneath, which escapes quotes, backslashes and
// control characters as JSON requires, with no document held in memory (fast enough for kodra-inspect --json of a
// library to cost about what its listing does). Every text passes validUtf8 first, so whatever bytes a file's names
// hold, the result is valid JSON. A number that is not finite is written null (JSON has no such number).
//
//   JsonWriter json;
//   json.beginObject();
//   json.key("id"); json.number(int64_t{3});
//   json.key("name"); json.text(name);
//   json.endObject();
//   fwrite(json.result().data(), 1, json.result().size(), stdout);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kodra {

// The text with every maximal part that is not UTF-8 (a byte that begins nothing, a sequence cut short,
// an overlong form, a surrogate, a code point past U+10FFFF) replaced by U+FFFD, as Unicode recommends
// and as Python's and the WHATWG's decoders do; valid text comes back as it is.
std::string validUtf8(const std::string& text);

class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const char* name);
    void text(const std::string& value);
    void null();
    void boolean(bool value);
    void number(int64_t value);
    void number(uint64_t value);
    void number(double value);
    void texts(const std::vector<std::string>& values);  // an array of texts

    // What has been written (until the next call that writes), and a clean start for the next value.
    std::string_view result() const;
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kodra
