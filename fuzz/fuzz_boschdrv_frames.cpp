// The D9412G panel's frame cutter and reply decoders, the panel having learned areas 1 and 2 and
// the on-board points 1-8 first: the requests the replies make it queue go out unanswered. The
// input's pieces (see ForEachChunk) are what the panel sends.
#include <cstddef>
#include <cstdint>

#include "fuzz/boschframe.h"
#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/system/system.h"

namespace {

CDeviceInterface* PanelPort(FuzzCore& core) { return dynamic_cast<CDeviceInterface*>(core.System().ComponentByName("Panel")); }

FuzzCore* LearnedPanel() {
    auto* core = new FuzzCore(QM_FUZZ_PLUGIN, R"({ "name": "Panel", "type": 1004, "serial": { "port": "COM1" } })");
    std::vector<std::uint8_t> status(80, 0);
    status[0] = 29;
    status[3] = status[4] = 4;
    const std::string taught = BoschFrame(20, status) + BoschFrame(16, std::vector<std::uint8_t>(62, 0xFF));
    PanelPort(*core)->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(taught.data()), static_cast<int>(taught.size()));
    core->Passes();
    return core;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = LearnedPanel();
    CDeviceInterface* panel = PanelPort(*core);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) { panel->ProcessIncomingData(piece, static_cast<int>(n)); });
    core->Passes();
    return 0;
}
