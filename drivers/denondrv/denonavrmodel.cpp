/*
 * Holds the driver's knowledge of the receiver models in constant tables, and turns input types
 * and zone indexes into command text and reported names back into input types. An input type is an
 * index into kInputTypes and a receiver command an index into kReceiverCommands, so the order of
 * both tables is part of their meaning. Differences between models are decided by tests on the
 * type id. An unknown model gives null and an unknown input name -1.
 */
#include "drivers/denondrv/denonavrmodel.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace denon {
namespace {

// FindReceiverModel searches this in order and hands out pointers into it, so type ids must be
// unique and the table must stay unchanged. The numbers in the inner braces run from 0 to 37, the
// index range of kInputTypes.
const std::vector<CReceiverModel> kModels = {
    {10007, "Denon 2805,3805", 3, {0, 1, 2, 3, 5, 6, 7, 10, 11, 12, 13}},
    {10016, "Denon AVR-3806", 3, {0, 1, 2, 3, 4, 6, 7, 10, 11, 12, 13}},
    {10017, "Denon AVR-4806", 3, {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13}},
    {10018, "Denon AVR-5805", 3, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13}},
    {10074, "Denon AVR-2808CI", 3, {0, 1, 14, 15, 16, 17, 18, 10, 11, 12, 19, 20}},
    {10080, "Denon AVR-4308CI", 3, {0, 1, 14, 15, 16, 17, 18, 10, 11, 12, 19, 21, 22}},
    {10095, "Denon AVR-3808CI", 3, {0, 1, 14, 15, 16, 17, 18, 10, 11, 12, 19, 22, 20}},
    {10096, "Denon AVR-5308CI", 3, {0, 1, 14, 15, 16, 17, 23, 24, 10, 11, 12, 19, 21, 22}},
    {10098, "Denon AVR-4310CI", 3, {1, 14, 3, 25, 17, 18, 10, 11, 12, 21, 19, 26, 22}},
    {10107, "Denon AVR-4810CI", 3, {1, 14, 3, 25, 17, 18, 10, 11, 12, 21, 19, 26, 22}},
    {10108, "Denon AVR-3310CI", 3, {1, 14, 3, 25, 17, 18, 10, 11, 12, 21, 26, 22}},
    {10109, "Denon AVR-2310CI", 2, {1, 14, 3, 25, 17, 18, 10, 11, 12, 0, 26}},
    {10135, "Denon AVR-2311CI", 2, {27, 1, 3, 25, 18, 28, 10, 29, 30, 12, 21}},
    {10136, "Marantz SR7005,AV7005 (D-Type)", 3, {27, 1, 17, 16, 28, 32, 22, 3, 12, 31, 11, 26, 21, 33}},
    {10137, "Marantz SR6005 (D-Type)", 2, {27, 1, 17, 16, 28, 32, 3, 12, 26, 21, 33, 34}},
    {10139, "Denon AVP-A1HDCI", 4, {12, 1, 14, 15, 16, 17, 23, 24, 10, 22, 11, 0, 21, 19}},
    {10143, "Denon AVR-3311CI", 3, {27, 1, 3, 25, 18, 28, 10, 29, 22, 12, 11, 26, 21}},
    {10144, "Denon AVR-4311CI", 3, {27, 1, 3, 25, 18, 28, 10, 29, 22, 12, 11, 26, 21}},
    {10159, "Denon AVR-3312CI", 3, {27, 1, 3, 25, 18, 28, 35, 10, 29, 12, 11, 21, 22}},
    {10160, "Denon AVR-2312CI", 2, {27, 1, 3, 25, 18, 28, 35, 10, 29, 12, 0, 22}},
    {10161, "Denon AVR-2112CI", 2, {27, 1, 3, 25, 28, 35, 10, 29, 12, 0, 22}},
    {10162, "Denon AVR-1912CI", 2, {27, 1, 3, 25, 28, 35, 10, 29, 12, 0, 22}},
    {10163, "Marantz SR6006 (D-Type)", 3, {27, 1, 17, 16, 28, 36, 37, 22, 3, 12, 11, 21, 33}},
    {10164, "Marantz SR5006 (D-Type)", 2, {27, 1, 17, 16, 28, 36, 22, 12, 0, 33}},
};

// One input under three kinds of name: the one displayed, the one sent to select it, and those by
// which a receiver may report it.
struct CInputType {
    const char* displayName;
    const char* selectName;  // after "SI" or the zone prefix
    std::vector<const char*> reportedNames;
};

// The position is the input type, so a new input belongs at the end. USB/IPOD and the later USB
// entry have no reported names and are never found by name: a reported USB resolves to type 22,
// Net/USB.
const std::array<CInputType, 38> kInputTypes = {{
    {"Internal TUNER", "TUNER", {"TUNER"}},
    {"DVD", "DVD", {"DVD"}},
    {"VDP", "VDP", {"VDP"}},
    {"TV", "TV", {"TV"}},
    {"DBS", "DBS", {"DBS"}},
    {"DBS/SAT", "DBS/SAT", {"DBS/SAT"}},
    {"VCR-1", "VCR-1", {"VCR-1"}},
    {"VCR-2", "VCR-2", {"VCR-2"}},
    {"VCR-3", "VCR-3", {"VCR-3"}},
    {"VCR-4", "VCR-4", {"VCR-4"}},
    {"V.AUX", "V.AUX", {"V.AUX"}},
    {"PHONO", "PHONO", {"PHONO"}},
    {"CD", "CD", {"CD"}},
    {"CDR/TAPE", "CDR/TAPE1", {"CDR/TAPE1"}},
    {"HDP", "HDP", {"HDP"}},
    {"TV/CBL", "TV/CBL", {"TV/CBL"}},
    {"SAT", "SAT", {"SAT"}},
    {"VCR", "VCR", {"VCR"}},
    {"DVR", "DVR", {"DVR"}},
    {"Internal XM", "XM", {"XM"}},
    {"IPOD", "IPOD", {"IPOD"}},
    {"HD Radio", "HDRADIO", {"HDRADIO"}},
    {"Net/USB", "NET/USB",
     {"NET/USB", "USB", "USB DIRECT", "RHAPSODY", "NAPSTER", "PANDORA", "FLICKR", "FAVORITES", "IRADIO", "SERVER"}},
    {"DVR-1", "DVR-1", {"DVR-1"}},
    {"DVR-2", "DVR-2", {"DVR-2"}},
    {"SAT/CBL", "SAT/CBL", {"SAT/CBL"}},
    {"Internal SIRIUS", "SIRIUS", {"SIRIUS"}},
    {"BD", "BD", {"BD"}},
    {"GAME", "GAME", {"GAME"}},
    {"DOCK", "DOCK", {"DOCK"}},
    {"USB/IPOD", "USB/IPOD", {}},
    {"CDR", "CDR", {"CDR"}},
    {"AUX", "AUX", {"AUX"}},
    {"M_XPort", "M-XPORT", {"M-XPORT"}},
    {"USB", "USB", {}},
    {"GAME2", "GAME2", {"GAME2"}},
    {"AUX1", "AUX1", {"AUX1"}},
    {"AUX2", "AUX2", {"AUX2"}},
}};

// These two must follow their entries if kInputTypes is ever reordered: 17 is VCR and 29 is DOCK.
constexpr int kInputVcr = 17;
constexpr int kInputDock = 29;

struct CReceiverCommand {
    const char* name;
    const char* text;
};

// The groups must keep their order, because ReceiverCommandCount offers a model the first 32 or
// all 49 entries: 0 to 23 are ipod, 24 to 31 menu, 32 to 48 iRadio/USB.
const std::array<CReceiverCommand, kLastReceiverCommand + 1> kReceiverCommands = {{
    {"ipod: Cursor Up", "IP90"},
    {"ipod: Cursor Down", "IP91"},
    {"ipod: Cursor Left", "IP92"},
    {"ipod: Cursor Right", "IP93"},
    {"ipod: Enter (Play/Pause)", "IP94"},
    {"ipod: Play/Pause", "IP9A"},
    {"ipod: Stop", "IP9C"},
    {"ipod: Skip +", "IP9D"},
    {"ipod: Skip -", "IP9E"},
    {"ipod: Manual Search +", "IP9F"},
    {"ipod: Manual Search -", "IP9G"},
    {"ipod: Repeat One", "IP9H"},
    {"ipod: Repeat All", "IP9I"},
    {"ipod: Repeat Off", "IP9J"},
    {"ipod: Shuffle Songs", "IP9K"},
    {"ipod: Shuffle Album", "IP9L"},
    {"ipod: Shuffle Off", "IP9M"},
    {"ipod: MENU", "IP9N"},
    {"ipod: Switch Browse Mode", "IP9P"},
    {"ipod: Switch Remote Mode", "IP9Q"},
    {"ipod: Shuffle On", "IP9V"},
    {"ipod: Toggle Browse/Remote Mode", "IP9W"},
    {"ipod: Page Up", "IP9X"},
    {"ipod: Page Down", "IP9Y"},
    {"menu: GUI Menu ON", "MNMEN ON"},
    {"menu: GUI Menu OFF", "MNMEN OFF"},
    {"menu: Cursor Up", "MNCUP"},
    {"menu: Cursor Down", "MNCDN"},
    {"menu: Cursor Left", "MNCLT"},
    {"menu: Cursor Right", "MNCRT"},
    {"menu: Enter", "MNENT"},
    {"menu: Return", "MNRTN"},
    {"iRadio/USB: Cursor Up", "NS90"},
    {"iRadio/USB: Cursor Down", "NS91"},
    {"iRadio/USB: Cursor Left", "NS92"},
    {"iRadio/USB: Cursor Right", "NS93"},
    {"iRadio/USB: Enter", "NS94"},
    {"iRadio/USB: Page Up", "NS9X"},
    {"iRadio/USB: Page Down", "NS9Y"},
    {"iRadio/USB: Play", "NS9A"},
    {"iRadio/USB: Pause", "NS9B"},
    {"iRadio/USB: Stop", "NS9C"},
    {"iRadio/USB: Skip +", "NS9D"},
    {"iRadio/USB: Skip -", "NS9E"},
    {"iRadio/USB: Repeat One", "NS9H"},
    {"iRadio/USB: Repeat All", "NS9I"},
    {"iRadio/USB: Repeat Off", "NS9J"},
    {"iRadio/USB: Random On", "NS9K"},
    {"iRadio/USB: Random Off", "NS9M"},
}};

bool IsOneOf(int typeId, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), typeId) != ids.end();
}

const CInputType* InputType(int inputType) {
    return inputType >= 0 && inputType < static_cast<int>(kInputTypes.size())
               ? &kInputTypes[static_cast<std::size_t>(inputType)]
               : nullptr;
}

// On the 2011 and 2012 receivers the dock input is reported as "IPOD".
bool ReportsIpodAsDock(int typeId) { return IsSeries11(typeId) || IsSeries12(typeId); }

// The input type must be a valid index, as it is in InputTypeOfName's loop, since the entry is
// used without a test.
bool IsReportedName(int typeId, int inputType, const std::string& name) {
    // Without this early answer, IPOD on these models would match type 20 first and never reach
    // the dock, type 29.
    if (name == "IPOD" && ReportsIpodAsDock(typeId)) return inputType == kInputDock;
    const CInputType* input = InputType(inputType);
    return std::find(input->reportedNames.begin(), input->reportedNames.end(), name) != input->reportedNames.end();
}

}  // namespace

const CReceiverModel* FindReceiverModel(int typeId) {
    for (const CReceiverModel& model : kModels)
        if (model.typeId == typeId) return &model;
    return nullptr;
}

// The groups from here to IsOlderModel do not overlap, and each model of kModels is in exactly
// one; IsMarantzD only joins two of them. A new model put in none of them has IPOD resolved to
// type 20.
bool IsSeries08(int typeId) { return IsOneOf(typeId, {10074, 10080, 10095, 10096, 10139}); }
bool IsSeries10(int typeId) { return IsOneOf(typeId, {10098, 10107, 10108, 10109}); }
bool IsSeries11(int typeId) { return IsOneOf(typeId, {10135, 10143, 10144}); }
bool IsSeries12(int typeId) { return IsOneOf(typeId, {10159, 10160, 10161, 10162}); }
bool IsMarantzD05(int typeId) { return IsOneOf(typeId, {10136, 10137}); }
bool IsMarantzD06(int typeId) { return IsOneOf(typeId, {10163, 10164}); }
bool IsMarantzD(int typeId) { return IsMarantzD05(typeId) || IsMarantzD06(typeId); }
bool IsOlderModel(int typeId) { return IsOneOf(typeId, {10007, 10016, 10017, 10018}); }

std::string InputDisplayName(int typeId, int inputType) {
    // Only the displayed name changes: type 17 is still selected as VCR, with SIVCR for zone 0.
    if (inputType == kInputVcr && IsSeries08(typeId)) return "VCR/IPOD";
    const CInputType* input = InputType(inputType);
    return input ? input->displayName : "Error";
}

std::string InputSelectCommand(int typeId, int inputType, int zoneIndex) {
    const CInputType* input = InputType(inputType);
    if (!input) return std::string();
    // Type 1 gives SIDVD for zone 0 and Z2DVD for zone 1. The zone index must be 0 to 3, as
    // ZonePrefix returns an empty string beyond that.
    return (zoneIndex == 0 ? std::string("SI") : ZonePrefix(typeId, zoneIndex)) + input->selectName;
}

int InputTypeOfName(int typeId, const std::string& name) {
    for (int type = 0; type < static_cast<int>(kInputTypes.size()); ++type) {
        if (IsReportedName(typeId, type, name)) return type;
    }
    return -1;
}

std::string ZonePrefix(int typeId, int zoneIndex) {
    switch (zoneIndex) {
        case 1: return "Z2";
        // Type 10007 addresses zone index 2 as Z1, so DVD is selected there with Z1DVD.
        case 2: return typeId == 10007 ? "Z1" : "Z3";
        case 3: return "Z4";
        default: return std::string();
    }
}

std::string ZonePowerCommand(int typeId, int zoneIndex, bool on) {
    // ZonePrefix is empty for zone 0, so ZM is supplied here. An index above 3 stays empty and
    // yields no command, while zone 1 gives Z2ON or Z2OFF.
    const std::string prefix = zoneIndex == 0 ? std::string("ZM") : ZonePrefix(typeId, zoneIndex);
    return prefix.empty() ? prefix : prefix + (on ? "ON" : "OFF");
}

int ReceiverCommandCount(int typeId) {
    // A count of 32 ends after menu: Return, which leaves out the iRadio/USB group; a type in
    // neither list gets 0.
    if (IsOneOf(typeId, {10074, 10109})) return 32;
    if (IsOneOf(typeId, {10080, 10095, 10096, 10098, 10107, 10108, 10135, 10159, 10160, 10161, 10163, 10164}))
        return 49;
    return 0;
}

std::string ReceiverCommandName(int index) {
    // A bad index gives a visible text here but an empty string in ReceiverCommandText, so a
    // caller can tell that there is nothing to send.
    if (index < 0 || index > kLastReceiverCommand) return "ERROR";
    return kReceiverCommands[static_cast<std::size_t>(index)].name;
}

std::string ReceiverCommandText(int index) {
    if (index < 0 || index > kLastReceiverCommand) return std::string();
    return kReceiverCommands[static_cast<std::size_t>(index)].text;
}

}  // namespace denon
