// The CM11's receive side fed as the interface's bytes: each chunk is a length byte and that many
// bytes, as the port would hand them in, with transmissions queued so that every state is met.
#include <cstddef>
#include <cstdint>

#include "drivers/x10drv/cm11.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSystemComponentDef def(CCM11::kTypeId, "X10 CM11x", "", 0, 0);
    CCM11 cm11(&def);
    const char* addresses[] = {"A_1", "A_2", "C_3", "C_4", "P_16"};
    const int types[] = {8001, 8002, 8003, 8005, 8015};
    for (int i = 0; i < 5; ++i)
        cm11.AddNewSubDevice(types[i], CQMString("D"), 0)->DeviceID(CQMString(addresses[i]));
    cm11.X10On('A', 1);
    cm11.X10PresetDim('C', 3, 17);
    std::size_t at = 0;
    while (at < size) {
        const std::size_t n = data[at++] % 16;
        const std::size_t take = n < size - at ? n : size - at;
        if (cm11.HasCommand()) cm11.ProcessCommand();
        cm11.ProcessIncomingData(data + at, static_cast<int>(take));
        at += take;
    }
    return 0;
}
