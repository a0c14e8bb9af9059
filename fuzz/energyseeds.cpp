// The energy monitor's replies for the XML target, as the TED 5000's simulator answers: HTTP
// answers carrying the device's documents, whole and cut into chunks (0x01 marks a chunk's end).
#include <string>

#include "drivers/energydrv/sim/ted5000simulator.h"
#include "fuzz/seeds.h"

namespace {

using Sim = qmtest::Ted5000Simulator;

std::string Answer(const std::string& document) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(document.size()) +
           "\r\n\r\n" + document;
}

}  // namespace

void WriteEnergySeeds(const std::filesystem::path& root) {
    WriteSeed(root, "energydrv_xml", "second", Answer(Sim::History("SECOND", 2, 1520, 18, 1203)));
    WriteSeed(root, "energydrv_xml", "hour", Answer(Sim::History("HOUR", 2, 1400, 17, 1200)));
    WriteSeed(root, "energydrv_xml", "day", Answer(Sim::History("DAY", 1, 1300, 16, 1199)));
    WriteSeed(root, "energydrv_xml", "chunks",
              Answer(Sim::LiveData(1520, 1203).insert(20, "\x01")) + "\x01" + Sim::History("MINUTE", 2, 1510, 18, 1202));
    WriteSeed(root, "energydrv_xml", "settings",
              Sim::UtilitySettings() + Sim::SystemSettings() + "\x01" + Sim::LoadProfileConfig());
}
