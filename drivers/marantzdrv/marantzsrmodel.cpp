#include "drivers/marantzdrv/marantzsrmodel.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "drivers/marantzdrv/marantztypes.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/modecategory.h"

namespace marantz {

namespace {

const std::vector<CSRModel> kModels = {
    {10010, "Marantz SR9600", Model::kSR9600, 3, '5', 16},
    {10011, "Marantz SR5500,5600,7500,8500", Model::kSR8500, 2, '5', 16},
    {10034, "Marantz SR8001", Model::kSR8001, 3, '5', 16},
    {10110, "Marantz SR6004", Model::kSR6004, 4, 'F', 41},
    {10111, "Marantz SR5004", Model::kSR5004, 4, 'F', 19},
    {10129, "Marantz SR8002", Model::kSR8002, 5, 'F', 18},
    {10130, "Marantz SR7002", Model::kSR7002, 3, 'F', 18},
    {10138, "Marantz SR5005", Model::kSR5005, 2, 'F', 0},
};

const std::vector<CSourceRow> kSR6004Sources = {
    {"Blu-Ray", 'M'}, {"DVD", '2'}, {"VCR", '3'},    {"DSS", '5'},    {"AUX", '9'}, {"TV", '1'},
    {"CD/CD-R", 'C'}, {"TUNER", 'F'}, {"XM", 'J'}, {"SIRIUS", 'K'}, {"USB", '7'}, {"M-XPort", 'N'},
};
const std::vector<CSourceRow> kSR5004Sources = {
    {"Blu-Ray", 'M'}, {"DVD", '2'},   {"VCR", '3'}, {"DSS", '5'},    {"AUX", '9'},     {"TV", '1'},
    {"CD/CD-R", 'C'}, {"TUNER", 'F'}, {"XM", 'J'},  {"SIRIUS", 'K'}, {"M-XPort", 'N'},
};
const std::vector<CSourceRow> kSR5005Sources = {
    {"Blu-Ray", 'M'}, {"DVD", '2'},    {"VCR", '3'}, {"SAT", '5'},     {"AUX", '9'},  {"TV", '1'},
    {"CD", 'B'},      {"TUNER", 'E'}, {"SIRIUS", 'K'}, {"USB", '7'}, {"M-XPort", 'N'}, {"GAME", 'O'},
};
const std::vector<CSourceRow> kSR8002Sources = {
    {"TV", '1'},   {"DVD", '2'},     {"VCR1", '3'}, {"DSS/VCR2", '5'}, {"AUX1", '9'},
    {"AUX2", 'A'}, {"CD/CD-R", 'C'}, {"TAPE", 'E'}, {"TUNER1", 'F'},   {"XM", 'J'},
};
const std::vector<CSourceRow> kSR8001Sources = {
    {"TV", '1'},   {"DVD", '2'},     {"VCR1", '3'}, {"DSS", '5'},   {"AUX1", '9'},
    {"AUX2", 'A'}, {"CD/CD-R", 'C'}, {"TAPE", 'E'}, {"TUNER", 'F'}, {"XM", 'J'},
};
const std::vector<CSourceRow> kSR9600Sources = {
    {"TV", '1'},   {"DVD", '2'}, {"VCR1", '3'}, {"VCR2", '4'}, {"DSS", '5'},    {"LD", '6'},     {"AUX1", '9'},
    {"AUX2", 'A'}, {"CD", 'C'},  {"CD-R", 'D'}, {"TAPE", 'E'}, {"TUNER1", 'F'}, {"TUNER2", 'J'},
};
const std::vector<CSourceRow> kSR8500Sources = {
    {"TV", '1'},   {"DVD", '2'}, {"VCR1", '3'}, {"DSS", '5'},  {"AUX1", '9'},
    {"AUX2", 'A'}, {"CD", 'C'},  {"CD-R", 'D'}, {"TAPE", 'E'}, {"TUNER", 'F'},
};

const std::vector<CCommandRow> kList1 = {
    {"Audio Mute Off", "AMT:1"},    {"Audio Mute On", "AMT:2"},    {"Night Mode Toggle", "NGT:0"},
    {"Night Mode Off", "NGT:1"},    {"Night Mode On", "NGT:2"},    {"Multi-Channel Off", "71C:1"},
    {"Multi-Channel On", "71C:2"},  {"Menu Off", "MNU:1"},         {"Menu On", "MNU:2"},
    {"Enter", "MNU:3"},             {"Up", "CUR:1"},               {"Down", "CUR:2"},
    {"Left", "CUR:3"},              {"Right", "CUR:4"},            {"Video Mute Off", "VMT:1"},
    {"Video Mute On", "VMT:2"},
};
using CommandRows = std::vector<CCommandRow>;

CommandRows Join(std::initializer_list<CommandRows> parts) {
    CommandRows rows;
    for (const CommandRows& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// The input and speaker commands that start lists 2 and 3, and the lip-sync and trigger ones.
const CommandRows kListStart = {
    {"Input: Auto", "INP:0"},   {"Input: Analog", "INP:1"}, {"Input: Digital", "INP:2"}, {"Input: HDMI", "INP:4"},
    {"Speaker A Off", "SPK:1"}, {"Speaker A On", "SPK:2"},  {"Speaker B Off", "SPK:3"},  {"Speaker B On", "SPK:4"},
    {"Video Mute Off", "VMT:1"}, {"Video Mute On", "VMT:2"},
};
const CommandRows kLipSync = {
    {"Auto Lip Sync Off", "ALS:1"}, {"Auto Lip Sync On", "ALS:2"}, {"Lip Sync Up (10ms)", "LIP:1"},
    {"Lip Sync Down (10ms)", "LIP:2"}, {"DC Trigger 1 Off", "DCT:11"}, {"DC Trigger 1 On", "DCT:12"},
    {"DC Trigger 2 Off", "DCT:21"}, {"DC Trigger 2 On", "DCT:22"},
};
const CommandRows kUsb = {
    {"USB: Cursor Up", "UCU:0"}, {"USB: Cursor Down", "UCU:1"}, {"USB: Cursor Left", "UCU:2"},
    {"USB: Cursor Right", "UCU:3"}, {"USB: Enter", "UMC:0"}, {"USB: Back (Exit)", "UMC:1"},
    {"USB: Top Menu", "UMC:4"}, {"USB: Page Up", "UMC:M"}, {"USB: Page Down", "UMC:N"},
    {"USB: Play", "UPY:1"}, {"USB: Pause", "UPY:2"}, {"USB: Stop", "UPY:3"}, {"USB: Next", "UPY:4"},
    {"USB: Previous", "UPY:5"}, {"USB: Fwd1", "UPY:B"}, {"USB: Fwd2", "UPY:C"}, {"USB: Fwd3", "UPY:D"},
    {"USB: Rev1", "UPY:8"}, {"USB: Rev2", "UPY:9"}, {"USB: Rev3", "UPY:A"}, {"USB: Random", "URM:2"},
    {"USB: Repeat", "URT:x"},
};
const CommandRows kList2 = Join({kListStart, kLipSync});
const CommandRows kList3 = Join({kListStart, {{"Auto Lip Sync Toggle", "ALS:0"}}, kLipSync, kUsb});

struct CModeRow {
    const char* name;
    const char* command;
    std::uint8_t status;
};

using ModeRows = std::vector<CModeRow>;

void AddCategory(CAudioZoneCtlr* receiver, const char* name, const ModeRows& rows) {
    CModeCategory* category = receiver->AddModeCategory(CQMString(name));
    for (const CModeRow& row : rows) category->AddOption(CQMString(row.name), CQMString(row.command), row.status);
}

// The surround modes of the SR6004, SR5004, SR8002 and SR7002.
ModeRows NewerSurroundModes(Model model) {
    const bool sr6004 = IsSR6004Kind(model);
    ModeRows rows = {
        {"Auto", "SUR:00", '0'},           {"Stereo", "SUR:01", '1'},          {"Dolby", "SUR:02", '2'},
        {"PL-II(x) Movie", "SUR:03", '3'}, {"PL-II(x) Music", "SUR:05", '5'},  {"PL-II(x) Game", "SUR:07", '7'},
        {"EX/ES", sr6004 ? "SUR:09" : "SUR:0A", 'A'}, {"Neural", "SUR:0D", 'D'}, {"DTS ES", "SUR:0E", 'E'},
        {"Neo:6 Cinema", "SUR:0F", 'F'},   {"Neo:6 Music", "SUR:0G", 'G'},     {"Multi Ch. Movie", "SUR:0H", 'H'},
        {"CSII Cinema", "SUR:0I", 'I'},    {"CSII Music", "SUR:0J", 'J'},      {"CSII Mono", "SUR:0K", 'K'},
        {"Virtual", "SUR:0L", 'L'},        {"DTS", "SUR:0M", 'M'},             {"DD + PL2x Movie", "SUR:0O", 'O'},
        {"DD + PL2x Music", "SUR:0P", 'P'}, {"Source Direct", "SUR:0T", 'T'},  {"Pure Direct", "SUR:0U", 'U'},
    };
    const ModeRows more = sr6004 ? ModeRows{{"Dolby PL-IIz", "SUR:0Z", 'Z'}, {"Multi Ch. Music", "SUR:0h", 'h'}}
                                 : ModeRows{{"THX: Auto", "THX:0", 0xB0},
                                            {"THX: Off", "THX:1", 0xB1},
                                            {"THX: On", "THX:2", 0xB2},
                                            {"THX: EX", "THX:3", 0xC3},
                                            {"THX: Cinema", "THX:5", 0xE5},
                                            {"THX: Games", "THX:6", 0xE3},
                                            {"THX: Music", "THX:7", 0xE2},
                                            {"THX: Select 2 Cinema", "THX:8", 0xE6},
                                            {"THX: Neo:6 Cinema", "THX:9", 0xC6}};
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

const ModeRows kMDax = {{"M-DAX: Off", "MDA:1", '1'}, {"M-DAX: Low", "MDA:2", '2'}, {"M-DAX: High", "MDA:3", '3'}};
const ModeRows kDynamicVolume = {{"Dyn Vol: Off", "ADV:1", '1'},
                                 {"Dyn Vol: Light", "ADV:2", '2'},
                                 {"Dyn Vol: Medium", "ADV:3", '3'},
                                 {"Dyn Vol: Heavy", "ADV:4", '4'}};
const ModeRows kNightMode = {{"Night: Off", "NGT:1", '1'}, {"Night: On", "NGT:2", '2'}, {"Night: Auto", "NGT:3", '3'}};

const ModeRows kSR5005Surround = {
    {"Auto", "SUR:00", '0'},           {"Stereo", "SUR:01", '1'},         {"Dolby", "SUR:02", '2'},
    {"PL-II(x) Movie", "SUR:03", '3'}, {"PL-II(x) Music", "SUR:05", '5'}, {"PL-II(x) Game", "SUR:07", '7'},
    {"Dolby ProLogic", "SUR:09", '9'}, {"Virtual 6.1", "SUR:0B", 'B'},    {"Neural", "SUR:0D", 'D'},
    {"DTS ES", "SUR:0E", 'E'},         {"Neo:6 Cinema", "SUR:0F", 'F'},   {"Neo:6 Music", "SUR:0G", 'G'},
    {"Multi Ch. Movie", "SUR:0H", 'H'}, {"Virtual", "SUR:0L", 'L'},       {"DTS", "SUR:0M", 'M'},
    {"DD + PL2x Movie", "SUR:0O", 'O'}, {"DD + PL2x Music", "SUR:0P", 'P'}, {"Source Direct", "SUR:0T", 'T'},
    {"Pure Direct", "SUR:0U", 'U'},    {"Dolby PL-IIz", "SUR:0Z", 'Z'},
};

// The older models report no listen mode: their options have no status character.
ModeRows OlderListenModes(Model model) {
    ModeRows rows = {
        {"Auto", "SUR:00", 0},           {"Stereo", "SUR:01", 0},          {"Dolby", "SUR:02", 0},
        {"PL-IIx Movie", "SUR:03", 0},   {"PL-II Movie", "SUR:04", 0},     {"PL-IIx Music", "SUR:05", 0},
        {"PL-II Music", "SUR:06", 0},    {"PL-IIx Game", "SUR:07", 0},     {"PL-II Game", "SUR:08", 0},
        {"EX/ES", "SUR:0A", 0},          {"DTS ES", "SUR:0E", 0},          {"Neo:6 Cinema", "SUR:0F", 0},
        {"Neo:6 Music", "SUR:0G", 0},    {"Multi Ch. Stereo", "SUR:0H", 0}, {"CSII Cinema", "SUR:0I", 0},
        {"CSII Music", "SUR:0J", 0},     {"CSII Mono", "SUR:0K", 0},       {"Virtual", "SUR:0L", 0},
        {"DTS", "SUR:0M", 0},            {"DD + PL2x Movie", "SUR:0O", 0}, {"DD + PL2x Music", "SUR:0P", 0},
        {"Source Direct", "SUR:0T", 0},  {"Pure Direct", "SUR:0U", 0},     {"THX Off", "THX:1", 0},
        {"THX On", "THX:2", 0},
    };
    if (model != Model::kSR8500) {
        const ModeRows thx = {{"THX EX", "THX:3", 0},     {"THX Ultra", "THX:4", 0}, {"THX Cinema", "THX:5", 0},
                              {"THX Games", "THX:6", 0}, {"THX Music", "THX:7", 0}};
        rows.insert(rows.end(), thx.begin(), thx.end());
    }
    if (model == Model::kSR8001) {
        rows.push_back({"THX Select2 Cinema", "THX:8", 0});
        rows.push_back({"DTS NEO6 THX", "THX:9", 0});
    }
    return rows;
}

}  // namespace

bool IsReceiverType(int typeId) {
    return std::any_of(kModels.begin(), kModels.end(), [typeId](const CSRModel& m) { return m.typeId == typeId; });
}

bool IsTunerType(int typeId) {
    for (int tuner : {11009, 11024, 11025, 11060, 11061, 11065})
        if (tuner == typeId) return true;
    return false;
}

const std::vector<CSRModel>& SRModels() { return kModels; }

const CSRModel& SRModelFor(int typeId) {
    for (const CSRModel& model : kModels)
        if (model.typeId == typeId) return model;
    return kModels[1];
}

bool IsSR6004Kind(Model model) { return model == Model::kSR6004 || model == Model::kSR5004; }
bool IsSR8002Kind(Model model) { return model == Model::kSR8002 || model == Model::kSR7002; }
bool HasTwinZones(Model model) { return IsSR6004Kind(model) || IsSR8002Kind(model); }

std::vector<CZoneRow> ExtraZones(const CSRModel& model) {
    switch (model.model) {
        case Model::kSR6004:
        case Model::kSR5004:
            return {{"Zone A (Pre-out)", 1}, {"Zone A (Speaker)", 3}, {"Zone B", 2}};
        case Model::kSR8002:
            return {{"Zone A (Pre-out)", 1}, {"Zone A (Speaker)", 3}, {"Zone B (Pre-out)", 2}, {"Zone B (Speaker)", 5}};
        case Model::kSR7002:
            return {{"Zone A (Pre-out)", 1}, {"Zone A (Speaker)", 3}};
        case Model::kSR5005:
            return {{"Zone A (Pre-out)", 1}};
        default:
            if (model.zones > 2) return {{"Zone A", 1}, {"Zone B", 2}};
            return {{"Zone A", 1}};
    }
}

const std::vector<CSourceRow>& Sources(Model model) {
    switch (model) {
        case Model::kSR6004: return kSR6004Sources;
        case Model::kSR5004: return kSR5004Sources;
        case Model::kSR5005: return kSR5005Sources;
        case Model::kSR8002:
        case Model::kSR7002: return kSR8002Sources;
        case Model::kSR8001: return kSR8001Sources;
        case Model::kSR9600: return kSR9600Sources;
        default: return kSR8500Sources;
    }
}

const std::vector<CCommandRow>& Commands(Model model) {
    if (IsSR6004Kind(model)) return kList3;
    if (IsSR8002Kind(model)) return kList2;
    return kList1;
}

void AddListenModes(CAudioZoneCtlr* receiver, Model model) {
    if (model == Model::kSR5005) {
        AddCategory(receiver, "Surround Modes", kSR5005Surround);
        ModeRows mdax = kMDax;
        mdax.push_back({"M-DAX: Mid", "MDA:4", '4'});
        AddCategory(receiver, "M-DAX", mdax);
        return;
    }
    if (!HasTwinZones(model)) {
        AddCategory(receiver, "Listen Modes", OlderListenModes(model));
        return;
    }
    AddCategory(receiver, "Surround Modes", NewerSurroundModes(model));
    AddCategory(receiver, "M-DAX", kMDax);
    if (IsSR6004Kind(model)) AddCategory(receiver, "Dynamic Volume", kDynamicVolume);
    AddCategory(receiver, "Night Mode", kNightMode);
}

}  // namespace marantz
