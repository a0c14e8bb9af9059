// The CrossPoint switch's reply lines, in pieces each led by its length: ties, levels, video
// mutes, the mute status and tie answers, preset recalls and noise.
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteExtronSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "extrondrv_lines", "replies",
              Chunked("Out02 In05 All\r\nOut03 Vol40\r\nIn03 All\r\nVmt04*1\r\nVmt0\r\nQik\r\nRpr01\r\n", 11));
    WriteSeed(root, "extrondrv_lines", "queries", Chunked("0123M000\r\n5\r\n0\r\n\r\nAmt02*1\r\nE01\r\n", 7));
}
