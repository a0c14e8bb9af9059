/*
 * Builds the whole map in memory, writes it to a temporary file and renames that over the old map,
 * removing the temporary file when the write, the close or the rename fails.
 */
#include "drivers/anthemdrv/anthemvolumemap.h"

#include <cstdio>
#include <string>

#include "drivers/anthemdrv/anthemd2.h"
#include "platform/diskfile.h"

namespace {
constexpr char16_t kMapFile[] = u"\\VOLMAP.CSV";
constexpr char16_t kTemporaryFile[] = u"\\VOLMAP.CSV.tmp";
}  // namespace

bool WriteAnthemVolumeMap() {
    std::string text;
    for (int percent = 0; percent <= 100; ++percent) {
        char line[32];
        std::snprintf(line, sizeof line, "%d,%.2f\r\n", percent, CAnthemD2::VolumeDB(CAnthemD2::kZoneScale, percent));
        text += line;
    }
    platform::RemoveFile(kTemporaryFile);  // a stale one, or a link in its place
    platform::DiskFile file;
    if (!file.Open(kTemporaryFile, platform::FileMode::CreateNew)) return false;
    const bool written = file.Write(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
    // Close is tested first so that it runs even after a short write, and before the rename, which
    // must get a complete and closed file.
    if (!file.Close() || !written || !platform::ReplaceFile(kTemporaryFile, kMapFile)) {
        platform::RemoveFile(kTemporaryFile);
        return false;
    }
    return true;
}
