#pragma once
#include <string>
#include <vector>

class CAudioZoneCtlr;

// The eight SR receivers: their zones, inputs, listen modes and extra commands.
namespace marantz {

enum class Model { kSR9600, kSR8500, kSR8001, kSR6004, kSR5004, kSR8002, kSR7002, kSR5005 };

struct CZoneRow {
    const char* name;
    int logicalId;
};
struct CSourceRow {
    const char* name;
    char input;  // the character the receiver names the input by
};
struct CCommandRow {
    const char* name;
    const char* text;
};

struct CSRModel {
    int typeId;
    const char* displayName;
    Model model;
    int zones;
    char startLevel;  // auto-status level before the tuners are bound
    int nCommands;
};

// The receivers in the order they are offered.
const std::vector<CSRModel>& SRModels();
// The model of a type; any type the table lacks is taken for the SR8500 family.
const CSRModel& SRModelFor(int typeId);

// The zones after the main zone, as installed.
std::vector<CZoneRow> ExtraZones(const CSRModel& model);
const std::vector<CSourceRow>& Sources(Model model);
// The extra commands ExecuteCommand knows (more than NCommands offers on the SR5004).
const std::vector<CCommandRow>& Commands(Model model);
// The listen-mode categories, added to the receiver in order.
void AddListenModes(CAudioZoneCtlr* receiver, Model model);

// Models whose zone A (and zone B on the SR8002) has a pre-out and a speaker twin.
bool HasTwinZones(Model model);
bool IsSR6004Kind(Model model);  // SR6004 and SR5004
bool IsSR8002Kind(Model model);  // SR8002 and SR7002

}  // namespace marantz
