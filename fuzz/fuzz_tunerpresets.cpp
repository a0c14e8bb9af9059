// The controller's preset list (4581) as a tuner zone's preset list reads it: the first byte
// picks favourites or numbered slots, the rest is the record's data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/tunerpresetlist.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size - 1 > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    // Zones and lists are made once and kept, so a record meets whatever state earlier inputs left
    // in its list. Apart from their ids, the zones differ only in the 0x10000 bit of the source's
    // type.
    static CAudioZoneData* zones[2] = {
        [] {
            auto* z = new CAudioZoneData(3, CQMString("Zone"), 32767, 0);
            z->AddSource(9, 3100, CQMString("Tuner"), CQMString(""));
            return z;
        }(),
        [] {
            auto* z = new CAudioZoneData(4, CQMString("Zone"), 32767, 0);
            z->AddSource(9, 0x10000 | 3100, CQMString("Tuner"), CQMString(""));
            return z;
        }(),
    };
    static CTunerPresetList* lists[2] = {new CTunerPresetList(zones[0]), new CTunerPresetList(zones[1])};
    // Words rather than bytes, so that the header cast below is aligned for 32-bit fields. The + 3
    // rounds a partial word up; the spare bytes stay zero and are not counted in the header's
    // length.
    std::vector<std::uint32_t> words((sizeof(QMT_HEADER) + size - 1 + 3) / 4);
    QMT_HEADER header{1, CTunerPresetList::kMsgList, static_cast<std::int32_t>(size - 1)};
    std::memcpy(words.data(), &header, sizeof header);
    if (size > 1) std::memcpy(reinterpret_cast<std::uint8_t*>(words.data()) + sizeof header, data + 1, size - 1);
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(words.data()));
    // An even first byte takes the list without the 0x10000 bit, an odd one the list with it.
    CTunerPresetList* list = lists[data[0] & 1];
    list->OnMessage(&record);
    // Looks up the ids the list itself holds, so repeated or extreme ids from the record reach the
    // search too.
    for (int i = 0; i < list->GetCount(); ++i) list->FindPreset(list->GetPreset(i)->id);
    return 0;
}
