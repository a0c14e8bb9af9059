// RNET traffic of the controllers, tuners and peripheral, as the simulated bus sends it; each
// chunk is led by its length byte, as the target cuts its input.
#include <string>
#include <vector>

#include "drivers/russounddrv/sim/rnetbus.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteRussoundSeeds(const std::filesystem::path& root) {
    using qmtest::RNETBus;
    RNETBus bus(2, 8);
    const std::string replies = RNETBus::ZoneValue(0, 1, 0x01, 25) + RNETBus::ZoneValue(0, 1, 0x06, 1) +
                                RNETBus::ZoneValue(0, 1, 0x02, 3) + bus.AllZone(0, 0, 0) + bus.AllZone(1, 2, 10) +
                                RNETBus::StatusVolume(0, 2, 0) + RNETBus::StatusSource(0, 2, 4);
    WriteSeed(root, "russounddrv_rnet", "replies", Chunked("\x11" + replies, 255));
    WriteSeed(root, "russounddrv_rnet", "pieces", Chunked(replies, 7));
    const std::string menus = RNETBus::MenuChange(0, 0, 31) + RNETBus::MenuText(0, 0, 92, 31, "Jazz") +
                              RNETBus::MenuChange(0, 1, 34) + RNETBus::MenuChange(0, 1, 0x2A) +
                              RNETBus::KeypadKey(0, 2, 0x6B) + RNETBus::KeypadKey(0, 2, 0x9D) +
                              RNETBus::SourceKeypadKey(0, 2, 0x70, 32) + RNETBus::SourceKeypadKey(1, 3, 0x71, 21);
    WriteSeed(root, "russounddrv_rnet", "menus", Chunked(menus, 255));
    const std::string texts = RNETBus::TunerText(0, 7, "47:Deep Tracks") + RNETBus::TunerText(0, 3, "MUTED") +
                              RNETBus::TunerText(2, 6, "CH-12 Hits") + RNETBus::TunerText(1, 1, "FM 87.50") +
                              RNETBus::TunerText(1, 1, "AM 1230") + RNETBus::PeripheralText(4, 2, "Blue Train") +
                              RNETBus::PeripheralText(4, 44, "3:12") + RNETBus::PeripheralText(4, 2, "Long", 60);
    WriteSeed(root, "russounddrv_rnet", "texts", Chunked(texts, 255));
}
