// The bus converter's receive path: the input is cut into chunks at each 0x01 byte and fed to the
// frame receiver as the serial line delivered it; every frame out must check out and keep its
// bounds, and the buffer never grows past its capacity. The frames then go to the bus layer, which
// routes the amplifier's reports (zone status, sense and audio-detect records) to an amplifier
// of twelve zones and the matrix units' reports and counter blocks to a dual chassis matrix, and
// are read again as the replies of the amplifier's memory read and of the matrix's. The input is
// also the matrix's custom data from a configuration client.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>

#include "drivers/korbixdrv/korbixframe.h"
#include "fuzz/korbixfuzzbus.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/korbixmsg.h"
#include "drivers/korbixdrv/n4.h"
#include "drivers/korbixdrv/n4procs.h"
#include "drivers/korbixdrv/w3434f.h"
#include "drivers/korbixdrv/w3434procs.h"
#include "common/qmmsg.h"
#include "platform/clock.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    static platform::FakeClock clock;
    static CDeviceInterfaceDef link(59, "Korbix BQ2", 23, 0);
    static CSystemComponentDef type(10122, "KEVA N47B (12 Zones)", "", 0, 0);
    static CSystemComponentDef matrixType(10148, "KEVA W3434F (Dual Chassis Mode)", "", 0, 0);
    KorbixFuzzBus bus(&link);
    CN4 amplifier(&type);
    CW3434F matrix(&matrixType);
    bus.AddClient(&amplifier);
    bus.AddClient(&matrix);
    CKorbixFrameReceiver receiver;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        receiver.Take(data + begin, static_cast<int>(i - begin), [&](std::unique_ptr<CKorbixMsg> message) {
            std::uint8_t sum = message->Type();
            for (int k = 0; k < message->Count(); ++k) sum = static_cast<std::uint8_t>(sum + message->Get(k));
            // The length byte is the count plus one: the sum over type, count and bytes is 0. A
            // count byte holds at most 255 bytes.
            if (static_cast<std::uint8_t>(sum - 1) != 0 || message->Count() > 256) std::abort();
            clock.Advance(600);  // past the amplifier's quiet times
            bus.HandleMessage(*message, false);
            bus.frames.push_back(std::move(message));
        });
        if (receiver.Held() > CKorbixFrameReceiver::kCapacity) std::abort();
        begin = i + 1;
    }
    bus.Rewind();
    CN4ReadE2Memory read(&amplifier);
    read.Start(&bus);
    bus.Rewind();
    CW3434ReadE2Memory matrixRead(&matrix);
    matrixRead.Start(&bus);
    CQMMSG custom(0, 1);
    custom.PutData(data, static_cast<int>(size));
    CQMMSG received(reinterpret_cast<const QMT_HEADER*>(custom.Header()));
    matrix.SetCustomData(&received);
    CQMMSG request(0, 1), reply(0, 2);
    request.PutInt(0);
    CQMMSG asked(reinterpret_cast<const QMT_HEADER*>(request.Header()));
    matrix.GetCustomData(&asked, &reply);
    return 0;
}
