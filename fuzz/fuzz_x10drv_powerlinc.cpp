// The PowerLinc II's receive side fed as the interface's bytes, in chunks of a length byte (in
// twos) and that many bytes, with commands queued so that ready answers meet a command waiting.
// Raw "e" lines reach the X10 bit-stream decoder.
#include "drivers/x10drv/powerlinc.h"
#include "fuzz/x10fuzz.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSystemComponentDef def(CPowerLincController::kTypeId, "Smarthome PowerLinc II", "", 0, 0);
    CPowerLincController powerlinc(&def);
    AddX10FuzzDevices(powerlinc, {8001, 8002, 8001, 8005, 8015});
    FeedX10Chunks(powerlinc, data, size, 2);
    return 0;
}
