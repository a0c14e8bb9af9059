// A radio station's stream after its header, as the stream processors cut it: the first byte
// picks the metadata interval, the second the size of the reads; every frame taken, under either
// processor's rules, must be one whole frame. The rest is also read as the station's playlist file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drivers/netaudiodrv/stream/icymetadatacutter.h"
#include "drivers/netaudiodrv/stream/mp3framefinder.h"
#include "varkel/audio/mp3frame.h"
#include "varkel/audio/radioserver.h"
#include "varkel/runtime/traceproducer.h"

namespace {

void CheckFrame(const CMP3Frame& frame) {
    int bitRate = 0, sampleRate = 0, samples = 0;
    if (frame.FrameLength() < 4 || CMP3Frame::ParseHeader(frame.Data(), &bitRate, &sampleRate, &samples) != frame.FrameLength())
        __builtin_trap();
}

void Cut(const std::uint8_t* data, std::size_t size, int interval, std::size_t read, const CMP3FrameFinder::Rules& rules) {
    CTraceProducer tracer(CQMString("fuzz"));
    CMP3FrameFinder finder(rules, tracer, [](int skipped) {
        if (skipped < 0) __builtin_trap();
    });
    CIcyMetadataCutter cutter;
    cutter.SetInterval(interval);
    for (std::size_t at = 0; at < size; at += read)
        cutter.Cut(
            data + at, static_cast<int>(std::min(read, size - at)),
            [&](const std::uint8_t* audio, int count) {
                finder.Add(audio, count);
                while (const auto frame = finder.Next()) CheckFrame(*frame);
            },
            [](const std::string& block) {
                if (block.size() > 255 * 16) __builtin_trap();
                ReadStreamTitle(block);
            });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 1 << 18) return 0;
    const int interval = data[0] * 64;
    const std::size_t read = std::size_t{data[1]} * 97 + 1;
    // The SHOUTcast processor's rules, then the TuneIn processor's.
    Cut(data + 2, size - 2, interval, read, {100000, "fuzz", false, false});
    Cut(data + 2, size - 2, interval, read, {200000, "fuzz", true, true});
    for (const std::string& stream : CStation::PlaylistStreams(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2)))
        if (stream.empty() || stream.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
