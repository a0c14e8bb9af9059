/*
 * Picks values out of a line of markup by scanning its narrowed bytes, without parsing its
 * structure. FindParam looks for an attribute's name and reads what follows its equals sign; the
 * other two cut out the text between two markers. Each returns an empty string when nothing is
 * found, which a caller cannot tell from an empty value.
 */
#include "varkel/runtime/markupattributes.h"

#include <string>
#include <string_view>

#include "varkel/runtime/narrowtext.h"

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the value of the attribute starting at "at" (its name already matched) begins, past "="
// and the spaces around it; npos when no "=" follows the name.
std::size_t ValueStart(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    // This also checks the right edge of the name: "id" matched at the start of "idx=1" is
    // followed by x and is refused.
    if (at >= text.size() || text[at] != '=') return std::string_view::npos;
    for (++at; at < text.size() && IsSpace(text[at]);) ++at;
    return at;
}

std::string_view ValueAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    const char quote = text[at];
    if (quote == '"' || quote == '\'') {
        const std::size_t close = text.find(quote, at + 1);
        // A quote that is never closed gives an empty value, not the rest of the line.
        return close == std::string_view::npos ? std::string_view() : text.substr(at + 1, close - at - 1);
    }
    // An unquoted value runs to a space, slash or ">", so width=20/> gives 20.
    std::size_t end = at;
    while (end < text.size() && !IsSpace(text[end]) && text[end] != '/' && text[end] != '>') ++end;
    return text.substr(at, end - at);
}

CQMString Text(std::string_view text) { return CQMString(std::string(text).c_str()); }

bool Usable(const char* marker) { return marker && *marker; }

}  // namespace

CQMString FindParam(const CQMString& line, const char* name) {
    if (!Usable(name)) return CQMString("");
    const std::string bytes = NarrowText(line);
    const std::string_view text(bytes);
    const std::string_view key(name);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A quoted value is passed over whole, so that a name inside another attribute's value
        // is not taken for the attribute.
        if (text[at] == '=') {
            const std::size_t value = ValueStart(text, at);
            if (value < text.size() && (text[value] == '"' || text[value] == '\'')) {
                const std::size_t close = text.find(text[value], value + 1);
                if (close == std::string_view::npos) break;
                // The loop's increment then steps past the closing quote. For "id" in title="id=3"
                // id="7" the first value is jumped over and 7 is returned.
                at = close;
            }
            continue;
        }
        // The character before guards the left edge, so "id" is not found inside "data-id".
        if (text.compare(at, key.size(), key) != 0 || (at > 0 && IsNameCharacter(text[at - 1]))) continue;
        const std::size_t value = ValueStart(text, at + key.size());
        if (value != std::string_view::npos) return Text(ValueAt(text, value));
    }
    return CQMString("");
}

CQMString FindStringBetweenKeyLeft(const CQMString& line, const char* start, const char* end) {
    if (!Usable(start) || !Usable(end)) return CQMString("");
    const std::string text = NarrowText(line);
    const std::size_t from = text.find(start);
    if (from == std::string::npos) return CQMString("");
    const std::size_t first = from + std::string_view(start).size();
    // Searched from behind the start marker, so both markers may be the same text. With "[" and
    // "]", "[a[b]c" gives "a[b" here.
    const std::size_t to = text.find(end, first);
    return to == std::string::npos ? CQMString("") : Text(std::string_view(text).substr(first, to - first));
}

CQMString FindStringBetweenKeyRight(const CQMString& line, const char* start, const char* end) {
    if (!Usable(start) || !Usable(end)) return CQMString("");
    const std::string text = NarrowText(line);
    const std::size_t to = text.find(end);
    // At 0 nothing can precede the end marker, and to - 1 would wrap round.
    if (to == std::string::npos || to == 0) return CQMString("");
    // Takes the start marker nearest before the first end marker, so "[a[b]c" gives "b".
    const std::size_t from = text.rfind(start, to - 1);
    if (from == std::string::npos) return CQMString("");
    const std::size_t first = from + std::string_view(start).size();
    // rfind limits only where the start marker begins, so it may overlap the end marker: in "ab"
    // with markers "ab" and "b", first is 2 and to is 1.
    return first > to ? CQMString("") : Text(std::string_view(text).substr(first, to - first));
}
