// The bus converter's frames for the frame target, as its simulator sends them: power-on reports,
// command-done messages, keypad reports and address requests, amplifier and matrix reports, whole
// and cut into chunks (0x01 marks a chunk's end).
#include <string>

#include "drivers/korbixdrv/sim/bq2simulator.h"
#include "drivers/korbixdrv/sim/keypadfontfile.h"
#include "fuzz/seeds.h"

namespace {

using Sim = qmtest::BQ2Simulator;

// The keypads' font files as they come with the keypad firmware, and the names their layouts give
// the icons.
void WriteKeypadFileSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "korbixdrv_fontfile", "eightbit", qmtest::EightBitKeypadFont(128, 7, std::string(300, '\x5A')));
    WriteSeed(root, "korbixdrv_fontfile", "codetable",
              qmtest::KeypadFontFile(1, {{0x41A, 9}, {0x443, 8}, {0x4E2D, 16}, {'1', 6}}, std::string(61, '\x3C')));
    WriteSeed(root, "korbixdrv_fontfile", "noglyphs", qmtest::KeypadFontFile(0, {}, ""));
    for (const char16_t* name : {u"MAIN\\96PT\\SOURCES\\TUNER", u"CNN", u"..\\QUILLMONT\\house", u"C:\\logo"}) {
        const std::u16string text(name);
        WriteSeed(root, "iconname", std::to_string(text.size()) + "-" + std::to_string(text[0]),
                  std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size()));
    }
}

}  // namespace

void WriteKorbixSeeds(const std::filesystem::path& root) {
    WriteKeypadFileSeeds(root);
    WriteSeed(root, "korbixdrv_frames", "poweron", Sim::Encode(0, {1, 0, 2, 4}) + Sim::Encode(2, {}));
    WriteSeed(root, "korbixdrv_frames", "census",
              Sim::Encode(8, {254, 133, 0, 0, 3, 120, 0, 110}) + "\x01" + Sim::Encode(9, {}) + Sim::Encode(8, {254, 0xA4, 0x1B, 6}));
    // A touch on zone 4 and its release, then a memory dump of the version and replies.
    WriteSeed(root, "korbixdrv_keypad", "touches",
              std::string("\x00\x03\x20\x03\x64\x00\xFF\xFF\xFF\xFF\xFE\x00\x05\xFE", 14) +
                  Sim::Encode(8, {254, 168, 0, 8, 4, 0x80, 0, 0, 5, 1, 0, 0, 0}) + Sim::Encode(6, {40, 7}) + Sim::Encode(6, {40, 1}) +
                  Sim::Encode(9, {}));
    WriteSeed(root, "korbixdrv_frames", "escaped", Sim::Encode(0x1B, {0xA4, 0x1B}) + Sim::Encode(2, std::vector<std::uint8_t>(26, 0x1B)));
    std::vector<std::uint8_t> request{254, 254, 0, 6, 0, 0};
    for (int i = 0; i < 16; ++i) request.push_back(static_cast<std::uint8_t>(i));
    WriteSeed(root, "korbixdrv_frames", "address", "\xA4\x05\x50" + Sim::Encode(8, request));
    // An amplifier's report: zone status, a skipped record, sense and audio detection; and a
    // chassis' answers to the memory read, a presence, a device report and one block.
    WriteSeed(root, "korbixdrv_frames", "amplifier",
              Sim::Encode(8, {5, 1, 0x83, 0x02, 0x08, 0x18, 0x10, 0x10, 0xA0, 0x00, 0xC0, 0x15, 0xD0, 0x10, 0x20, 0x30, 0x00}) +
                  Sim::Encode(8, {5, 2, 0x8D, 0x07, 0x02, 0x3F, 0x1F, 0x1F, 0x83}));
    std::vector<std::uint8_t> block{0x74, 0xE1, 1, 0, 0, 0, 0x20, 0x80, 0};
    block.resize(block.size() + 128, 0x11);
    WriteSeed(root, "korbixdrv_frames", "memory",
              Sim::Encode(6, {0x74, 1}) + Sim::Encode(6, {0x74, 1}) + Sim::Encode(6, {0x74, 2, 0x13}) + Sim::Encode(6, {0x74, 7}) +
                  Sim::Encode(6, {0x74, 1}) + Sim::Encode(6, block) + Sim::Encode(6, {0x75, 2}));
    // A matrix unit's zone report and audio detection, a counter block, and a unit's answers to
    // the memory read; the custom data of a matrix of one unit.
    std::vector<std::uint8_t> matrixBlock{0x53, 0xE1, 1, 0, 0, 0, 0x20, 0x80, 0};
    matrixBlock.resize(matrixBlock.size() + 128, 0x22);
    std::vector<std::uint8_t> counters{0, 0x21, 5};
    counters.resize(counters.size() + 17, 1);
    WriteSeed(root, "korbixdrv_frames", "matrix",
              Sim::Encode(8, {0x20, 3, 1, 2, 40, 100, 0, 0, 0xF4, 3, 4, 0, 0x92, 0}) +
                  Sim::Encode(8, {0x21, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}) + Sim::Encode(8, counters) +
                  Sim::Encode(6, {0x53, 1}) + Sim::Encode(6, {0x53, 2, 0x0D}) + Sim::Encode(6, {0x53, 1}) + Sim::Encode(6, matrixBlock));
    std::string custom;
    for (int value : {1, 0, 0, 0, 0, 1}) custom.append(reinterpret_cast<const char*>(&value), 4);
    custom.append(256, '\x05');
    WriteSeed(root, "korbixdrv_frames", "customdata", custom);
    // After a damaged count the next frame's count goes untested: a long one is taken whole.
    WriteSeed(root, "korbixdrv_frames", "long", "\xA4\x01\x41" + Sim::Encode(8, std::vector<std::uint8_t>(99, 7)));
}
