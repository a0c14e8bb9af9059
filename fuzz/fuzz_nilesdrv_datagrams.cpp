// Datagrams of a GXR2 system on Ethernet: the first byte picks what reads the rest (a datagram to
// the controller, a configuration answer, or a source device's keypad traffic and set-up answers).
#include <cstddef>
#include <cstdint>

#include "drivers/nilesdrv/nilesics_eth.h"
#include "drivers/nilesdrv/nileskeypad_ethernet.h"
#include "drivers/nilesdrv/staticpageconfig.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/house/wndlayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static CSystemComponentDef def(10146, "GXR2 Ethernet", "", 0, 0);
    static CSystemComponentDef keypadDef(13004, "Niles GXR2 Interface", "", 0, 0);
    const std::uint8_t* bytes = data + 1;
    const int count = static_cast<int>(size - 1);
    CNilesGXR2_Ethernet controller(&def);
    controller.SetTraceOn(0);
    CNilesKeypad_Ethernet keypad(&keypadDef);
    keypad.SetTraceOn(0);
    switch (data[0] % 8) {
        case 0:
            controller.ApplyZoneConfig(bytes, count);
            controller.ProcessDatagram(bytes, count, platform::MakeSocketAddress(127, 0, 0, 2, 6001));
            break;
        case 1: controller.ApplyZoneConfig(bytes, count); break;
        case 2: controller.ApplySourceConfig(bytes, count); break;
        case 3: keypad.PageTraffic(bytes, count); break;
        case 4: keypad.StatusTags(bytes, count); break;
        case 5:
        case 6: {
            CStaticPageConfig config(data[0] % 8 == 5 ? 96 : 50);
            config.AddConfigAnswer(bytes, count);
            config.AddSoftKeyPage(bytes, count, keypad);
            config.Data(bytes, count, keypad);
            break;
        }
        default: break;
    }
    // What the panels would get of it.
    keypad.PageTraffic(bytes, count);
    CWndLayout layout;
    keypad.BuildLayout(nullptr, layout);
    // The controller's zones offered the automation their commands; the next run starts without them.
    CEventServer::Clear();
    return 0;
}
