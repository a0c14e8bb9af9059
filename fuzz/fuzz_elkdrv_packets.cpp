// The ELK M1 panel's packet cutter and report parsers, the panel having learned area 1 with zones
// 1-4 and area 2 with zone 5 first: the commands the reports make it queue go out unanswered. The
// input's pieces (see ForEachChunk) are what the panel sends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/elkpacket.h"
#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/keptstate.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/system/system.h"

namespace {

void Take(CDeviceInterface& panel, const std::string& bytes) {
    panel.ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return KeepStateBetweenInputs(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = [] {
        auto* made = new FuzzCore(QM_FUZZ_PLUGIN, R"({ "name": "Panel", "type": 1008, "serial": { "port": "COM1" },
                                                        "settings": { "loginPin": "1234" } })");
        auto* panel = dynamic_cast<CDeviceInterface*>(made->System().ComponentByName("Panel"));
        Take(*panel, ELKPacket("SD", "01001Main Floor      ") + ELKPacket("SD", "01002Garage          "));
        Take(*panel, ELKPacket("ZD", "13574" + std::string(203, '0')) + ELKPacket("ZP", "11112" + std::string(203, '0')));
        made->Passes();
        return made;
    }();
    auto* panel = dynamic_cast<CDeviceInterface*>(core->System().ComponentByName("Panel"));
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) { panel->ProcessIncomingData(piece, static_cast<int>(n)); });
    core->Passes();
    return 0;
}
