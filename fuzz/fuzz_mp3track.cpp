// A track file as the core opens it for its length: any bytes, read by the MP3 decoder.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzroot.h"
#include "varkel/audio/mp3track.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRoot();
    WriteRootFile("MUSIC/track.mp3", data, size);
    QMT_TRACK track;
    track.path = CQMString(u"C:\\MUSIC\\track.mp3");
    CMP3Track file(track);
    file.CalcTrackLengthFromFrames();
    std::uint8_t bytes[512];
    file.ReadBytes(bytes, sizeof bytes);
    return 0;
}
