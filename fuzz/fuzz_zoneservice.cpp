// A panel's zone records as the controller's zone service takes them from a logged-in client,
// with a Denon receiver's zones in the house. Each piece of the input (see ForEachChunk) is one
// record: its first byte picks the record id, and a first value below 8 names the house's zone of
// that place, so that the records reach real zones.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/pickedrecord.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/system/system.h"

namespace {

constexpr std::array<std::int16_t, 10> kRecords = {4070, 4460, 4078, 4080, 4082, 4086, 4088, 4119, 4121, 4445};

void NameZone(CQMMSG& record) {
    std::int32_t place = 0;
    if (record.DataSize() < 4) return;
    std::memcpy(&place, record.Data(), 4);
    CAudioZoneCtlr* controller = CSystem::Instance()->AudioZoneCtlr(0);
    CAudioZone* zone = controller && place >= 0 && place < 8 ? controller->Zone(place) : nullptr;
    if (!zone) return;
    const std::int32_t id = zone->ID();
    std::memcpy(record.Data(), &id, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 17, R"({ "name": "Receiver", "type": 10095, "link": "Link" })");
    static CAudioZoneService service;
    CLoginAccounts accounts;
    CClientLink link(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
    std::uint32_t now = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (!PickedRecord::Fits(n)) return;
        PickedRecord record(piece, n, kRecords);
        NameZone(*record.get());
        service.Answer(link, *record.get());
        service.Worker().Drain();
        service.Tick(now += 300);
        link.TakeOutput();
    });
    service.ClientGone(&link.Client());
    core->Passes();
    return 0;
}
