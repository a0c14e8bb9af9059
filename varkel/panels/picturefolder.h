#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "varkel/panels/imageheader.h"

// Pictures the panels ask for by name, from a folder of the panel folder: the icon library in
// panel/icons/ and the installation's pictures (logos, picture windows) in panel/pictures/. A
// name's backslash-separated parts are folders, the last one the file, found as asked or else with
// the extension .png, .gif, .jpg or .jpeg ("MAIN\96PT\TRANSPORT\PLAY" is
// icons/MAIN/96PT/TRANSPORT/PLAY.png), all without regard to case. Every part must be a plain
// file name, and a file whose real place lies outside the folder (a symbolic link out of it) is
// not served. What was read is kept, and read again when the file's modification time or size
// changes, so the dozens of icons a panel asks at start-up come from memory. The server's thread.
class CPictureFolder {
public:
    struct Picture {
        ImageHeader header;
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    };
    static constexpr const char* kIcons = "icons";
    static constexpr const char* kPictures = "pictures";
    // A picture must fit one record to a panel.
    static constexpr std::size_t kMaxBytes = 400 * 1024;

    explicit CPictureFolder(std::string folder) : m_strFolder(std::move(folder)) {}

    // None for a name that finds no file, a file that is no GIF, JPEG or PNG, or one too large.
    std::optional<Picture> Find(const std::string& name);

private:
    struct Kept {
        std::filesystem::path path;
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        Picture picture;
    };
    std::optional<std::filesystem::path> Locate(const std::string& name) const;
    std::optional<Kept> Read(const std::filesystem::path& path) const;

    std::string m_strFolder;
    std::map<std::string, Kept> m_kept;  // by the name in lower case
};
