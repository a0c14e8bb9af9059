/*
 * Builds a tree of albums and pictures from a folder and tells whether it differs from the last
 * one. Scan resolves the folder, lets ScanAlbum walk it recursively and compares a text signature
 * of the new tree with the stored one. FindAlbum and AllPictures hand out pointers into m_root,
 * which the next Scan replaces, so a caller must copy what it needs for longer.
 */
#include "varkel/panels/photolibrary.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <system_error>

namespace {

bool IsPictureName(const std::filesystem::path& path) {
    // Lower case first, so "A.JPG" counts as well.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

// Whether the path, links followed, stays inside the folder.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) return false;
    // Compares whole path components, so /photos2 is not inside /photos. The folder must already
    // be canonical, as real is.
    const auto [end, at] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    return end == folder.end();
}

}  // namespace

std::int32_t CPhotoLibrary::IdOf(const std::string& relative) {
    const auto found = m_ids.find(relative);
    if (found != m_ids.end()) return found->second;
    // Entries are never removed, so size + 1 is always unused. A folder that goes and comes back
    // finds its old id.
    const auto id = static_cast<std::int32_t>(m_ids.size() + 1);
    m_ids.emplace(relative, id);
    return id;
}

CPhotoLibrary::Album CPhotoLibrary::ScanAlbum(const std::filesystem::path& folder, const std::string& relative, int depth) {
    Album album;
    album.id = IdOf(relative);
    album.name = relative.empty() ? std::string("Photos") : folder.filename().string();
    std::vector<std::filesystem::directory_entry> entries;
    std::error_code error;
    // A folder that cannot be opened gives no entries and so an empty album.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) entries.push_back(entry);
    // The directory's own order is unspecified. Sorting keeps picture indexes and the signature
    // the same while the files are the same.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Must come before the directory and file tests, which follow links.
        if (entry.is_symlink(error) && !Inside(entry.path(), m_canonical)) continue;
        if (entry.is_directory(error)) {
            // The root is depth 1, so folders at depth 8 are still scanned and those below are
            // not. This also ends a link that points back to a parent folder.
            if (depth < kMaxDepth) album.albums.push_back(ScanAlbum(entry.path(), relative + "/" + name, depth + 1));
        } else if (entry.is_regular_file(error) && IsPictureName(entry.path())) {
            Picture picture{name, entry.path(), entry.file_size(error), 0};
            picture.time = entry.last_write_time(error).time_since_epoch().count();
            album.pictures.push_back(std::move(picture));
        }
    }
    return album;
}

bool CPhotoLibrary::Scan() {
    std::error_code error;
    m_canonical = std::filesystem::canonical(m_folder, error);
    // A folder that vanished is an empty library until it comes back.
    m_root = error ? Album{IdOf(""), "Photos", {}, {}} : ScanAlbum(m_canonical, "", 1);
    std::string signature;
    std::function<void(const Album&)> sign = [&](const Album& album) {
        // Album 1 with one picture and an empty album 2 gives "[1|a.jpg:10:5[2]]". The id stands
        // for the folder's path, so a renamed folder changes the signature.
        signature += "[" + std::to_string(album.id);
        for (const Picture& picture : album.pictures)
            signature += "|" + picture.name + ":" + std::to_string(picture.size) + ":" + std::to_string(picture.time);
        for (const Album& inner : album.albums) sign(inner);
        signature += "]";
    };
    sign(m_root);
    // The stored signature starts empty, so the first scan reports a change.
    const bool changed = signature != m_strSignature;
    m_strSignature = std::move(signature);
    return changed;
}

// Depth-first search; null when no album of the current tree has the id.
const CPhotoLibrary::Album* CPhotoLibrary::FindAlbum(std::int32_t id) const {
    std::function<const Album*(const Album&)> find = [&](const Album& album) -> const Album* {
        if (album.id == id) return &album;
        for (const Album& inner : album.albums)
            if (const Album* found = find(inner)) return found;
        return nullptr;
    };
    return find(m_root);
}

std::vector<const CPhotoLibrary::Picture*> CPhotoLibrary::AllPictures() const {
    std::vector<const Picture*> all;
    std::function<void(const Album&)> walk = [&](const Album& album) {
        for (const Picture& picture : album.pictures) all.push_back(&picture);
        for (const Album& inner : album.albums) walk(inner);
    };
    walk(m_root);
    return all;
}
