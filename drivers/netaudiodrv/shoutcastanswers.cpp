/*
 * Turns the station directory's answers into entries of id and name, adding the caller's base to
 * each id. Genres come as JSON, in which the genre node is searched for at any depth; stations
 * come as XML, which is scanned as plain text rather than parsed. Both parsers append to the
 * caller's list without clearing it and pass over an element that has no usable id. They share the
 * id check, so an id outside 0 to 0xffffff is refused in either format.
 */
#include "drivers/netaudiodrv/shoutcastanswers.h"

#include <charconv>
#include <optional>

#include "drivers/netaudiodrv/xmltext.h"
#include "varkel/runtime/jsonobject.h"

namespace {

constexpr int kMaxId = 0xffffff;

std::optional<int> DecimalId(std::string_view text) {
    int id = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be the number: "12a", an empty text and one too large for an int are
    // refused, and "-5" parses but fails the range check.
    if (error != std::errc() || end != text.data() + text.size() || id < 0 || id > kMaxId) return std::nullopt;
    return id;
}

// The directory sends genre ids as texts; a number is taken as well.
std::optional<int> GenreId(const CJSONObject& value) {
    if (value.ElementType() == CJSONObject::kString) return DecimalId(value.TextValue());
    if (value.ElementType() != CJSONObject::kNumber) return std::nullopt;
    const double number = value.NumberValue();
    // The range is tested first so that the cast to int cannot overflow. The cast then finds
    // fractions: 12.5 becomes 12, which differs, and is refused.
    if (number < 0 || number > kMaxId || number != static_cast<int>(number)) return std::nullopt;
    return static_cast<int>(number);
}

// The first member named "genre" of the value or of the objects within it, depth first.
std::optional<CJSONObject> FindGenreNode(const CJSONObject& value) {
    // The object's own member wins over one nested deeper.
    if (value.ElementType() == CJSONObject::kObject)
        if (auto genre = value.Member("genre")) return genre;
    if (value.ElementType() != CJSONObject::kObject && value.ElementType() != CJSONObject::kArray) return std::nullopt;
    for (int i = 0; i < value.Size(); ++i)
        if (auto genre = FindGenreNode(value.KeyValue(i))) return genre;
    return std::nullopt;
}

// The text between the two double quotes after key, within the element.
std::optional<std::string> Quoted(std::string_view element, std::string_view key) {
    const std::size_t at = element.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t open = element.find('"', at + key.size());
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = element.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(element.substr(open + 1, close - open - 1));
}

std::string StationName(std::string name, const std::string& marker) {
    // Decoded before the search, so the marker is compared with the name as it will be shown.
    name = static_cast<const char*>(DecodeAmpersands(CQMString(name.c_str())));
    // An empty marker would be found at position 0 and erase the whole name.
    if (marker.empty()) return name;
    const std::size_t at = name.find(marker);
    if (at == std::string::npos) return name;
    name.erase(at);
    // Removes the separator left before the marker: with the marker "[x]", "Jazz FM - [x] 1" is
    // cut to "Jazz FM - " and then to "Jazz FM". A name of nothing but blanks and dashes becomes
    // empty.
    const std::size_t last = name.find_last_not_of(" -");
    name.erase(last == std::string::npos ? 0 : last + 1);
    return name;
}

}  // namespace

// False means the body is no JSON or has no genre node; a node without usable genres still gives
// true and adds nothing.
bool ParseShoutcastGenres(std::string_view body, int base, std::vector<CShoutcastData::CEntry>* entries) {
    CJSONObject answer;
    if (!answer.Parse(body.data(), body.data() + body.size())) return false;
    const std::optional<CJSONObject> genres = FindGenreNode(answer);
    if (!genres) return false;
    // One genre alone may come as an object rather than a list of one.
    const bool single = genres->ElementType() == CJSONObject::kObject && genres->Member("id");
    // A node that is neither a list nor an object with an id counts as no genres.
    const int count = single ? 1 : genres->ElementType() == CJSONObject::kArray ? genres->Size() : 0;
    for (int i = 0; i < count; ++i) {
        const CJSONObject genre = single ? *genres : genres->KeyValue(i);
        if (genre.ElementType() != CJSONObject::kObject) continue;
        const auto id = genre.Member("id");
        const auto name = genre.Member("name");
        const std::optional<int> number = id ? GenreId(*id) : std::nullopt;
        if (!number) continue;
        // A genre without a name is kept, with an empty text.
        entries->push_back({*number + base, DecodeAmpersands(CQMString(name ? name->TextValue().c_str() : ""))});
    }
    return true;
}

void ParseShoutcastStations(std::string_view body, const std::string& marker, int base,
                            std::vector<CShoutcastData::CEntry>* entries) {
    static constexpr std::string_view kStart = "<station name";
    for (std::size_t at = body.find(kStart); at != std::string_view::npos; at = body.find(kStart, at + kStart.size())) {
        // An element that is never closed runs to the end of the body.
        const std::size_t end = body.find("/>", at);
        const std::string_view element = body.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        const std::optional<std::string> name = Quoted(element, "station name=");
        if (!name) continue;
        // The id's key is looked for after the name, so that a name holding "id=" is no id.
        const std::size_t nameEnd = element.find('"', element.find('"') + 1);
        // The search starts behind the name's closing quote, and the blank in the key keeps it
        // from matching the tail of a longer attribute name such as "xid=".
        const std::optional<std::string> id = Quoted(element.substr(nameEnd + 1), " id=");
        const std::optional<int> number = id ? DecimalId(*id) : std::nullopt;
        if (!number) continue;
        entries->push_back({*number + base, CQMString(StationName(*name, marker).c_str())});
    }
}
