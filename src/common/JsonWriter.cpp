#include "common/JsonWriter.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace kodra {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

}  // namespace

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t at = 0; at < n;) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++at;
            continue;
        }
        // How many continuation bytes follow the lead, and the range of the first of them: narrower after
        // E0 (no overlong form), ED (no surrogate), F0 (no overlong form) and F4 (nothing past U+10FFFF).
        std::size_t need = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        std::size_t taken = 1;  // the lead and the continuation bytes that fit so far: one maximal part
        while (need > 0 && taken <= need && at + taken < n) {
            const auto byte = static_cast<unsigned char>(text[at + taken]);
            if (byte < low || byte > high) break;
            low = 0x80;
            high = 0xBF;
            ++taken;
        }
        if (need > 0 && taken == need + 1)
            out.append(text, at, taken);
        else
            out += kReplacement;
        at += taken;
    }
    return out;
}

struct JsonWriter::Impl {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
};

JsonWriter::JsonWriter() : m_impl(std::make_unique<Impl>()) {}
JsonWriter::~JsonWriter() = default;

void JsonWriter::beginObject() {
    m_impl->writer.StartObject();
}
void JsonWriter::endObject() {
    m_impl->writer.EndObject();
}
void JsonWriter::beginArray() {
    m_impl->writer.StartArray();
}
void JsonWriter::endArray() {
    m_impl->writer.EndArray();
}
void JsonWriter::key(const char* name) {
    m_impl->writer.Key(name);
}
void JsonWriter::text(const std::string& value) {
    // Most texts are ASCII: they need no copy.
    const bool ascii =
        std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::string valid = ascii ? std::string() : validUtf8(value);
    const std::string& written = ascii ? value : valid;
    m_impl->writer.String(written.data(), static_cast<rapidjson::SizeType>(written.size()));
}
void JsonWriter::null() {
    m_impl->writer.Null();
}
void JsonWriter::boolean(bool value) {
    m_impl->writer.Bool(value);
}
void JsonWriter::number(int64_t value) {
    m_impl->writer.Int64(value);
}
void JsonWriter::number(uint64_t value) {
    m_impl->writer.Uint64(value);
}
void JsonWriter::number(double value) {
    if (std::isfinite(value))
        m_impl->writer.Double(value);
    else
        m_impl->writer.Null();
}
void JsonWriter::texts(const std::vector<std::string>& values) {
    beginArray();
    for (const std::string& value : values) text(value);
    endArray();
}

std::string_view JsonWriter::result() const {
    return {m_impl->buffer.GetString(), m_impl->buffer.GetSize()};
}

void JsonWriter::clear() {
    m_impl->buffer.Clear();
    m_impl->writer.Reset(m_impl->buffer);
}

}  // namespace kodra
