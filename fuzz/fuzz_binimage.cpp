// The panel's OS image file, checked whole as the updater checks a download before flashing it.
#include <cstddef>
#include <cstdint>

#include "updater/binimage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const BinCheck check = CheckBinImage({data, size});
    (void)BinErrorText(check);
    return 0;
}
