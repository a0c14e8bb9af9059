// A panel's records of a zone's media system as the zone and media services take them from a
// logged-in client: the test plug-in's zone controller whose first input is fed by its library
// media system, which logs what it is asked. Each piece of the input (see ForEachChunk) is one
// record: its first byte picks the record id; a first value below 8 names the house's zone of that
// place, and the field that names a source (the list's, row's and track's last) a value below 16
// the controller's source of that place, so that the records reach the zone, its source and the
// system's lists and queue.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/pickedrecord.h"
#include "fuzz/zoneplaces.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/mediaservice.h"
#include "varkel/system/system.h"

namespace {

using zoneplaces::Controller;
using zoneplaces::Replace;
using zoneplaces::SourceAt;
using zoneplaces::ZoneAt;

constexpr std::array<std::int16_t, 22> kRecords = {4064, 4066, 4062, 4318, 4316, 4322, 4324, 4330,
                                                   4338, 4340, 4356, 4358, 4360, 4350, 4352, 4354,
                                                   4052, 4326, 4314, 4445, 4010, 4086};

// Where a record of the id names its source: the list's and row's last field, the track's fifth.
int SourceField(std::int16_t id) {
    switch (id) {
        case 4064: return 3;
        case 4066:
        case 4062: return 4;
        case 4318: return 6;
        default: return -1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = [] {
        auto* made = new FuzzCore(QM_FUZZ_PLUGIN, 77, R"({ "name": "Amp", "type": 90001, "link": "Link" },
    { "name": "Library", "type": 90303 })");
        CAudioSource* input = Controller()->Source(0);
        input->SetSysCompID(made->System().ComponentByName("Library")->ID());
        input->SetInputConfigured(1);
        Controller()->Zone(0)->RegisterSourceIsOn(input->ID());
        return made;
    }();
    static CAudioZoneService* zones = new CAudioZoneService;
    static CMediaService* media = new CMediaService(*zones);
    CLoginAccounts accounts;
    CClientLink link(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
    std::uint32_t now = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (!PickedRecord::Fits(n)) return;
        PickedRecord record(piece, n, kRecords);
        CQMMSG& picked = *record.get();
        if (picked.MessageID() != 4338) Replace(picked, 0, 8, ZoneAt);
        else Replace(picked, 1, 8, ZoneAt);
        Replace(picked, SourceField(picked.MessageID()), 16, SourceAt);
        for (CPanelService* service : {static_cast<CPanelService*>(zones), static_cast<CPanelService*>(media)}) {
            const auto ids = service->Records();
            if (std::find(ids.begin(), ids.end(), picked.MessageID()) != ids.end()) service->Answer(link, picked);
        }
        zones->Worker().Drain();
        zones->Tick(now += 300);
        link.TakeOutput();
    });
    zones->ClientGone(&link.Client());
    media->ClientGone(&link.Client());
    core->Passes();
    return 0;
}
