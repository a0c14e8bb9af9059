// The controller's zone list and library description as the media tab reads them into zones,
// items and named groups.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediatab.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    CQMMSG record(0, 4071);
    if (size) record.PutData(data, static_cast<int>(size));
    CMediaTab tab(nullptr, nullptr);
    tab.ReadZones(record);
    CMediaTab::ReadLibraryInfo(record);
    for (int i = 0; i < tab.GetGroupCount(); ++i) tab.GetZone(tab.GetGroup(i)->first)->GetSourceCount();
    CAudioZoneData::SetLibraryViewMask(0x1F);
    return 0;
}
