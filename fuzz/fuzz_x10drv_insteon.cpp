// The INSTEON controller's receive side fed as the PowerLinc's bytes, in chunks led by a length
// byte: the frame assembler, device messages with discovery running, memory reads and X10 heard.
#include "drivers/x10drv/insteon.h"
#include "fuzz/x10fuzz.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSystemComponentDef def(CInsteonController::kTypeId, "Smarthome INSTEON RS232", "", 0, 0);
    CInsteonController insteon(&def);
    insteon.Install();
    insteon.AddDevice(CInsteonDevice::kSwitchLincDimmer, CQMString("Hall"))->DeviceID(CQMString("1A-2B-3C"));
    insteon.AddDevice(CInsteonDevice::kSwitchLincRelay, CQMString("Porch"))->DeviceID(CQMString("0A-0B-0C"));
    insteon.AddDevice(CInsteonDevice::kGroup, CQMString("Evening"))->SetLevelFor(1, 128);
    insteon.AddNewSubDevice(8001, CQMString("Lamp"), 0)->DeviceID(CQMString("A_1"));
    insteon.Reset();
    FeedX10Chunks(insteon, data, size, 1);
    insteon.OnComponentIdle();
    return 0;
}
