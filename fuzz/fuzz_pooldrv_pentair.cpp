// The pool bus's receive path: the input's pieces (see ForEachChunk) are what the bus delivers.
// Every frame passed on must be whole, carry a good sum and belong to the house (or be a pump's
// status), whatever came before it. The same bytes then go to the controller, whose frame
// handling must take whatever a frame of its house holds, the equipment's replies included.
// Last, the whole input is a panel's equipment record: the configuration blocks SetEquipConfig
// reads (and the chlorinator and chemistry settings), then every record made from what was stored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/pentairframe.h"
#include "drivers/pooldrv/pentairreceiver.h"
#include "common/qmmsg.h"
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

    std::vector<std::uint8_t> record(sizeof(QMT_HEADER) + size);
    const QMT_HEADER header{0, 0, static_cast<std::int32_t>(size)};
    std::memcpy(record.data(), &header, sizeof header);
    if (size) std::memcpy(record.data() + sizeof header, data, size);
    for (auto set : {&CPentairController::SetEquipConfig, &CPentairController::SetSCGConfig, &CPentairController::SetChemConfig}) {
        CQMMSG panel(reinterpret_cast<const QMT_HEADER*>(record.data()));
        (pentair.*set)(&panel);
    }
    CQMMSG out(0, 0);
    pentair.GetEquipConfig(&out);
    pentair.GetErrors(&out);
    pentair.GetSCGConfig(&out);
    pentair.GetChemData(&out);
    pentair.GetPumpAssignments(&out);
    for (int pump = -1; pump <= CPentairController::kPumps; ++pump) pentair.GetPumpStatus(pump, &out);
    return 0;
}
