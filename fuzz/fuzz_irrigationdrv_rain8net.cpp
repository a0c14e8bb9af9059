// The Rain8net network's receive path: the input's pieces (see ForEachChunk) are what the line
// delivers. Every message the cutter hands on starts with 0x40, and the buffer never holds more
// than its 128 bytes. The same bytes then go to the network object, which must take whatever
// comes, answers from units it does not know among them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "drivers/irrigationdrv/rain8netframe.h"
#include "drivers/irrigationdrv/rain8netinterface.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/deviceinterfacedef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRain8netFrameCutter cutter;
    CDeviceInterfaceDef def(9, CQMString("Rain8net Network"), 7, 0);
    CRain8netInterface bus(&def);
    bus.SetTraceOn(1);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        cutter.Append(piece, static_cast<int>(n));
        if (cutter.Held() > CRain8netFrameCutter::kCapacity) std::abort();
        bool bad = false;
        while (const auto frame = cutter.Next(&bad))
            if (frame->bytes[0] != Rain8netFrame::kStart) std::abort();
        bus.ProcessIncomingData(piece, static_cast<int>(n));
        bus.OnInterfaceIdle();
    });
    return 0;
}
