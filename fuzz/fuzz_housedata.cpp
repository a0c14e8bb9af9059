// The data file the core saves (house.dat): its records found, and one record's data read back
// as a component's ReadData would, with the file positioned at it; the lighting server's record; and
// a thermostat's record, with its saved schedules, read by the core's thermostat itself.
#include <cstddef>
#include <cstdint>

#include "common/qmfile.h"
#include "fuzz/fuzzroot.h"
#include "varkel/system/housedata.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/climate/hvacsystem_coolheat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteRootFile("house.dat", data, size);
    CHouseData saved;
    saved.Read();
    int id = 0;
    if (CQMFile* file = saved.Find(10005, "R47", &id)) {
        CQMString name;
        std::int32_t value = 0;
        file->ReadInt(value) && file->ReadString(name);
    }
    if (CQMFile* file = saved.Find(2011, "Hall", &id)) {
        CHVACSystem_CoolHeat thermostat(nullptr, 1);
        thermostat.ReadData(file, saved.Version());
    }
    saved.FindLink(14, "Bus");
    CLightingServer::ReadSaved(saved.FindLighting());
    CLightingServer::Clear();
    return 0;
}
