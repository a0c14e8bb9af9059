/*
 * Answers a picture name with the bytes and header of an image file, from memory while the file on
 * disk keeps the time and size it was read with. Find tries the kept map first; on a miss or a
 * stale entry Locate turns the name into a path and Read loads and checks the file. A failure is
 * not kept, so the next request for that name looks at the disk again.
 */
#include "varkel/panels/picturefolder.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/rootfolder.h"
#include "varkel/panels/panelfolder.h"

namespace {

constexpr const char* kExtensions[] = {"", ".png", ".gif", ".jpg", ".jpeg"};

// Takes a byte as one UTF-16 unit of the same value, without decoding. The bytes are unsigned so
// that 0xE9 becomes 0x00E9, not the sign-extended 0xFFE9.
std::u16string Wide(const std::string& text) {
    std::u16string wide;
    for (const unsigned char c : text) wide += static_cast<char16_t>(c);
    return wide;
}

// Yields at least one part: "A\B" gives two, an empty name gives one empty part, and so does a
// trailing backslash at its end. Locate therefore has something to check for every name.
std::vector<std::string> Parts(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('\\', start);
        parts.push_back(name.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The path lies inside the folder once every link on the way is followed.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // canonical needs an existing path, so a failure here counts as outside.
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) return false;
    const std::filesystem::path base = std::filesystem::canonical(folder, error);
    if (error) return false;
    // Compared folder by folder, not as text: a base ending in "icons" does not contain a path
    // through "icons2".
    const auto [end, ignored] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    return end == base.end();
}

}  // namespace

std::optional<std::filesystem::path> CPictureFolder::Locate(const std::string& name) const {
    const std::vector<std::string> parts = Parts(name);
    if (!std::all_of(parts.begin(), parts.end(), CPanelFolder::IsPlainFileName)) return std::nullopt;
    const std::u16string folder = u"\\panel\\" + Wide(m_strFolder);
    for (const char* extension : kExtensions) {
        const std::filesystem::path path = platform::MapPath(folder + u"\\" + Wide(name + extension));
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error) && Inside(path, platform::MapPath(folder))) return path;
    }
    return std::nullopt;
}

std::optional<CPictureFolder::Kept> CPictureFolder::Read(const std::filesystem::path& path) const {
    std::error_code error;
    Kept kept{path, std::filesystem::last_write_time(path, error), std::filesystem::file_size(path, error), {}};
    // The size is tested before the buffer is allocated.
    if (error || kept.size > kMaxBytes) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(kept.size));
    if (!file || !file.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()))) return std::nullopt;
    const auto header = ReadImageHeader(bytes->data(), bytes->size());
    if (!header) return std::nullopt;
    kept.picture = {*header, std::move(bytes)};
    return kept;
}

std::optional<CPictureFolder::Picture> CPictureFolder::Find(const std::string& name) {
    const std::string key = Lower(name);
    const auto found = m_kept.find(key);
    if (found != m_kept.end()) {
        std::error_code error;
        const Kept& kept = found->second;
        if (std::filesystem::last_write_time(kept.path, error) == kept.modified && !error &&
            std::filesystem::file_size(kept.path, error) == kept.size && !error)
            return kept.picture;
        // The stale entry must go first, since emplace below leaves an existing key as it is.
        m_kept.erase(found);
    }
    const auto path = Locate(name);
    if (!path) return std::nullopt;
    auto kept = Read(*path);
    if (!kept) return std::nullopt;
    // Copied before kept is moved away. The copy shares the bytes, so they outlive the entry if it
    // is dropped.
    Picture picture = kept->picture;
    m_kept.emplace(key, std::move(*kept));
    return picture;
}
