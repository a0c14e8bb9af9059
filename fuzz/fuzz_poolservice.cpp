// A panel's pool records as the controller's pool service takes them from a logged-in client, with
// a Pentair controller in the house that knows three circuits. Each piece of the input (see
// ForEachChunk) is one record: its first byte picks the record id; a second value below 8 names
// the controller's circuit of that place, so that the records reach it; a piece of one byte 0xFF
// lets the client go and come back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzzcore.h"
#include "fuzz/linkrecords.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/panels/poolservice.h"
#include "varkel/pool/poolcontroller.h"
#include "varkel/system/system.h"

namespace {

constexpr std::array<std::int16_t, 26> kRecords = {12522, 12524, 12526, 12528, 12530, 12532, 12534, 12538, 12542,
                                                   12544, 12546, 12548, 12550, 12554, 12578, 12580, 12590, 12596,
                                                   12556, 12572, 12576, 12582, 12584, 12586, 12592, 12594};

CPoolController* Pool(CSystem& system) {
    for (CSystemComponent* component : system.Components())
        if (auto* pool = dynamic_cast<CPoolController*>(component)) return pool;
    return nullptr;
}

// The controller's reports of three circuits, as its bus carries them.
void Learn(CPoolController& pool) {
    auto* port = dynamic_cast<CDeviceInterface*>(&pool);
    if (!port) return;
    for (std::uint8_t number : {1, 3, 6}) {
        std::uint8_t frame[] = {0xFF, 0x00, 0xFF, 0xA5, 0x01, 0x22, 0x10, 11, 3, number, number == 3 ? std::uint8_t{7} : std::uint8_t{0}, 61, 0, 0};
        unsigned sum = 0;
        for (std::size_t i = 3; i < sizeof frame - 2; ++i) sum += frame[i];
        frame[sizeof frame - 2] = static_cast<std::uint8_t>(sum >> 8);
        frame[sizeof frame - 1] = static_cast<std::uint8_t>(sum);
        port->ProcessIncomingData(frame, sizeof frame);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, R"({ "name": "Pool", "type": 12001, "serial": { "port": "COM1" } })");
    static CPoolService service;
    static CPoolController* pool = [] {
        CPoolController* found = Pool(core->System());
        if (found) Learn(*found);
        return found;
    }();
    AnswerPickedRecords(data, size, service, kRecords, [](CQMMSG& record) {
        std::int32_t place = 0;
        if (!pool || record.DataSize() < 8) return;
        std::memcpy(&place, record.Data() + 4, 4);
        if (place < 0 || place >= 8 || place >= pool->NCircuits()) return;
        const std::int32_t id = pool->Circuit(place)->id;
        std::memcpy(record.Data() + 4, &id, 4);
    });
    service.Tick(0);
    core->Passes();
    return 0;
}
