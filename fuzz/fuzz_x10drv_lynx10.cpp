// The LynX-10's receive side fed as the interface's bytes: each chunk is a length byte and that
// many bytes, as the port would hand them in, with packets queued so that acknowledgements meet
// something waiting.
#include <cstddef>
#include <cstdint>

#include "drivers/x10drv/lynx10.h"
#include "varkel/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSystemComponentDef def(CLynx10Controller::kTypeId, "LynX-10 PLC", "", 0, 0);
    CLynx10Controller lynx(&def);
    const char* addresses[] = {"A_1", "A_2", "C_3", "C_4", "P_16"};
    const int types[] = {8001, 8002, 8000, 8005, 8015};
    for (int i = 0; i < 5; ++i)
        lynx.AddNewSubDevice(types[i], CQMString("D"), 0)->DeviceID(CQMString(addresses[i]));
    lynx.X10On('A', 1);
    lynx.X10PresetDim('C', 3, 17);
    std::size_t at = 0;
    while (at < size) {
        const std::size_t n = data[at++] * 3u;
        const std::size_t take = n < size - at ? n : size - at;
        if (lynx.HasCommand()) lynx.ProcessCommand();
        lynx.ProcessIncomingData(data + at, static_cast<int>(take));
        at += take;
    }
    return 0;
}
