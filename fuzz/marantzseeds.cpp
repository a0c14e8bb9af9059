// Marantz line traffic for the frame cutter's target: each chunk is led by its length byte, as
// the target cuts its input.
#include <string>
#include <vector>

#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

namespace {

// Puts one byte before each chunk and joins them all into one input.
std::vector<std::uint8_t> MarantzChunks(const std::vector<std::string>& chunks) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& chunk : chunks) {
        // The byte is the size scaled by 255/600 and rounded up: 18 characters give (4590 + 599) /
        // 600 = 8. Rounding up keeps a chunk of one character from getting 0. A size of 600 gives
        // 255, the most a byte holds, so chunks must not be longer.
        bytes.push_back(static_cast<std::uint8_t>((chunk.size() * 255 + 599) / 600));
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    return bytes;
}

}  // namespace

void WriteMarantzSeeds(const std::filesystem::path& root) {
    // The source report is split between the second and third chunks, so it is whole only once
    // they are joined.
    WriteSeed(root, "marantzdrv_frames", "reports", MarantzChunks({"xx@PWR:2\r@VOL:-27\r", "@SRC:", "22\r@\x06\r"}));
    WriteSeed(root, "marantzdrv_frames", "thx", MarantzChunks({"@THX:2\r@SUR:0\r@MS", "\r@AST:F\r"}));
    const std::string tuners =
        "@SRC:GG\r@TFQ:09850\r@TFQ*01010\r@MTF=09850\r@TMC:02\r@SST*1\r@TPR:07\r@CHN*HD One\r@ARN:Band\r"
        "@SON#Song\r@BND:4\r@PWR:2\r@TFQ:00025\r@TFQ:\r";
    // The text is 127 bytes long, so 255 leaves it in one piece, while 5 cuts through its reports.
    WriteSeed(root, "marantzdrv_replies", "whole", Chunked(tuners, 255));
    WriteSeed(root, "marantzdrv_replies", "pieces", Chunked(tuners, 5));
    const std::string player = "@AST:1\r@PWR:2\r@TRY:1\r@DSC:1\r@PMD:3\r@MOD:7\r\x06\r@\x15\r@MN:0\r";
    WriteSeed(root, "marantzdrv_dvd", "reports", Chunked(player, 7));
}
