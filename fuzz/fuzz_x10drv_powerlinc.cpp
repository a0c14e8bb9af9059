// The PowerLinc II's receive side fed as the interface's bytes: each chunk is a length byte (in
// twos) and that many bytes, as the port would hand them in, with commands queued so that ready
// answers meet a command waiting. Raw "e" lines reach the X10 bit-stream decoder.
#include <cstddef>
#include <cstdint>

#include "drivers/x10drv/powerlinc.h"
#include "varkel/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSystemComponentDef def(CPowerLincController::kTypeId, "Smarthome PowerLinc II", "", 0, 0);
    CPowerLincController powerlinc(&def);
    const char* addresses[] = {"A_1", "A_2", "B_2", "C_4", "P_16"};
    const int types[] = {8001, 8002, 8001, 8005, 8015};
    for (int i = 0; i < 5; ++i)
        powerlinc.AddNewSubDevice(types[i], CQMString("D"), 0)->DeviceID(CQMString(addresses[i]));
    powerlinc.X10On('A', 1);
    powerlinc.X10PresetDim('C', 3, 17);
    std::size_t at = 0;
    while (at < size) {
        const std::size_t n = data[at++] * 2u;
        const std::size_t take = n < size - at ? n : size - at;
        if (powerlinc.HasCommand()) powerlinc.ProcessCommand();
        powerlinc.ProcessIncomingData(data + at, static_cast<int>(take));
        at += take;
    }
    return 0;
}
