// Irrigation records from the controller, read as the panel's irrigation objects read them: the
// first byte picks the record, the rest is its data. Lists make new objects; notifications go to
// the objects that earlier inputs made.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "brevant/pages/irrigation/irrigationcontroller.h"
#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationstarttime.h"
#include "brevant/pages/irrigation/irrigationstatus.h"
#include "brevant/pages/irrigation/irrigationtile.h"
#include "brevant/pages/irrigation/irrigationzone.h"
#include "brevant/pages/irrigation/manualzoneitem.h"
#include "brevant/pages/irrigation/seasonalmap.h"
#include "common/listitemat.h"
#include "common/qmmsg.h"

namespace {

enum Pick : std::uint8_t { kControllers, kStartTimes, kZones, kNotice, kSeasonal, kStatus, kManualZones, kPicks };

// The list holds objects of type T.
template <typename T>
void Notify(CQMObList& list, CQMMSG& record) {
    for (int i = 0; i < list.GetCount(); ++i) GetListItemAt<T>(list, i)->OnMessage(&record);
}

// The zones of the latest list, deleted with it.
struct Zones {
    ~Zones() { Clear(); }
    void Clear() {
        while (!list.IsEmpty()) delete static_cast<CIrrigationZone*>(list.RemoveHead());
    }
    CQMObList list;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size - 1 > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    static constexpr std::int16_t kIds[] = {irrigation::kMsgControllers + 1, irrigation::kMsgStartTimes + 1,
                                            irrigation::kMsgZones + 1,       irrigation::kMsgRunTimes,
                                            irrigation::kMsgSeasonalMapReply, irrigation::kMsgStatusReply,
                                            irrigation::kMsgManualZoneList};
    const Pick pick = static_cast<Pick>(data[0] % kPicks);
    std::vector<std::uint32_t> words((sizeof(QMT_HEADER) + size - 1 + 3) / 4);
    QMT_HEADER header{1, kIds[pick], static_cast<std::int32_t>(size - 1)};
    std::memcpy(words.data(), &header, sizeof header);
    if (size > 1) std::memcpy(reinterpret_cast<std::uint8_t*>(words.data()) + sizeof header, data + 1, size - 1);
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(words.data()));

    static std::unique_ptr<CIrrigationTile> tile;
    static Zones zones;
    static CSeasonalMap map;
    switch (pick) {
        case kControllers:
        case kStartTimes:
            tile = std::make_unique<CIrrigationTile>(nullptr, nullptr);
            if (pick == kControllers) tile->ReadControllers(&record);
            else tile->ReadStartTimes(&record);
            tile->RefreshStartTimes();
            break;
        case kZones:
            zones.Clear();
            CIrrigationZone::ReadZones(&record, tile ? tile->GetStartTimes().GetCount() : 2, zones.list);
            break;
        case kNotice:
            // The same bytes as each notification the objects take.
            for (std::int16_t id : {irrigation::kMsgRunTimes, irrigation::kMsgWateringDays, irrigation::kMsgStartTime}) {
                record.SetMessageID(id);
                Notify<CIrrigationZone>(zones.list, record);
                if (tile) {
                    Notify<CIrrigationController>(tile->GetControllers(), record);
                    Notify<CIrrigationStartTime>(tile->GetStartTimes(), record);
                }
            }
            break;
        case kSeasonal:
            map.OnMessage(&record);
            record.SetMessageID(irrigation::kMsgMonthPercent);
            map.OnMessage(&record);
            for (int month = 0; month <= 13; ++month) map.GetPercent(month);
            break;
        case kStatus: {
            CIrrigationStatus status;
            if (status.Read(&record)) status.Text();
            break;
        }
        case kManualZones: {
            std::vector<CManualZoneItem> items;
            int dropped = 0;
            if (record.GetInt(&dropped)) ReadManualZones(&record, items);
            break;
        }
        default: break;
    }
    return 0;
}
