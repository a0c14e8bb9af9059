#include "drivers/bkdrv/bkdipmessage.h"

#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "bkct610i";
}  // namespace

CBKDIPMessage::CBKDIPMessage(std::string_view text) : m_text(text.substr(0, kMaxText)) {}

CBKDIPMessage::CBKDIPMessage(int address, std::string_view text) : CBKDIPMessage(text) {
    if (address < 0 || address > 9) AssertWrap(kSource, 74);
    if (m_text.size() > 1) m_text[1] = static_cast<char>('0' + ((address % 10) + 10) % 10);
}

namespace bkdip {

std::string Hex2(int value) {
    if (value < 0 || value > 255) return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 15]};
}

void PutHex2(std::string& text, std::size_t position, int value) {
    const std::string digits = Hex2(value);
    if (digits.empty() || position + 2 > text.size()) return;
    text.replace(position, 2, digits);
}

int ReadHex(std::string_view text) {
    unsigned value = 0;
    for (char c : text.substr(0, 10)) {
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<int>(value);
}

CDIPItem ParseDIPItem(std::string_view text, std::size_t position, std::string* quoted) {
    CDIPItem item;
    const std::size_t equals = text.find('=', position);
    if (position >= text.size() || equals == std::string_view::npos) {
        AssertWrap(kSource, 158);
        item.next = text.size();
        return item;
    }
    item.ok = true;
    const std::string_view key = text.substr(position, equals - position);
    item.key = ReadHex(key.substr(key.size() > 4 ? key.size() - 4 : 0));
    std::size_t at = equals + 1;
    if (at < text.size() && text[at] == '"') {
        const std::size_t close = text.find('"', at + 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        if (quoted) *quoted = std::string(text.substr(at + 1, end - at - 1));
        at = end == text.size() ? end : end + 1;
        if (at < text.size() && text[at] == ',') ++at;
        item.next = at;
        return item;
    }
    const std::size_t comma = text.find(',', at);
    const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    item.value = ReadHex(text.substr(at, std::min<std::size_t>(end - at, 4)));
    item.next = comma == std::string_view::npos ? text.size() : comma + 1;
    return item;
}

}  // namespace bkdip

namespace bkdip {

CBody SplitBody(std::string_view body) {
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos) return {body, {}};
    return {body.substr(0, comma), body.substr(comma + 1)};
}

void ForEachItem(std::string_view items, const std::function<void(const CDIPItem&, const std::string&)>& take) {
    std::size_t at = 0;
    while (at < items.size()) {
        std::string text;
        const CDIPItem item = ParseDIPItem(items, at, &text);
        if (!item.ok) return;
        take(item, text);
        if (item.next <= at) return;
        at = item.next;
    }
}

CZoneParameters ParseZoneParameters(std::string_view body) {
    CZoneParameters parameters;
    if (body.size() < 2 || body.front() != 'P') return parameters;
    const CDIPItem first = ParseDIPItem(body, 1);
    if (!first.ok || first.value != 0xFF || body[first.next - 1] != ',') return parameters;
    parameters.ok = true;
    parameters.zone = first.key;
    parameters.items = body.substr(first.next);
    return parameters;
}

std::string Fill(std::string_view text, int zoneId, int value) {
    std::string filled(text);
    const auto replace = [&filled](std::string_view what, const std::string& with) {
        if (with.empty()) return;
        for (std::size_t at = filled.find(what); at != std::string::npos; at = filled.find(what, at + with.size()))
            filled.replace(at, what.size(), with);
    };
    replace("zz", Hex2(zoneId));
    replace("xx", Hex2(value));
    return filled;
}

}  // namespace bkdip
