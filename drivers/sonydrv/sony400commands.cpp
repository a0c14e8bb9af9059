// The controller's disc-player commands as changer packets.
#include "drivers/sonydrv/sony400.h"
#include "varkel/house/eventserver.h"

namespace {

struct CCodeEntry {
    int commandId;
    std::uint8_t code;
};

// Commands sent as a plain code packet.
constexpr CCodeEntry kCodes[] = {
    {1845, 0x22}, {1846, 0x0A}, {1847, 0x0B}, {1848, 0x0C}, {1852, 0x12}, {1853, 0x14}, {1854, 0x11},
    {1855, 0x10}, {1856, 0x21}, {1857, 0x20}, {1858, 0x13}, {1860, 0x0E}, {1862, 0x1A}, {1863, 0x1B},
    {1864, 0x15}, {1865, 0x19}, {1866, 0x16}, {1867, 0x18}, {1868, 0x17}, {1869, 0x1C}, {1870, 0x0D},
    {1873, 0x0F}, {1874, 0x00}, {1875, 0x01}, {1876, 0x02}, {1877, 0x03}, {1878, 0x04}, {1879, 0x05},
    {1880, 0x06}, {1881, 0x07}, {1882, 0x08}, {1883, 0x09}, {1886, 0x23}, {1947, 0x53}, {1949, 0x24},
    {1950, 0x25},
};

constexpr int kPlayDisc = 1849;
constexpr int kPowerOn = 1850;
constexpr int kPowerOff = 1851;

}  // namespace

// Returns 1 once the packet is queued, which says nothing about the changer's answer, and 0 for an
// id without a code.
int CSony400::ExecuteCommand(int commandId, int parameter) {
    if (commandId == kPowerOn || commandId == kPowerOff) {
        Queue(std::make_unique<CSonyCommand>(CSonyCommand::kCategory, 0x60, commandId == kPowerOn ? 1 : 0));
        return 1;
    }
    if (commandId == kPlayDisc) {
        // The count of 9 covers the category byte to the last 0x01; with start and count that
        // makes the 11 bytes passed on. ToBCD fills bytes 4 and 5, so disc 123 goes out as 01 23.
        std::uint8_t packet[12] = {CSonyCommand::kStart, 9, CSonyCommand::kCategory, 0x4A, 0, 0, 0x00, 0x01, 0x00, 0x01, 0x01};
        ToBCD(parameter, packet + 4);
        Queue(std::make_unique<CSonyCommand>(packet, 11));
        CEventServer::RegisterEvent(ID(), kDiscEvent, 0);
        return 1;
    }
    const int code = CommandCode(commandId);
    // Code 0x00 is a real one (id 1874), so only a negative result means there is none.
    if (code < 0) return 0;
    Queue(std::make_unique<CSonyCommand>(static_cast<std::uint8_t>(code)));
    return 1;
}

int CSony400::CommandCode(int commandId) {
    for (const CCodeEntry& entry : kCodes)
        if (entry.commandId == commandId) return entry.code;
    return -1;
}

// Works by exclusion: an id not listed here gets 1, even one that ExecuteCommand has no code for.
int CSony400::CommandValid(int commandId) {
    const bool invalid = commandId == 1859 || commandId == 1861 || commandId == 1871 || commandId == 1872 ||
                         (commandId >= 1884 && commandId <= 1895) || (commandId >= 1934 && commandId <= 1943);
    return invalid ? 0 : 1;
}

void CSony400::ToBCD(int number, std::uint8_t* bytes) {
    // Numbers above four digits wrap into 1-9999: 10000 becomes 1, 19998 becomes 9999 and 19999
    // becomes 1 again. Negative numbers become 0.
    if (number > 9999) number = ((number - 10000) % 9999) + 1;
    if (number < 0) number = 0;
    const int digits[4] = {number / 1000 % 10, number / 100 % 10, number / 10 % 10, number % 10};
    bytes[0] = static_cast<std::uint8_t>(digits[0] << 4 | digits[1]);
    bytes[1] = static_cast<std::uint8_t>(digits[2] << 4 | digits[3]);
}

// The bytes 04 00 give 400. Half-bytes above 9 are not refused (0A 00 gives 1000), so callers must
// check the range of the result.
int CSony400::FromBCD(const std::uint8_t* bytes) {
    return (bytes[0] >> 4) * 1000 + (bytes[0] & 0x0F) * 100 + (bytes[1] >> 4) * 10 + (bytes[1] & 0x0F);
}
