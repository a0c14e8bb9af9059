// The pool bus's receive path: the input's pieces (see ForEachChunk) are what the bus delivers.
// Every frame passed on must be whole, carry a good sum and belong to the house (or be a pump's
// status), whatever came before it. The same bytes then go to the controller, whose frame
// handling must take whatever a frame of its house holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/pentairframe.h"
#include "drivers/pooldrv/pentairreceiver.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceproducer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CTraceProducer trace(CQMString("Pentair"));
    trace.SetTraceOn(1);
    CPentairReceiver* self = nullptr;
    CPentairReceiver receiver(trace, {nullptr,
                                      [&](const std::uint8_t* frame, int n) {
                                          if (n < pentair::kOverhead || n != frame[pentair::kLengthAt] + pentair::kOverhead) std::abort();
                                          if (!pentair::ChecksumHolds(frame, n)) std::abort();
                                          const bool pump = frame[pentair::kActionAt] == pentair::kActionPump &&
                                                            (frame[pentair::kSourceAt] & 0xF0) == 0x60;
                                          if (frame[pentair::kHouseCodeAt] != self->HouseCode() && !pump) std::abort();
                                      },
                                      [](int code) {
                                          if (code < 0 || code > 255) std::abort();
                                      }});
    self = &receiver;
    CSystemComponentDef def(12001, CQMString("Pentair IntelliTouch, EasyTouch"), CQMString(""), 0, 0);
    CPentairController pentair(&def);
    pentair.SetTraceOn(1);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        receiver.ProcessIncomingData(piece, static_cast<int>(n));
        pentair.ProcessIncomingData(piece, static_cast<int>(n));
    });
    return 0;
}
