// A panel's camera records as the controller's camera service takes them from a logged-in client,
// with a Sony SNC-RZ25N in the house that no camera answers. Each piece of the input (see
// ForEachChunk) is one record: its first byte picks the record id, and a first value below 8 names
// the house's camera, so that the records reach it; a piece of one byte 0xFF lets the client go and
// come back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzzcore.h"
#include "fuzz/linkrecords.h"
#include "varkel/displays/videosystem.h"
#include "varkel/panels/cameraservice.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/system/system.h"

namespace {

constexpr std::array<std::int16_t, 24> kRecords = {6001, 6002, 6003, 6008, 6018, 6022, 6024, 6026,
                                                   6031, 6039, 6045, 6047, 6049, 6051, 6053, 6055,
                                                   6061, 6065, 6067, 6069, 6071, 6073, 6075, static_cast<std::int16_t>(0xFFFF)};

void NameCamera(CQMMSG& record) {
    std::int32_t place = 0;
    if (record.DataSize() < 4) return;
    std::memcpy(&place, record.Data(), 4);
    CSystem* system = CSystem::Instance();
    if (place < 0 || place >= 8 || !system) return;
    for (CSystemComponent* component : system->Components())
        if (dynamic_cast<CVideoSystem*>(component)) {
            const std::int32_t id = component->ID();
            std::memcpy(record.Data(), &id, 4);
            return;
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, R"({ "name": "Porch", "type": 8011, "tcp": { "host": "127.0.0.1", "port": 1 } })");
    static CCameraService service;
    AnswerPickedRecords(data, size, service, kRecords, NameCamera);
    core->Passes();
    // The camera's command threads end at once (no camera answers); none outlives the input.
    QMJoinThreads();
    return 0;
}
