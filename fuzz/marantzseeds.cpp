// Marantz line traffic for the frame cutter's target: each chunk is led by its length byte, as
// the target cuts its input.
#include <string>
#include <vector>

#include "fuzz/seeds.h"

namespace {

std::vector<std::uint8_t> MarantzChunks(const std::vector<std::string>& chunks) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& chunk : chunks) {
        bytes.push_back(static_cast<std::uint8_t>((chunk.size() * 255 + 599) / 600));
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    return bytes;
}

}  // namespace

void WriteMarantzSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "marantzdrv_frames", "reports", MarantzChunks({"xx@PWR:2\r@VOL:-27\r", "@SRC:", "22\r@\x06\r"}));
    WriteSeed(root, "marantzdrv_frames", "thx", MarantzChunks({"@THX:2\r@SUR:0\r@MS", "\r@AST:F\r"}));
}
