// A panel's records of a zone's source as the zone and source services take them from a
// logged-in client, with a Denon receiver whose input is fed by its tuner. Each piece of the input
// (see ForEachChunk) is one record: its first byte picks the record id; a first value below 8
// names the house's zone of that place and, in a source selection, a second value below 16 the
// receiver's source of that place, so that the records reach real zones, sources and the tuner.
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
#include "varkel/panels/sourceservice.h"
#include "varkel/system/system.h"

namespace {

using zoneplaces::Replace;
using zoneplaces::SourceAt;
using zoneplaces::ZoneAt;

constexpr std::array<std::int16_t, 24> kRecords = {4080, 4326, 4445, 4580, 4582, 4584, 4586, 4588,
                                                   4590, 4606, 4600, 4602, 4604, 4610, 4618, 4123,
                                                   4121, 4119, 4626, 4632, 4640, 4642, 4010, 4314};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 17, R"({ "name": "Receiver", "type": 10095, "link": "Link",
      "sources": [ { "name": "CD" }, { "name": "Internal TUNER", "component": "Tuner" } ] },
    { "name": "Tuner", "type": 11033 })");
    static CAudioZoneService* zones = new CAudioZoneService;
    static CSourceService* sources = new CSourceService(*zones);
    CLoginAccounts accounts;
    CClientLink link(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
    std::uint32_t now = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (!PickedRecord::Fits(n)) return;
        PickedRecord record(piece, n, kRecords);
        CQMMSG& picked = *record.get();
        Replace(picked, 0, 8, ZoneAt);
        if (picked.MessageID() == 4080) Replace(picked, 1, 16, SourceAt);
        for (CPanelService* service : {static_cast<CPanelService*>(zones), static_cast<CPanelService*>(sources)}) {
            const auto ids = service->Records();
            if (std::find(ids.begin(), ids.end(), picked.MessageID()) != ids.end()) service->Answer(link, picked);
        }
        zones->Worker().Drain();
        zones->Tick(now += 300);
        link.TakeOutput();
    });
    zones->ClientGone(&link.Client());
    sources->ClientGone(&link.Client());
    core->Passes();
    return 0;
}
