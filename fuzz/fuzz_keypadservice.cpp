// A panel's keypad page records as the keypad service takes them from a client, with a
// SpeakerCraft MZC, its tuner and a peripheral in the house. Each piece of the input (see
// ForEachChunk) is one record: its first byte picks the record id, and a first value below 4 names
// the peripheral or, for the zones' records (4447, and 4086 and 4088 as the zone service hands
// them on), one of the controller's zones; a piece of one byte 0xFF lets the client go and come
// back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzzclient.h"
#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/pickedrecord.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/panels/keypadservice.h"
#include "varkel/system/system.h"

namespace {

constexpr std::array<std::int16_t, 12> kRecords = {4720, 4722, 4724, 4634, 4636, 4638, 4728, 4732, 4447, 4726, 4086, 4088};

bool IsZoneRecord(std::int16_t id) { return id == 4447 || id == 4086 || id == 4088; }

std::int32_t First(CQMMSG& record) {
    std::int32_t value = -1;
    if (record.DataSize() >= 4) std::memcpy(&value, record.Data(), 4);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, R"({ "name": "MZC", "type": 10041, "serial": { "port": "COM1" } },
    { "name": "Tuner", "type": 11029, "address": 1, "settings": { "Controller": "MZC" } },
    { "name": "Periph", "type": 13003, "address": 0, "settings": { "Controller": "MZC" } })");
    static CKeypadService service;
    CSystem& system = core->System();
    CAudioZoneCtlr* controller = dynamic_cast<CAudioZoneCtlr*>(system.ComponentByName("MZC"));
    CSystemComponent* peripheral = system.ComponentByName("Periph");
    FuzzClient client(service);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (n == 1 && piece[0] == 0xFF) return client.Renew();
        if (!PickedRecord::Fits(n)) return;
        PickedRecord picked(piece, n, kRecords);
        CQMMSG& record = *picked.get();
        const std::int32_t place = First(record);
        const bool zoneRecord = IsZoneRecord(record.MessageID());
        if (place >= 0 && place < 4) {
            CAudioZone* zone = controller && controller->NZones() > 0 ? controller->Zone(place % controller->NZones()) : nullptr;
            const std::int32_t id = zoneRecord ? (zone ? zone->ID() : 0) : peripheral->ID();
            std::memcpy(record.Data(), &id, 4);
        }
        if (record.MessageID() == 4086 || record.MessageID() == 4088) {
            std::int32_t zoneId = 0, sink = 0;
            CAudioZone* zone = nullptr;
            if (record.GetInt(&zoneId) && record.GetInt(&sink) && sink >= INT16_MIN && sink <= INT16_MAX)
                for (int i = 0; controller && i < controller->NZones(); ++i)
                    if (controller->Zone(i)->ID() == zoneId) zone = controller->Zone(i);
            if (zone && record.MessageID() == 4086) service.WatchZone(client.get(), *zone, static_cast<std::int16_t>(sink));
            if (zone && record.MessageID() == 4088) service.LeaveZone(client.get(), *zone, static_cast<std::int16_t>(sink));
            return;
        }
        service.Handle(client.get(), record);
    });
    core->Passes();
    return 0;
}
