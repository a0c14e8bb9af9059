/*
 * Turns method numbers and message types into blank-padded texts, so that the columns of a trace
 * line up. Methods 0 and 263 are named directly and the others through a table; a number outside
 * both gets a filler of the same width.
 */
#include "drivers/tekmardrv/tekmarnames.h"

#include "drivers/tekmardrv/tekmarmethod.h"

namespace {

constexpr const char* kIndexedNames[CTekmarMethod::kNIndexed] = {
    "ReportingEnable   ", "OutdoorTemperature", "DeviceAttributes  ", "ModeSetting       ", "ActiveDemand      ",
    "CurrentTemperature", "HeatSetpoint      ", "CoolSetpoint      ", "SlabSetpoint      ", "FanPercent        ",
    "TakingAddress     ", "DeviceInventory   ", "SetbackEnable     ", "SetbackState      ", "SetbackEvents     ",
    "FirmwareRevision  ", "ProtocolVersion   ", "DeviceType        ", "DeviceVersion     ", "DateTime          ",
};

constexpr const char* kTypeNames[] = {"Update         ", "Request        ", "Report         ", "ResponseUpdate ", "ResponseRequest"};

}  // namespace

const char* MethodName(int number) {
    if (number == CTekmarMethod_NullMethod::kNumber) return "NullMethod        ";
    if (number == CTekmarMethod_NetworkError::kNumber) return "NetworkError      ";
    const int index = CTekmarMethod::Index(number);
    // Index() rounds down, so 272 gives 2 just as 279 does, and the remainder test refuses it. 264
    // shares index 1 with 271 but lies below the range, and 431 gives 21, past the table.
    const bool indexed = number >= CTekmarMethod::kFirstIndexed && (number - CTekmarMethod::kFirstIndexed) % 8 == 0 && index <= CTekmarMethod::kNIndexed;
    return indexed ? kIndexedNames[index - 1] : "Unknown           ";
}

const char* MessageTypeName(int type) { return type >= 0 && type <= 4 ? kTypeNames[type] : "Unknown        "; }
