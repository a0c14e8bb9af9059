// About 115 executions a second (sanitized Debug, machine load 8): each schedule record writes the
// house's data to its file and the input ends in a core pass, and libFuzzer's own bookkeeping of
// the many places each run reaches takes half the time.
// A panel's irrigation records as the controller's irrigation service takes them from a logged-in
// client, with a Hunter controller of three zones in the house. Each piece of the input (see
// ForEachChunk) is one record: its first byte picks the record id; a first value below 8 names
// the controller, or the zone of that place, so that the records reach them; a piece of one byte
// 0xFF lets the client go and come back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzzcore.h"
#include "fuzz/linkrecords.h"
#include "varkel/irrigation/irrigationsystem.h"
#include "varkel/panels/clockservice.h"
#include "varkel/panels/irrigationservice.h"
#include "varkel/panels/servicestate.h"
#include "varkel/system/system.h"

namespace {

constexpr std::array<std::int16_t, 14> kRecords = {12005, 12021, 12029, 12031, 12033, 12035, 12037,
                                                   12039, 12041, 12043, 12045, 12057, 12059, 12061};

CIrrigationSystem* Controller(CSystem& system) {
    for (CSystemComponent* component : system.Components())
        if (auto* controller = dynamic_cast<CIrrigationSystem*>(component)) return controller;
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, R"({ "name": "Garden", "type": 7003, "serial": { "port": "COM1" },
        "zones": [ { "name": "Front", "id": 0 }, { "name": "Back", "id": 1 }, { "name": "Roses", "id": 2 } ] })");
    static CServiceState state;
    static CClockService clock;
    static CIrrigationService service(state, clock);
    static CIrrigationSystem* controller = Controller(core->System());
    AnswerPickedRecords(data, size, service, kRecords, [](CQMMSG& record) {
        std::int32_t place = 0;
        if (!controller || record.DataSize() < 4) return;
        std::memcpy(&place, record.Data(), 4);
        if (place < 0 || place >= 8) return;
        const bool names = record.MessageID() == 12029 || record.MessageID() == 12033;
        if (!names && place >= controller->NZones()) return;
        const std::int32_t id = names ? controller->ID() : controller->Zone(place)->ID();
        std::memcpy(record.Data(), &id, 4);
    });
    service.Tick(0);
    core->Passes();
    return 0;
}
