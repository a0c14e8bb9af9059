#pragma once
#include <string>
#include <vector>

// What differs between the receiver types that speak the Denon text protocol: their zones and
// inputs, the generations ("series") whose protocol details differ, the input types with the
// commands that select them and the names the receiver reports them by, the zone prefixes and
// the receiver commands offered to the controller.
namespace denon {

// The receiver's "---", its lowest volume, in commands and reports.
inline constexpr int kLowestVolume = 99;

struct CReceiverModel {
    int typeId;
    const char* name;
    int zones;
    std::vector<int> inputs;  // input types, in the order the sources are created
};

// The receiver type, or null for a type that is not a receiver of this plug-in.
const CReceiverModel* FindReceiverModel(int typeId);

bool IsSeries08(int typeId);
bool IsSeries10(int typeId);
bool IsSeries11(int typeId);
bool IsSeries12(int typeId);
bool IsMarantzD05(int typeId);
bool IsMarantzD06(int typeId);
bool IsMarantzD(int typeId);
// The four oldest types, which belong to no series.
bool IsOlderModel(int typeId);

// The display name of an input type ("Error" for a type that does not exist).
std::string InputDisplayName(int typeId, int inputType);
// The command that selects the input in a zone: "SIDVD" in the main zone, "Z2DVD" in zone 2.
std::string InputSelectCommand(int typeId, int inputType, int zoneIndex);
// The input type the receiver means by a reported source name, or -1.
int InputTypeOfName(int typeId, const std::string& name);

// The prefix of zone 2 to 4 commands and reports ("Z2", "Z3" or "Z1" on the oldest, "Z4"); empty
// for the main zone and for zones the protocol does not have.
std::string ZonePrefix(int typeId, int zoneIndex);
// The command that powers a zone on or off ("ZMON", "Z2OFF"); empty when the zone has none.
std::string ZonePowerCommand(int typeId, int zoneIndex, bool on);

// The receiver commands the controller can run (menu and player navigation).
int ReceiverCommandCount(int typeId);
// The highest index ExecuteCommand sends, whatever the type offers.
inline constexpr int kLastReceiverCommand = 48;
std::string ReceiverCommandName(int index);
std::string ReceiverCommandText(int index);

}  // namespace denon
