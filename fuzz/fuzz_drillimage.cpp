// A browse level's picture: the first byte names its type (2 JPEG, 5 PNG, else none), the next
// two the box it is fitted into, the rest is the picture as the controller sent it.
#include <cstddef>
#include <cstdint>

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/media/kit/drillimage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int type = data[0] & 7;
    CDrillImage holder(data + 3, static_cast<int>(size - 3), type);
    for (int i = 0; i < 2; ++i) holder.FitTo(data[1] + i, data[2]);
    holder.WidthForHeight(data[2]);
    return 0;
}
