// A panel's climate records as the controller's climate service takes them from a logged-in
// client, with a WDTC-20 thermostat on a Z-Wave link in the house. Each piece of the input (see
// ForEachChunk) is one record: its first byte picks the record id, and a first value below 8 names
// the house's thermostat, so that the records reach it; a piece of one byte 0xFF lets the client
// go and come back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/fuzzcore.h"
#include "fuzz/linkrecords.h"
#include "varkel/panels/climaterecords.h"
#include "varkel/panels/climateservice.h"
#include "varkel/climate/hvacsystem.h"

namespace {

constexpr std::array<std::int16_t, 17> kRecords = {2006, 2010, 2014, 2028, 2030, 2062, 2068, 2070, 2072,
                                                   2074, 2076, 2078, 2080, 2088, 2102, 2104, 15156};

void NameThermostat(CQMMSG& record) {
    std::int32_t place = 0;
    if (record.DataSize() < 4) return;
    std::memcpy(&place, record.Data(), 4);
    const auto thermostats = climaterecords::Thermostats();
    if (place < 0 || place >= 8 || thermostats.empty()) return;
    const std::int32_t id = thermostats.front()->ID();
    std::memcpy(record.Data(), &id, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 54, R"({ "name": "Hall", "type": 2011, "link": "Link", "address": 30 })");
    static CClimateService service;
    AnswerPickedRecords(data, size, service, kRecords, NameThermostat);
    core->Passes();
    return 0;
}
