// The CK1.2 keypad's page file scanner, with the plug-in's classes compiled in.
#include <cstddef>
#include <cstdint>

#include "drivers/bkdrv/bkck12keypad.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(13000, CQMString("B&K CK1.2 Keypad"), CQMString(""), 0, 0);
    static CBKCK12Keypad tracer(&def);
    CBKCK12Keypad::CTable table;
    int favourites = -1;
    CBKCK12Keypad::ScanPageFile(data, size, table, favourites, tracer);
    return 0;
}
