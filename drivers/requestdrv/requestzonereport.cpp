// The server's frames about a zone: fixed fields at their positions, texts up to their 0xFF with
// the zone byte as their last byte. A frame too short for a field it names says nothing.
#include "drivers/requestdrv/requestzonereport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kNameText = 32;
constexpr int kPathText = 254;

using Kind = CRequestZoneReport::Kind;

// A text report: the bytes from position 3 up to the byte before the first 0xFF, whose last one
// is the zone byte.
CRequestZoneReport Text(Kind kind, const std::uint8_t* frame, int length, int most) {
    CRequestZoneReport report;
    const void* end = length > 3 ? std::memchr(frame + 3, 0xFF, static_cast<std::size_t>(length - 3)) : nullptr;
    if (!end) return report;
    const int stop = static_cast<int>(static_cast<const std::uint8_t*>(end) - frame);
    if (stop < 4) return report;
    report.kind = kind;
    report.zone = frame[stop - 1];
    const int n = stop - 1 - 3;
    report.text.assign(reinterpret_cast<const char*>(frame + 3), static_cast<std::size_t>(n < most ? n : most));
    return report;
}

// A report with the zone byte at that position.
CRequestZoneReport At(Kind kind, const std::uint8_t* frame, int length, int zoneAt) {
    CRequestZoneReport report;
    if (length <= zoneAt) return report;
    report.kind = kind;
    report.zone = frame[zoneAt];
    return report;
}

CRequestZoneReport Byte3(Kind kind, const std::uint8_t* frame, int length) {
    CRequestZoneReport report = At(kind, frame, length, 4);
    if (report.kind != Kind::kNone) report.value = frame[3];
    return report;
}

// A little-endian int32 at bytes 3 to 6, the zone at 7.
CRequestZoneReport Int32(Kind kind, const std::uint8_t* frame, int length) {
    CRequestZoneReport report = At(kind, frame, length, 7);
    if (report.kind != Kind::kNone)
        report.value = static_cast<std::int32_t>(std::uint32_t{frame[3]} | std::uint32_t{frame[4]} << 8 |
                                                 std::uint32_t{frame[5]} << 16 | std::uint32_t{frame[6]} << 24);
    return report;
}

CRequestZoneReport Status(const std::uint8_t* frame, int length) {
    switch (frame[2]) {
        case 0x01: return Text(Kind::kPlaylistName, frame, length, kNameText);
        case 0x02: return Byte3(Kind::kShuffle, frame, length);
        case 0x03: return Byte3(Kind::kRepeat, frame, length);
        case 0x05: return Byte3(Kind::kTransport, frame, length);
        case 0x06: return Int32(Kind::kElapsed, frame, length);
        case 0x07: return Int32(Kind::kLength, frame, length);
        case 0x0C: return Text(Kind::kCurrentTrack, frame, length, kNameText);
        case 0x0D: return Text(Kind::kCurrentArtist, frame, length, kNameText);
        case 0x0E: return Text(Kind::kCurrentAlbum, frame, length, kNameText);
        case 0x10: return Int32(Kind::kQueuePosition, frame, length);
        case 0x12: return Int32(Kind::kQueueLength, frame, length);
        default: return {};
    }
}

CRequestZoneReport Screen(const std::uint8_t* frame, int length) {
    switch (frame[2]) {
        case 0x02: return Text(Kind::kScreenTitle, frame, length, kNameText);
        case 0x0E: return Text(Kind::kSelectedArtist, frame, length, kNameText);
        case 0x0F: return Text(Kind::kSelectedAlbum, frame, length, kNameText);
        case 0x11: return Text(Kind::kSelectedPlaylist, frame, length, kNameText);
        default: return {};
    }
}

}  // namespace

CRequestZoneReport ReadZoneReport(const std::uint8_t* frame, int length) {
    CRequestZoneReport report;
    if (!frame || length < 1) return report;
    switch (frame[0]) {
        case '2':
            if (length < 3) return report;
            if (frame[1] == 0x11) return Status(frame, length);
            if (frame[1] == 0x12) return Screen(frame, length);
            return report;
        case '6':
            report = At(Kind::kPower, frame, length, 8);
            if (report.kind != Kind::kNone) {
                report.power = frame[1] + 256 * frame[2];
                report.value = frame[7];
            }
            return report;
        case '7':
            if (length >= 2 && frame[1] == 0x01) return Text(Kind::kArtPath, frame, length, kPathText);
            if (length >= 4 && frame[1] == 0x07) {
                report.kind = Kind::kSongId;
                report.value = frame[2] | frame[3] << 8;
            }
            return report;
        case '9': report.kind = Kind::kTrackChanged; return report;
        default: return report;
    }
}

int ArtPathMediaId(const std::string& path) {
    static constexpr const char* kMarker = "id&value0=";
    const std::size_t at = path.find(kMarker);
    if (at == std::string::npos) return 0;
    const long id = std::strtol(path.c_str() + at + std::strlen(kMarker), nullptr, 10);
    return id > 0 && id <= INT32_MAX ? static_cast<int>(id) : 0;
}
