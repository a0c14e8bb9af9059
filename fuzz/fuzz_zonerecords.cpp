// A zone record from the controller, read as the panel's zone model reads it: the first byte
// picks the record id, the rest is its data. A track's details reply goes to the zone's first
// track once the zone has one, so that each record also meets a model that earlier ones filled.
#include <cstddef>
#include <cstdint>

#include "brevant/core/sink.h"
#include "brevant/pages/media/kit/auddata.h"
#include "common/qmmsg.h"
#include "fuzz/pickedrecord.h"

namespace {

constexpr std::int16_t kIds[] = {4001, 4002, 4003, 4004, 4005, 4006, 4008, 4009, 4079,
                                 4083, 4100, 4315, 4327, 4781, 11000, 4063};

class Reader : public CObjectSink {
public:
    int NotifyState(int, int, void* data) override {
        auto* record = static_cast<CQMMSG*>(data);
        std::int32_t value = 0;
        while (record->GetInt(&value)) {}
        return 1;
    }
    int NotifyState(int, int) override { return 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!PickedRecord::Fits(size)) return 0;

    static CAudioZoneData* zone = [] {
        auto* z = new CAudioZoneData(3, CQMString("Zone"), 32767, 0x10000);
        z->AddSource(7, 3000, CQMString("Player"), CQMString(""));
        z->AddSource(8, 3001, CQMString("Stream"), CQMString(""));
        z->AddSource(9, 3104, CQMString("Tuner"), CQMString(""));
        static Reader reader;
        z->AddSink(&reader);
        return z;
    }();
    PickedRecord record(data, size, kIds);
    if (record.MessageID() == 4063) {
        if (zone->GetTrackCount() > 0) zone->GetTrack(0)->OnMessage(record.get());
    } else {
        zone->OnMessage(record.get());
    }
    return 0;
}
