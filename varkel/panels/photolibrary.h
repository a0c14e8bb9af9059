#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The photo folder as the panels browse it: the folder is the root album, each sub-folder an
// album (at most kMaxDepth levels), each JPEG or PNG file a picture, by name. Other files, and
// symbolic links that lead outside the folder, are left out. A scan looks at names, sizes and
// times only; an album keeps its id for its folder while the gateway runs.
class CPhotoLibrary {
public:
    static constexpr int kMaxDepth = 8;
    struct Picture {
        std::string name;
        std::filesystem::path path;
        std::uintmax_t size = 0;
        std::int64_t time = 0;  // the file's write time, in its clock's ticks
    };
    struct Album {
        std::int32_t id = 0;
        std::string name;
        std::vector<Picture> pictures;
        std::vector<Album> albums;
    };

    explicit CPhotoLibrary(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    // Looks at the folder again; true when what it holds changed since the last scan.
    bool Scan();
    const Album& Root() const { return m_root; }
    const Album* FindAlbum(std::int32_t id) const;
    // Every picture of every album, in tree order (an album's own pictures, then its albums').
    std::vector<const Picture*> AllPictures() const;

private:
    Album ScanAlbum(const std::filesystem::path& folder, const std::string& relative, int depth);
    std::int32_t IdOf(const std::string& relative);

    std::filesystem::path m_folder;
    std::filesystem::path m_canonical;
    Album m_root;
    std::string m_strSignature;
    std::map<std::string, std::int32_t> m_ids;  // by the folder's path below the photo folder
};
