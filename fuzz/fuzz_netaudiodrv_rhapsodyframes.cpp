// A streaming music track's audio as the track player cuts it into frames: the first byte says
// whether the input is all in, the rest is the audio.
#include <cstddef>
#include <cstdint>

#include "drivers/netaudiodrv/rhapsodystream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 1 << 16) return 0;
    CQueueBytesRAM audio(CStreamProcessorRhapsody::kDecodedAudioSize);
    audio.Append(data + 1, static_cast<int>(size - 1));
    for (;;) {
        const int before = audio.Count();
        const CStreamProcessorRhapsody::CTakenFrame frame = CStreamProcessorRhapsody::TakeFrame(audio, data[0] & 1);
        if (frame.bytes && (frame.length < 5 || audio.Count() != before - frame.skipped - frame.length)) __builtin_trap();
        if (!frame.bytes) {
            if (frame.trackDone && audio.Count() != 0) __builtin_trap();
            break;
        }
    }
    return 0;
}
