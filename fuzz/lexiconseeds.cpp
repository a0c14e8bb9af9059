// Packets of the Lexicon line, in pieces each led by its length: status, flags and text, the
// tuner's lines among them.
#include <string>

#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

namespace {

std::string Text(const std::string& first, const std::string& second) {
    std::string lines = first.substr(0, 20);
    lines.resize(20, ' ');
    std::string mode = second.substr(0, 20);
    mode.resize(20, ' ');
    return std::string("\xFE\x03\x28", 3) + lines + mode;
}

}  // namespace

void WriteLexiconSeeds(const std::filesystem::path& root) {
    const std::string status = {'\xFE', '\x04', '\x06', '\x01', '\x02', '\x5A', '\x28', '\x06', '\x09'};
    const std::string flags = {'\xFE', '\x05', '\x01', '\xE0'};
    WriteSeed(root, "lexicondrv_packets", "status",
              Chunked(status + flags + Text("TUNER   FM 101.1", "2-CH STEREO"), 7));
    WriteSeed(root, "lexicondrv_packets", "tuner",
              Chunked(Text("TUNER AM 1600     12", "DOLBY PLII") + "noise" + Text("MODE: AUTO", "LOGIC 7"), 64));
}
