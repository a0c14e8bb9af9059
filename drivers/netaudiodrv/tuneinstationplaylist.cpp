/*
 * Turns the text a station's web site sends into a list of stream URLs and titles.
 * ParseStationPlaylist picks the format from the text itself and hands it to UrlList or PlsFile,
 * which both cut out lines with LineFrom and strip them with Trimmed. Entries keep the order of
 * the text or, in a PLS file, of their numbers.
 */
#include "drivers/netaudiodrv/tuneinstationplaylist.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {
constexpr const char* kBlanks = " \r\n\t";

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// From the position to the line's end (CR LF, LF or the end of the text).
std::string LineFrom(const std::string& text, std::size_t from) {
    std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.find('\n', from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string Cased(std::string key, int (*change)(int)) {
    std::transform(key.begin(), key.end(), key.begin(), [change](unsigned char c) { return static_cast<char>(change(c)); });
    return key;
}

// The value after the key's "=", found by the key as written, then in lower, then in upper case.
bool PlsValue(const std::string& text, const std::string& key, std::string* value) {
    // The value is written just on success, so the caller's string stays as it was when the key is
    // missing.
    for (const std::string& written : {key, Cased(key, ::tolower), Cased(key, ::toupper)}) {
        const std::size_t at = text.find(written);
        if (at == std::string::npos) continue;
        const std::size_t equals = text.find('=', at + written.size());
        if (equals == std::string::npos) continue;
        *value = Trimmed(LineFrom(text, equals + 1));
        return true;
    }
    return false;
}

StationPlaylistTuneIn UrlList(const std::string& text) {
    StationPlaylistTuneIn list;
    std::size_t from = 0;
    while ((from = text.find("http://", from)) != std::string::npos) {
        const std::string line = LineFrom(text, from);
        const std::string url = Trimmed(line);
        if (url.empty()) break;
        list.push_back({CQMString(url.c_str()), CQMString("")});
        // The line begins with the seven characters of the scheme, so each pass moves on and the
        // search comes to an end.
        from += line.size();
    }
    return list;
}

StationPlaylistTuneIn PlsFile(const std::string& text) {
    StationPlaylistTuneIn list;
    std::string count;
    if (!PlsValue(text, "NumberOfEntries", &count)) return list;
    // Text that is no number gives 0, and the list stays empty.
    const long entries = std::strtol(count.c_str(), nullptr, 10);
    // A count far above the file keys ends at the first missing one.
    for (long i = 1; i <= entries; ++i) {
        std::string url;
        std::string title;
        if (!PlsValue(text, "File" + std::to_string(i), &url)) break;
        // A missing title is no failure: the title stays empty and the entry is kept.
        PlsValue(text, "Title" + std::to_string(i), &title);
        list.push_back({CQMString(url.c_str()), CQMString(title.c_str())});
    }
    return list;
}
}  // namespace

StationPlaylistTuneIn ParseStationPlaylist(const std::string& text) {
    // The scheme must stand at the very start, while the PLS mark may stand anywhere. The URLs in
    // a PLS file hold the scheme too, so looking for it anywhere would take such a file for a URL
    // list.
    if (text.compare(0, 7, "http://") == 0) return UrlList(text);
    if (text.find("[playlist]") != std::string::npos) return PlsFile(text);
    throw CQMString("Unsupported station playlist type");
}
