// A radio station's stream after its header, as the SHOUTcast stream processor cuts it: the
// first byte picks the metadata interval, the second the size of the reads; every packet taken
// must be one whole frame. The rest is also read as the station's playlist file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drivers/netaudiodrv/shoutcaststream.h"
#include "varkel/audio/mp3frame.h"
#include "varkel/audio/radioserver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 1 << 18) return 0;
    const int interval = data[0] * 64;
    const std::size_t read = std::size_t{data[1]} * 97 + 1;
    CStreamProcessorShoutCast processor(nullptr);
    processor.SetMetaInterval(interval);
    for (std::size_t at = 2; at < size; at += read)
        processor.ProcessStream(data + at, static_cast<int>(std::min(read, size - at)));
    for (CMP3Packet* packet = processor.Packets().GetFirstPacket(); packet; packet = processor.Packets().GetNextPacket()) {
        int bitRate = 0, sampleRate = 0, samples = 0;
        if (packet->Size() < 4 || CMP3Frame::ParseHeader(packet->Data(), &bitRate, &sampleRate, &samples) != packet->Size())
            __builtin_trap();
    }
    for (const std::string& stream : CStation::PlaylistStreams(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2)))
        if (stream.empty() || stream.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
