// A panel's security records as the controller's security service takes them from a logged-in
// client, with the ELK M1 of fuzz/elkpanel.h in the house. Each piece of the input (see
// ForEachChunk) is one record: its first byte picks the record id; a first or second value 0-7
// names the panel's partition of that place and 100-107 its zone of that place, so that the
// records reach them; a piece of one byte 0xFF lets the client go and come back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/elkpanel.h"
#include "fuzz/linkrecords.h"
#include "varkel/panels/securityservice.h"
#include "varkel/security/securitysystem.h"

namespace {

constexpr std::array<std::int16_t, 11> kRecords = {1005, 1009, 1011, 1013, 1022, 1060, 1062, 1076, 1080, 1082, 1090};

void NameParts(CQMMSG& record, CSecuritySystem& panel) {
    for (int slot = 0; slot < 2 && record.DataSize() >= 4 * (slot + 1); ++slot) {
        std::int32_t value = 0;
        std::memcpy(&value, record.Data() + 4 * slot, 4);
        std::int32_t id = value;
        if (value >= 0 && value < 8 && value < panel.NPartitions()) id = panel.Partition(value)->ID();
        if (value >= 100 && value < 108 && value - 100 < panel.NZones()) id = panel.Zone(value - 100)->ID();
        if (value == 200) id = panel.ID();
        std::memcpy(record.Data() + 4 * slot, &id, 4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = LearnedELKPanel(QM_FUZZ_PLUGIN);
    static CSecurityService service;
    auto* panel = dynamic_cast<CSecuritySystem*>(core->System().ComponentByName("Panel"));
    AnswerPickedRecords(data, size, service, kRecords, [&](CQMMSG& record) { NameParts(record, *panel); });
    core->Passes();
    return 0;
}
