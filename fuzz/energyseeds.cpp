// The energy monitor's replies for the XML target: HTTP answers carrying the device's documents,
// whole and cut into chunks (0x01 marks a chunk's end).
#include <string>

#include "fuzz/seeds.h"

namespace {

std::string Answer(const std::string& document) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(document.size()) +
           "\r\n\r\n" + document;
}

const char* kSecond =
    "<History><SECOND><MTU>0</MTU><DATE>12/17/2026 11:05:01</DATE><POWER>1520</POWER><COST>18</COST>"
    "<VOLTAGE>1203</VOLTAGE></SECOND></History>";
const char* kHour =
    "<History><HOUR><MTU>0</MTU><DATE>12/17/2026 10:00:00</DATE><POWER>1400</POWER><COST>17</COST>"
    "<VMIN>1190</VMIN><VMAX>1221</VMAX></HOUR></History>";

}  // namespace

void WriteEnergySeeds(const std::filesystem::path& root) {
    WriteSeed(root, "energydrv_xml", "second", Answer(kSecond));
    WriteSeed(root, "energydrv_xml", "hour", Answer(kHour));
    WriteSeed(root, "energydrv_xml", "chunks",
              Answer(std::string("<LiveData><Power><Total><PowerNow>1520</PowerNow></Total></Power></LiveData>")
                         .insert(20, "\x01")) +
                  "\x01" + kSecond);
    WriteSeed(root, "energydrv_xml", "settings",
              std::string("<UtilitySettings><CurrentRate>1200</CurrentRate></UtilitySettings>"
                          "<SystemSettings><Configuration><NumberMTU>1</NumberMTU></Configuration></SystemSettings>"
                          "<LoadProfileConfig><Enabled>0</Enabled></LoadProfileConfig>"));
}
