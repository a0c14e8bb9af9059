// The LynX-10's receive side fed as the interface's bytes, in chunks of a length byte (in threes,
// so that a chunk may overflow the buffer) and that many bytes, with packets queued so that
// acknowledgements meet something waiting.
#include "drivers/x10drv/lynx10.h"
#include "fuzz/x10fuzz.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSystemComponentDef def(CLynx10Controller::kTypeId, "LynX-10 PLC", "", 0, 0);
    CLynx10Controller lynx(&def);
    AddX10FuzzDevices(lynx, {8001, 8002, 8000, 8005, 8015});
    FeedX10Chunks(lynx, data, size, 3);
    return 0;
}
