#include "platform/registryfile.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace platform {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Escape(std::u16string_view text) {
    std::string out;
    for (char c : ToUtf8(text)) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r' || c == '\0') {
            out += '%';
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return FromUtf8(out);
}

std::vector<std::uint8_t> StringData(std::u16string_view text) {
    std::vector<std::uint8_t> data((text.size() + 1) * 2, 0);
    if (!text.empty()) std::memcpy(data.data(), text.data(), text.size() * 2);
    return data;
}

// The text of a string value: its characters less the one terminator it was stored with.
std::u16string StringText(const std::vector<std::uint8_t>& data) {
    std::u16string text(data.size() / 2, u'\0');
    if (!text.empty()) std::memcpy(text.data(), data.data(), text.size() * 2);
    if (!text.empty() && text.back() == u'\0') text.pop_back();
    return text;
}

std::optional<std::vector<std::uint8_t>> ParseDWord(std::string_view text) {
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (magnitude > (negative ? 0x80000000ULL : 0xFFFFFFFFULL)) return std::nullopt;
    auto value = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    std::vector<std::uint8_t> data(4);
    std::memcpy(data.data(), &value, 4);
    return data;
}

std::optional<std::vector<std::uint8_t>> ParseBinary(std::string_view text) {
    std::vector<std::uint8_t> data;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || HexDigit(text[i]) < 0 || HexDigit(text[i + 1]) < 0) return std::nullopt;
        data.push_back(static_cast<std::uint8_t>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])));
        i += 2;
    }
    return data;
}

std::optional<RegistryValue> ParseValue(std::string_view type, std::string_view text) {
    std::optional<std::vector<std::uint8_t>> data;
    RegistryValue value;
    if (type == "REG_SZ") {
        value.type = RegistryType::String;
        data = StringData(Unescape(text));
    } else if (type == "REG_DWORD") {
        value.type = RegistryType::DWord;
        data = ParseDWord(text);
    } else if (type == "REG_BINARY") {
        value.type = RegistryType::Binary;
        data = ParseBinary(text);
    }
    if (!data) return std::nullopt;
    value.data = std::move(*data);
    return value;
}

std::optional<std::string> FormatValue(const RegistryValue& value) {
    switch (value.type) {
        case RegistryType::String: return "REG_SZ\t" + Escape(StringText(value.data));
        case RegistryType::DWord: {
            if (value.data.size() != 4) return std::nullopt;
            std::uint32_t number;
            std::memcpy(&number, value.data.data(), 4);
            return "REG_DWORD\t" + std::to_string(number);
        }
        case RegistryType::Binary: {
            std::string hex;
            for (std::uint8_t b : value.data) {
                if (!hex.empty()) hex += ' ';
                hex += kHex[b >> 4];
                hex += kHex[b & 0x0F];
            }
            return "REG_BINARY\t" + hex;
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

RegistryFile RegistryFile::Parse(std::string_view text) {
    RegistryFile file;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (text.empty()) return file;
    for (std::string_view raw : Split(text, '\n')) {
        Line line;
        line.text = std::string(raw);  // with its CR, so that a kept line is written back as it came
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::vector<std::string_view> fields = Split(raw, '\t');
        std::optional<RegistryValue> value;
        if (fields.size() == 4) value = ParseValue(fields[2], fields[3]);
        if (value) {
            line.key = Unescape(fields[0]);
            line.name = Unescape(fields[1]);
            line.value = std::move(*value);
            line.valid = true;
        }
        file.m_lines.push_back(std::move(line));
    }
    return file;
}

std::string RegistryFile::Format() const {
    std::string text;
    for (const Line& line : m_lines) {
        std::optional<std::string> value = line.valid ? FormatValue(line.value) : std::nullopt;
        text += value ? Escape(line.key) + '\t' + Escape(line.name) + '\t' + *value : line.text;
        text += '\n';
    }
    return text;
}

const RegistryValue* RegistryFile::Find(std::u16string_view key, std::u16string_view name) const {
    for (const Line& line : m_lines)
        if (line.valid && EqualNoCase(line.key, key) && EqualNoCase(line.name, name)) return &line.value;
    return nullptr;
}

bool RegistryFile::HasKey(std::u16string_view key) const {
    for (const Line& line : m_lines) {
        if (!line.valid || line.key.size() < key.size()) continue;
        std::u16string_view head = std::u16string_view(line.key).substr(0, key.size());
        if (EqualNoCase(head, key) && (line.key.size() == key.size() || line.key[key.size()] == u'\\')) return true;
    }
    return false;
}

bool RegistryFile::Set(std::u16string_view key, std::u16string_view name, const RegistryValue& value) {
    if (!FormatValue(value)) return false;
    for (Line& line : m_lines) {
        if (line.valid && EqualNoCase(line.key, key) && EqualNoCase(line.name, name)) {
            line.value = value;
            return true;
        }
    }
    Line line;
    line.key = std::u16string(key);
    line.name = std::u16string(name);
    line.value = value;
    line.valid = true;
    m_lines.push_back(std::move(line));
    return true;
}

}  // namespace platform
