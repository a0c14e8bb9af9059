// The PowerLinc USB's report handler fed as the interface's input reports, each led by its length
// byte (so that short and over-long reports come too); raw-bit reports reach the X10 bit-stream
// decoder.
#include "drivers/x10drv/powerlincusb.h"
#include "fuzz/x10fuzz.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSystemComponentDef def(CPowerLincUSBController::kTypeId, "Smarthome PowerLinc USB", "", 0, 0);
    CPowerLincUSBController powerlinc(&def);
    AddX10FuzzDevices(powerlinc, {8001, 8002, 8001, 8005, 8015});
    for (std::size_t at = 0; at < size;) {
        const std::size_t n = data[at++] % 16;
        const std::size_t take = n < size - at ? n : size - at;
        powerlinc.ProcessReport(data + at, static_cast<int>(take));
        at += take;
    }
    return 0;
}
