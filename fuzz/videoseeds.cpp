// The video window's records in the framing of fuzz_videochunks: a kind byte, a 16-bit length,
// the record's data.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "fuzz/seeds.h"

namespace {

// Builds six seed files out of small records, each a kind byte, a length and data, strung together
// in one byte vector. AddInts and Chunk lay out a record's data, DataOf takes it from a filled
// message, and AddRecord puts the frame around it. The picture and recorder seeds use the same
// frame but number their kinds separately, through AddKind. One small JPEG, made once, serves both
// the video records and the picture records. The position of a name in this enum is the byte
// written, so reordering the names changes the seeds.
enum Kind : std::uint8_t { kChunk, kChunkTurned, kTile, kFrame, kFrameTurned, kCaption, kSound, kState };

// Each int becomes four bytes, low byte first: 0x00010001 gives 01 00 01 00. The shift works on
// the unsigned value, so negative numbers come out as their two's complement bytes.
void AddInts(std::vector<std::uint8_t>& data, std::initializer_list<int> values) {
    for (int v : values)
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(v) >> (8 * i)));
}

// The length goes low byte first and has 16 bits, so data must stay within 65535 bytes for the
// next record to be found. The longest chunk here has 6048 bytes, written as A0 17.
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
    // The filler is the same on every run. Neighbouring bytes differ by 37 or 38 modulo 256, so
    // two zeros never stand side by side and no further start code can appear by chance. For i =
    // 32 the byte is 1184 + 1, cut to 161.
    for (int i = 0; i < 6000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 37 + (i >> 5)));
    return bytes;
}

// Twelve bytes of ints precede the stream. The middle one is taken from the stream itself, so the
// announced length agrees with what follows, even for a shortened stream.
std::vector<std::uint8_t> Chunk(int reset, const std::vector<std::uint8_t>& stream, int flags) {
    std::vector<std::uint8_t> data;
    AddInts(data, {reset, static_cast<int>(stream.size()), flags});
    data.insert(data.end(), stream.begin(), stream.end());
    return data;
}

// Copies the bytes out, so the result does not depend on the record's lifetime.
std::vector<std::uint8_t> DataOf(CQMMSG& record) { return {record.Data(), record.Data() + record.DataSize()}; }

// The cast only satisfies AddRecord's parameter type; the enum's names mean nothing here. Kind 0
// is a picture or a map for these targets, not kChunk.
void AddKind(std::vector<std::uint8_t>& seed, std::uint8_t kind, const std::vector<std::uint8_t>& data) {
    AddRecord(seed, static_cast<Kind>(kind), data);
}

// In the order of fuzz_picturerecords' kinds: picture, image record, link, changed, repaint.
void WritePictureControlSeeds(const std::filesystem::path& root, const std::vector<std::uint8_t>& jpeg) {
    std::vector<std::uint8_t> seed, picture;
    AddInts(picture, {0, 0});
    picture.insert(picture.end(), jpeg.begin(), jpeg.end());
    AddKind(seed, 0, picture);
    CQMMSG image(0, 0);
    image.PutInt(2);
    image.PutString(CQMString("porch"));
    // The size goes in just ahead of the bytes and has to equal the count given to PutData.
    image.PutInt(static_cast<int>(jpeg.size()));
    image.PutData(jpeg.data(), static_cast<int>(jpeg.size()));
    AddKind(seed, 1, DataOf(image));
    CQMMSG link(0, 0);
    link.PutString(CQMString("http://cams.example/porch"));
    AddKind(seed, 2, DataOf(link));
    // A record without data is still three bytes long, here 03 00 00.
    AddKind(seed, 3, {});
    AddKind(seed, 4, {});
    WriteSeed(root, "picturerecords", "jpeg", seed);

    PngMaker png;
    png.width = 8;
    png.height = 6;
    png.colorType = 6;
    // Colour type 6 is RGBA, so a row needs 8 * 4 = 32 bytes, and there must be one row for each
    // line of the height.
    for (int y = 0; y < png.height; ++y) png.rows.emplace_back(static_cast<std::size_t>(png.width) * 4, 0x80);
    const std::vector<std::uint8_t> file = png.Make();
    CQMMSG pngImage(0, 0);
    pngImage.PutInt(5);
    pngImage.PutString(CQMString(""));
    pngImage.PutInt(static_cast<int>(file.size()));
    pngImage.PutData(file.data(), static_cast<int>(file.size()));
    std::vector<std::uint8_t> pngSeed;
    AddKind(pngSeed, 1, DataOf(pngImage));
    WriteSeed(root, "picturerecords", "png", pngSeed);
}

// In the order of fuzz_recorderreplies' kinds: map, acknowledgement, changed, status, playback id.
void WriteRecorderSeeds(const std::filesystem::path& root) {
    CQMTime start;
    start.SetRaw(2026, 12, 3, 16, 9, 0, 0, 0);
    CQMTime origin = start;
    // AddHours changes the object in place, so it works on a copy and start keeps its earlier
    // time.
    origin.AddHours(3);
    CQMMSG map(0, 0);
    map.PutTime(start);
    map.PutTime(origin);
    map.PutTime(origin);
    map.PutInt(1440);
    map.PutInt(6);
    map.PutInt(3);
    // Three bytes hold six half-bytes, which agrees with the 6 and the 3 put before them; change
    // all of them together.
    const std::uint8_t nibbles[] = {0x8F, 0x03, 0x9A};
    map.PutData(nibbles, 3);
    std::vector<std::uint8_t> seed;
    AddKind(seed, 0, DataOf(map));
    AddKind(seed, 1, {});
    std::vector<std::uint8_t> changed;
    AddInts(changed, {7});
    AddKind(seed, 2, changed);
    CQMMSG status(0, 0);
    status.PutInt(2);
    status.PutTime(origin);
    status.PutString(CQMString("playing"));
    AddKind(seed, 3, DataOf(status));
    std::vector<std::uint8_t> id;
    AddInts(id, {40});
    AddKind(seed, 4, id);
    WriteSeed(root, "recorderreplies", "replies", seed);
}

}  // namespace

void WriteVideoSeeds(const std::filesystem::path& root) {
    // The factors keep the colours within a byte: at most 31 * 8 = 248 and 23 * 10 = 230.
    const std::vector<std::uint8_t> jpeg = MakeJpeg(32, 24, [](int x, int y) { return Rgb8{x * 8, y * 10, 90}; });
    std::vector<std::uint8_t> frames;
    AddRecord(frames, kFrame, jpeg);
    AddRecord(frames, kFrameTurned, jpeg);
    std::vector<std::uint8_t> tile;
    // The 32 and 24 repeat the size of the JPEG that follows these eight ints.
    AddInts(tile, {1, 1, 0, 8, 8, 32, 24, 1});
    tile.insert(tile.end(), jpeg.begin(), jpeg.end());
    AddRecord(frames, kTile, tile);
    WriteSeed(root, "videochunks", "jpeg", frames);

    std::vector<std::uint8_t> chunks;
    const std::vector<std::uint8_t> opening = StreamOpening();
    AddRecord(chunks, kChunk, Chunk(1, opening, 1 << 8));
    AddRecord(chunks, kChunkTurned, Chunk(0, opening, 1));
    // Forty bytes keep the 36 bytes of headers and only four of filler, so this stream stops right
    // after its first slice begins.
    AddRecord(chunks, kChunk, Chunk(1, {opening.begin(), opening.begin() + 40}, 0));
    WriteSeed(root, "videochunks", "mpeg2", chunks);

    std::vector<std::uint8_t> others;
    // The first four bytes are the int 5, equal to the size of the text with its closing zero.
    AddRecord(others, kCaption, {5, 0, 0, 0, 'H', 'a', 'l', 'l', 0});
    std::vector<std::uint8_t> format;
    // The first int packs two 16-bit values, format tag 1 and one channel. 8000 samples of 2 bytes
    // give the 16000 bytes per second, and the six bytes added next complete an 18-byte wave
    // format.
    AddInts(format, {0x00010001, 8000, 16000});
    format.insert(format.end(), {2, 0, 16, 0, 0, 0});
    AddRecord(others, kSound, format);
    std::vector<std::uint8_t> state;
    AddInts(state, {1, 2, 3, 4});
    AddRecord(others, kState, state);
    WriteSeed(root, "videochunks", "others", others);
    WritePictureControlSeeds(root, jpeg);
    WriteRecorderSeeds(root);
}
