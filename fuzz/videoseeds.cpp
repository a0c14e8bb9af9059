// The video window's records in the framing of fuzz_videochunks: a kind byte, a 16-bit length,
// the record's data.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "brevant/graphics/tests/jpegmaker.h"
#include "fuzz/seeds.h"

namespace {

enum Kind : std::uint8_t { kChunk, kChunkTurned, kTile, kFrame, kFrameTurned, kCaption, kSound, kState };

void AddInts(std::vector<std::uint8_t>& data, std::initializer_list<int> values) {
    for (int v : values)
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(v) >> (8 * i)));
}

void AddRecord(std::vector<std::uint8_t>& seed, Kind kind, const std::vector<std::uint8_t>& data) {
    seed.push_back(kind);
    seed.push_back(static_cast<std::uint8_t>(data.size()));
    seed.push_back(static_cast<std::uint8_t>(data.size() >> 8));
    seed.insert(seed.end(), data.begin(), data.end());
}

// The opening of an elementary stream: a sequence header of 176 x 144, a group of pictures and an
// intra picture header with its first slice, each after its start code; the rest is not coded.
std::vector<std::uint8_t> StreamOpening() {
    std::vector<std::uint8_t> bytes = {0, 0, 1, 0xB3, 0x0B, 0x00, 0x90, 0x13, 0xFF, 0xFF, 0xE0, 0x18,
                                       0, 0, 1, 0xB8, 0x00, 0x08, 0x00, 0x00,
                                       0, 0, 1, 0x00, 0x00, 0x0F, 0xFF, 0xF8,
                                       0, 0, 1, 0x01, 0x12, 0x34, 0x56, 0x78};
    for (int i = 0; i < 6000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 37 + (i >> 5)));
    return bytes;
}

std::vector<std::uint8_t> Chunk(int reset, const std::vector<std::uint8_t>& stream, int flags) {
    std::vector<std::uint8_t> data;
    AddInts(data, {reset, static_cast<int>(stream.size()), flags});
    data.insert(data.end(), stream.begin(), stream.end());
    return data;
}

}  // namespace

void WriteVideoSeeds(const std::filesystem::path& root) {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(32, 24, [](int x, int y) { return Rgb8{x * 8, y * 10, 90}; });
    std::vector<std::uint8_t> frames;
    AddRecord(frames, kFrame, jpeg);
    AddRecord(frames, kFrameTurned, jpeg);
    std::vector<std::uint8_t> tile;
    AddInts(tile, {1, 1, 0, 8, 8, 32, 24, 1});
    tile.insert(tile.end(), jpeg.begin(), jpeg.end());
    AddRecord(frames, kTile, tile);
    WriteSeed(root, "videochunks", "jpeg", frames);

    std::vector<std::uint8_t> chunks;
    const std::vector<std::uint8_t> opening = StreamOpening();
    AddRecord(chunks, kChunk, Chunk(1, opening, 1 << 8));
    AddRecord(chunks, kChunkTurned, Chunk(0, opening, 1));
    AddRecord(chunks, kChunk, Chunk(1, {opening.begin(), opening.begin() + 40}, 0));
    WriteSeed(root, "videochunks", "mpeg2", chunks);

    std::vector<std::uint8_t> others;
    AddRecord(others, kCaption, {5, 0, 0, 0, 'H', 'a', 'l', 'l', 0});
    std::vector<std::uint8_t> format;
    AddInts(format, {0x00010001, 8000, 16000});
    format.insert(format.end(), {2, 0, 16, 0, 0, 0});
    AddRecord(others, kSound, format);
    std::vector<std::uint8_t> state;
    AddInts(state, {1, 2, 3, 4});
    AddRecord(others, kState, state);
    WriteSeed(root, "videochunks", "others", others);
}
