// The controller's thermostat list as the climate tab reads it into items, groups and models.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/control/climate/climatetile.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    CQMMSG record(0, 2011);
    if (size) record.PutData(data, static_cast<int>(size));
    CClimateTile tile(nullptr, nullptr);
    tile.ReadItems(record);
    for (int i = 0; i < tile.GetItemCount(); ++i) tile.GetModel(tile.GetItem(i));
    return 0;
}
