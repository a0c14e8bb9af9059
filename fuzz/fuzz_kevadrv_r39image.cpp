// An R39 zone controller's memory image as the device sends it: the record checks and the
// decoding of every zone and source record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "drivers/kevadrv/r39image.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CR39Image image;
    std::memcpy(image.Bytes(), data, std::min<std::size_t>(size, CR39Image::kBytes));
    image.ChecksumsOk();
    CAudioZone zone(nullptr);
    CAudioSource source;
    std::uint8_t trigger = 0;
    for (int k = 0; k < CR39Image::kZones; ++k) {
        image.DecodeZone(k, &zone, ~0, trigger, nullptr);
        image.EncodeZone(k, &zone, trigger, nullptr);
    }
    for (int j = 0; j < CR39Image::kSources; ++j) {
        image.DecodeSource(j, &source, ~0);
        image.EncodeSource(j, &source);
    }
    image.SealTriggers();
    // What the encoder wrote always adds up.
    if (!image.ChecksumsOk()) __builtin_trap();
    return 0;
}
