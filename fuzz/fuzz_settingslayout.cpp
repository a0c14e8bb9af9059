// A settings layout (4619) as the media settings view reads it: the first byte picks the screen
// layout class and the second the page area's size; the rest is the record's data.
#include "brevant/pages/media/zone/medialayoutpage.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || !FuzzRecord::Fits(size - 2)) return 0;
    FuzzRecord record(4619, data + 2, size - 2);
    std::int32_t unused = 0, count = 0;
    if (!record.Get()->GetInt(&unused) || !record.Get()->GetInt(&count)) return 0;
    const CQMRect area(0, 0, data[1] * 8, data[1] * 4);
    for (const auto& page : CMediaLayoutPage::ReadPages(record.Get(), count, data[0] % 12, area))
        for (const CControlDef& def : page->m_defs) FindGroupFor(&page->m_defs, def);
    return 0;
}
