// The VISTA panels' line cutter, packet and report decoders, event notifications and printer-line
// parser: the same bytes go to a VISTA-128BP and a VISTA-128FBP, each having learned partitions 1
// and 2 and zones 1-3 first. The input's pieces (see ForEachChunk) are what the panel sends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/ademcodrv/sim/vistasimulator.h"
#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/system/system.h"

namespace {

CDeviceInterface* Port(FuzzCore& core, const char* name) { return dynamic_cast<CDeviceInterface*>(core.System().ComponentByName(name)); }

void Send(CDeviceInterface* panel, const std::string& bytes) {
    panel->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

// The zone-to-partition report, then printer lines that put zones 1 and 2 in partition 1 and
// zone 3 in partition 2.
FuzzCore* LearnedPanels(const char* plugin) {
    using qmtest::VistaSimulator;
    auto* core = new FuzzCore(plugin, R"({ "name": "Panel", "type": 1002, "serial": { "port": "COM1" } },
                                         { "name": "FBP", "type": 1012 })");
    const std::string taught = VistaSimulator::Packet('Z', 'P', "112" + std::string(93, '0')) +
                               VistaSimulator::Printed(" FAULT ", 1, 1, 'S', "Front Door") +
                               VistaSimulator::Printed(" FAULT ", 1, 2, 'S', "Back Door") +
                               VistaSimulator::Printed(" FAULT ", 2, 3, 'S', "Garage Door");
    for (const char* name : {"Panel", "FBP"}) Send(Port(*core, name), taught);
    core->Passes();
    return core;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = LearnedPanels(QM_FUZZ_PLUGIN);
    CDeviceInterface* panels[] = {Port(*core, "Panel"), Port(*core, "FBP")};
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        for (CDeviceInterface* panel : panels) panel->ProcessIncomingData(piece, static_cast<int>(n));
    });
    core->Passes();
    return 0;
}
