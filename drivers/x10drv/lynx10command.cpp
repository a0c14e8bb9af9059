#include "drivers/x10drv/lynx10command.h"

#include "varkel/runtime/assertwrap.h"

void CLynx10Command::Append(std::uint8_t byte) {
    if (nBytes >= kMaxBytes) {
        AssertWrap("lynx10", 50);
        return;
    }
    bytes[nBytes++] = byte;
}
