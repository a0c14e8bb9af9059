// A keypad's messages: the input is cut into messages at each 0xFE byte and handed to a keypad
// component before and after its report (touches, releases and the rest, of any length), then
// read as the frames (A4-framed, as the converter sends them) that answer a check of its flash:
// memory dumps of any address and keypad, replies of any code, pause notices.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "drivers/korbixdrv/bq2checkflashproc.h"
#include "drivers/korbixdrv/korbixframe.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/korbixmsg.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "fuzz/korbixfuzzbus.h"
#include "platform/clock.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    static platform::FakeClock clock;
    static CDeviceInterfaceDef link(59, "Korbix BQ2", 23, 0);
    static CSystemComponentDef type(22000, "KEVA RV5", "", 0, 0);
    CUKOQM keypad(&type);
    keypad.SetDeviceNetID(40);
    for (int configured = 0; configured < 2; ++configured) {
        if (configured) keypad.Configure(220, 176, 3);
        std::size_t begin = 0;
        for (std::size_t i = 0; i <= size; ++i) {
            if (i < size && data[i] != 0xFE) continue;
            keypad.ProcessMessage(data + begin, static_cast<int>(i - begin));
            clock.Advance(300);  // past the hold times now and then
            keypad.OnComponentIdle();
            begin = i + 1;
        }
    }
    KorbixFuzzBus bus(&link);
    CKorbixFrameReceiver receiver;
    receiver.Take(data, static_cast<int>(size), [&](std::unique_ptr<CKorbixMsg> message) { bus.replies.push_back(std::move(message)); });
    CBQ2CheckFlashProc check(&keypad, false);
    check.AddSet(1);
    check.Start(&bus);
    return 0;
}
