/*
 * Builds the listen-mode menu of a receiver type and finds the menu entry that a report from the
 * receiver stands for. AddListenModes picks a builder by model group, and the builder adds its
 * categories one after another. ListenModeCategoryOfLine turns a report line into a category
 * position, and MatchListenMode searches that category's options for the line. The two halves are
 * tied by the order of the AddCategory calls and by the command texts, so a change to one must be
 * carried over to the other.
 */
#include "drivers/denondrv/denonlistenmodes.h"

#include <initializer_list>
#include <map>
#include <vector>

#include "drivers/denondrv/denonavrmodel.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/modecategory.h"

namespace denon {
namespace {

struct COption {
    const char* label;
    const char* command;
};
using COptions = std::vector<COption>;

// AddSurroundCategory looks labels up with at(), so a command used in a surround list but absent
// here throws std::out_of_range. The keys also differ from each other within their first six
// characters, which is what lets MatchListenMode pick an option by those six alone.
const std::map<std::string, const char*> kSurroundLabels = {
    {"MSMOVIE", "surround: Movie"},
    {"MSMUSIC", "surround: Music"},
    {"MSGAME", "surround: Game"},
    {"MSDIRECT", "surround: Direct"},
    {"MSPURE DIRECT", "surround: Pure Direct"},
    {"MSSTEREO", "surround: Stereo"},
    {"MSDOLBY DIGITAL", "surround: Dolby Digital"},
    {"MSDTS SURROUND", "surround: DTS NEO:6"},
    {"MSNEURAL", "surround: Neural"},
    {"MSWIDE SCREEN", "surround: Wide Screen"},
    {"MSMCH STEREO", "surround: Multi Ch. Stereo"},
    {"MS7CH STEREO", "surround: 5/7 Ch. Stereo"},
    {"MSHOME THX CINEMA", "surround: THX Cinema"},
    {"MSSUPER STADIUM", "surround: Super Stadium"},
    {"MSROCK ARENA", "surround: Rock Arena"},
    {"MSJAZZ CLUB", "surround: Jazz Club"},
    {"MSCLASSIC CONCERT", "surround: Classic Concert"},
    {"MSMONO MOVIE", "surround: Mono Movie"},
    {"MSMATRIX", "surround: Matrix"},
    {"MSVIDEO GAME", "surround: Video Game"},
    {"MSVIRTUAL", "surround: Virtual"},
};

const COptions kOlderModes = {
    {"Direct", "MSDIRECT"},
    {"Pure Direct", "MSPURE DIRECT"},
    {"Stereo", "MSSTEREO"},
    {"Multi Ch. In", "MSMULTI CH IN"},
    {"Multi Ch. Direct", "MSMULTI CH DIRECT"},
    {"Multi Ch. Pure D", "MSMULTI CH PURE D"},
    {"Dolby Pro Logic", "MSDOLBY PRO LOGIC"},
    {"Dolby PL2", "MSDOLBY PL2"},
    {"Dolby PL2x", "MSDOLBY PL2X"},
    {"Dolby Digital", "MSDOLBY DIGITAL"},
    {"Dolby D EX", "MSDOLBY D EX"},
    {"DTS NEO:6", "MSDTS NEO:6"},
    {"DTS Surround", "MSDTS SURROUND"},
    {"DTS ES Discrete 6.1", "MSDTS ES DSCRT6.1"},
    {"DTS ES Matrix 6.1", "MSDTS ES MTRX6.1"},
    {"Wide Screen", "MSWIDE SCREEN"},
    {"5 Ch. Stereo", "MS5CH STEREO"},
    {"7 Ch. Stereo", "MS7CH STEREO"},
    {"9 Ch. Stereo", "MS9CH STEREO"},
    {"Super Stadium", "MSSUPER STADIUM"},
    {"Rock Arena", "MSROCK ARENA"},
    {"Jazz Club", "MSJAZZ CLUB"},
    {"Classic Concert", "MSCLASSIC CONCERT"},
    {"Mono Movie", "MSMONO MOVIE"},
    {"Matrix", "MSMATRIX"},
    {"Video Game", "MSVIDEO GAME"},
    {"Virtual", "MSVIRTUAL"},
    {"Dolby H/P", "MSDOLBY H/P"},
    {"DTS + Dolby H/P", "MSDTS+DOLBY H/P"},
    {"Home THX Cinema", "MSHOME THX CINEMA"},
    {"THX 5.1", "MSTHX5.1"},
    {"THX U2 Cinema", "MSTHX U2 CINEMA"},
    {"THX Music Mode", "MSTHX MUSIC MODE"},
    {"THX Games Mode", "MSTHX GAMES MODE"},
    {"THX 6.1", "MSTHX6.1"},
    {"THX Surround EX", "MSTHX SURROUND EX"},
    {"User 1", "MSUSER 1"},
    {"User 2", "MSUSER 2"},
    {"User 3", "MSUSER 3"},
};

// Order matters: AddMarantzModes takes the first three entries by position, so a new mode placed
// among them would change that menu.
const COptions kProLogicModes = {
    {"mode: Music", "PSMODE:MUSIC"},
    {"mode: Cinema", "PSMODE:CINEMA"},
    {"mode: Game", "PSMODE:GAME"},
    {"mode: Pro Logic", "PSMODE:PRO LOGIC"},
};

const COptions kDynamicVolumeSettings = {
    {"Dynamic Volume: Night", "PSDYNSET NGT"},
    {"Dynamic Volume: Evening", "PSDYNSET EVE"},
    {"Dynamic Volume: Day", "PSDYNSET DAY"},
};

const COptions kDynamicVolumeLevels = {
    {"Dynamic Volume: Night", "PSDYNVOL NGT"},
    {"Dynamic Volume: Evening", "PSDYNVOL EVE"},
    {"Dynamic Volume: Day", "PSDYNVOL DAY"},
};

bool Is(int typeId, std::initializer_list<int> ids) {
    for (int id : ids)
        if (id == typeId) return true;
    return false;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void AddCategory(CAudioZoneCtlr* controller, const char* name, const COptions& options) {
    CModeCategory* category = controller->AddModeCategory(name);
    for (const COption& option : options) category->AddOption(option.label, CQMString(option.command));
}

// A "Surround Mode" category of surround commands, each under its label.
void AddSurroundCategory(CAudioZoneCtlr* controller, const std::vector<const char*>& commands) {
    COptions options;
    for (const char* command : commands) options.push_back({kSurroundLabels.at(command), command});
    AddCategory(controller, "Surround Mode", options);
}

// Lists the surround commands in menu order. Types 10108 and 10109 get 5 common commands, MS7CH
// STEREO and 6 more, 12 in all. The other types get 16; for 10139 that still holds because MSHOME
// THX CINEMA comes in and MSVIRTUAL stays out.
std::vector<const char*> Series0810Surround(int typeId) {
    const bool plain = Is(typeId, {10108, 10109});
    std::vector<const char*> modes = {"MSDIRECT", "MSPURE DIRECT", "MSSTEREO", "MSDOLBY DIGITAL", "MSDTS SURROUND"};
    if (!plain) modes.insert(modes.end(), {"MSNEURAL", "MSWIDE SCREEN"});
    modes.push_back(typeId == 10107 ? "MSMCH STEREO" : "MS7CH STEREO");
    if (typeId == 10139) modes.push_back("MSHOME THX CINEMA");
    if (plain) {
        modes.insert(modes.end(), {"MSROCK ARENA", "MSJAZZ CLUB", "MSMONO MOVIE", "MSMATRIX", "MSVIDEO GAME", "MSVIRTUAL"});
    } else {
        modes.insert(modes.end(), {"MSSUPER STADIUM", "MSROCK ARENA", "MSJAZZ CLUB", "MSCLASSIC CONCERT", "MSMONO MOVIE",
                                   "MSMATRIX", "MSVIDEO GAME"});
        if (typeId != 10139) modes.push_back("MSVIRTUAL");
    }
    return modes;
}

// The category positions made here are 0 surround, 1 Pro Logic, 2 surround back, then 3 Night Mode
// for series 08, or 3 Dynamic Volume and 4 its setting for the rest.
void AddSeries0810Modes(CAudioZoneCtlr* controller, int typeId) {
    AddSurroundCategory(controller, Series0810Surround(typeId));
    AddCategory(controller, "Pro Logic, DTS Mode", kProLogicModes);
    COptions back = {{"surround back: Matrix On", "PSSB:MTRX ON"}};
    if (IsSeries08(typeId)) back.push_back({"surround back: Non Matrix", "PSSB:NON MTRX"});
    for (const COption& option : COptions{{"surround back: PL2x Cinema", "PSSB:PL2xCINEMA"},
                                          {"surround back: PL2x Music", "PSSB:PL2xMUSIC"},
                                          {"surround back: Off", "PSSB:OFF"}})
        back.push_back(option);
    if (typeId == 10139) {
        for (const COption& option : COptions{{"surround back: 7.1 + THX", "PSSB:7.1+THX"},
                                              {"surround back: Ultra2 Cinema", "PSSB:ULTRA2 C"},
                                              {"surround back: Surr Ex", "PSSB:SURR EX"},
                                              {"surround back: Music", "PSSB:MUSIC"},
                                              {"surround back: Game", "PSSB:GAME"}})
            back.push_back(option);
    }
    AddCategory(controller, "Surround Back Mode", back);
    if (IsSeries08(typeId)) {
        // These two types spell the night commands with an underscore, the others with a blank.
        // Night reports are compared whole, so "PSNIGHT_LOW" would not match "PSNIGHT LOW".
        if (Is(typeId, {10074, 10080})) {
            AddCategory(controller, "Night Mode",
                        {{"Night Off", "PSNIGHT_OFF"}, {"Night Low", "PSNIGHT_LOW"}, {"Night Mid", "PSNIGHT_MID"},
                         {"Night Hi", "PSNIGHT_HI"}});
        } else {
            AddCategory(controller, "Night Mode",
                        {{"Night Off", "PSNIGHT OFF"}, {"Night Low", "PSNIGHT LOW"}, {"Night Mid", "PSNIGHT MID"},
                         {"Night Hi", "PSNIGHT HI"}});
        }
    } else {
        AddCategory(controller, "Dynamic Volume",
                    {{"Dynamic Volume On", "PSDYNVOL ON"}, {"Dynamic Volume Off", "PSDYNVOL OFF"}});
        AddCategory(controller, "Dynamic Volume Setting", kDynamicVolumeSettings);
    }
    if (typeId == 10139) {
        AddCategory(controller, "Dynamic Equalizer",
                    {{"Dynamic Equalizer On", "PSDYN ON"},
                     {"Dynamic Volume On", "PSDYN VOL"},
                     {"Dynamic EQ & Volume Off", "PSDYN OFF"}});
        AddCategory(controller, "Dynamic Volume Setting", kDynamicVolumeSettings);
    }
}

// Positions are 0 surround, 1 Pro Logic, 2 surround back and 3 dynamic volume. Series 12 begins
// with Movie, Music and Game, so MSDIRECT is option 3 there and option 0 in series 11.
void AddSeries1112Modes(CAudioZoneCtlr* controller, int typeId) {
    std::vector<const char*> modes;
    if (IsSeries12(typeId)) modes = {"MSMOVIE", "MSMUSIC", "MSGAME"};
    modes.insert(modes.end(),
                 {"MSDIRECT", "MSPURE DIRECT", "MSSTEREO", "MSDOLBY DIGITAL", "MSDTS SURROUND", "MSMCH STEREO"});
    if (typeId == 10144) modes.insert(modes.end(), {"MSWIDE SCREEN", "MSSUPER STADIUM", "MSCLASSIC CONCERT"});
    modes.insert(modes.end(), {"MSROCK ARENA", "MSJAZZ CLUB", "MSMONO MOVIE", "MSMATRIX", "MSVIDEO GAME", "MSVIRTUAL"});
    AddSurroundCategory(controller, modes);
    AddCategory(controller, "Pro Logic, DTS Mode", kProLogicModes);
    AddCategory(controller, "Surround Back Mode",
                {{"surround back: On", "PSSB:ON"}, {"surround back: Off", "PSSB:OFF"}});
    AddCategory(controller, "Dynamic Volume Setting", kDynamicVolumeLevels);
}

// The D05 types get three categories, with Pro Logic at 1 and dynamic volume at 2. The others have
// no Pro Logic category, so dynamic volume moves up to 1; ListenModeCategoryOfLine repeats this
// difference.
void AddMarantzModes(CAudioZoneCtlr* controller, int typeId) {
    const bool d05 = IsMarantzD05(typeId);
    std::vector<const char*> modes = {"MSDIRECT", "MSPURE DIRECT", "MSSTEREO", "MSDOLBY DIGITAL", "MSDTS SURROUND"};
    if (d05) modes.push_back("MSNEURAL");
    modes.insert(modes.end(), {"MSMCH STEREO", "MSROCK ARENA", "MSJAZZ CLUB", "MSMONO MOVIE"});
    if (d05) modes.push_back("MSMATRIX");
    modes.insert(modes.end(), {"MSVIDEO GAME", "MSVIRTUAL"});
    AddSurroundCategory(controller, modes);
    if (d05) {
        AddCategory(controller, "Pro Logic, DTS Mode",
                    COptions(kProLogicModes.begin(), kProLogicModes.begin() + 3));
    }
    // A copy is taken because Off is appended below and the shared table is const.
    COptions dynamic = d05 ? kDynamicVolumeLevels
                           : COptions{{"Dynamic Volume: Heavy", "PSDYNVOL HVY"},
                                      {"Dynamic Volume: Medium", "PSDYNVOL MED"},
                                      {"Dynamic Volume: Light", "PSDYNVOL LIT"}};
    dynamic.push_back({"Dynamic Volume: Off", "PSDYNVOL OFF"});
    AddCategory(controller, "Dynamic Volume Setting", dynamic);
}

// The sub-mode a surround report ends with: "...C" cinema, "...IC", "...M" music, "...G" game.
int SubModeOf(const std::string& line) {
    if (line.empty()) return -1;
    switch (line.back()) {
        // The letter before the C decides: a line ending in "MUSIC" gives 3, one ending in " C"
        // gives 1. The size test keeps a one-character line from being read before its start.
        case 'C': return line.size() >= 2 && line[line.size() - 2] == 'I' ? 3 : 1;
        case 'M': return 0;
        case 'G': return 2;
        default: return -1;
    }
}

}  // namespace

// The first group that fits decides, and a type in none of them gets no categories.
void AddListenModes(CAudioZoneCtlr* controller, int typeId) {
    if (IsOlderModel(typeId)) AddCategory(controller, "Listening Mode", kOlderModes);
    else if (IsSeries08(typeId) || IsSeries10(typeId)) AddSeries0810Modes(controller, typeId);
    else if (IsSeries11(typeId) || IsSeries12(typeId)) AddSeries1112Modes(controller, typeId);
    else if (IsMarantzD(typeId)) AddMarantzModes(controller, typeId);
}

// The numbers returned are positions in the order of the AddCategory calls in the builders, so
// adding or moving a category there means renumbering here.
int ListenModeCategoryOfLine(int typeId, const std::string& line) {
    // Older models have a single category, so each of their lines belongs to it, whatever its
    // prefix.
    if (IsOlderModel(typeId) || StartsWith(line, "MS")) return 0;
    if (!StartsWith(line, "PS")) return -1;
    const std::string setting = line.substr(2);
    const bool series = IsSeries08(typeId) || IsSeries10(typeId) || IsSeries11(typeId) || IsSeries12(typeId);
    if (StartsWith(setting, "MO")) return 1;
    if (StartsWith(setting, "SB")) return series ? 2 : -1;
    if (StartsWith(setting, "NI")) return IsSeries08(typeId) ? 3 : -1;
    // One prefix, three positions: 3 behind surround back, 2 behind Pro Logic on D05, and 1 right
    // behind surround on D06.
    if (StartsWith(setting, "DYNV")) {
        if (IsSeries10(typeId) || IsSeries11(typeId) || IsSeries12(typeId)) return 3;
        if (IsMarantzD05(typeId)) return 2;
        if (IsMarantzD06(typeId)) return 1;
        return -1;
    }
    if (StartsWith(setting, "DYNS")) return IsSeries10(typeId) ? 4 : -1;
    return -1;
}

// Tries the options in order and stops at the first hit. The match is overwritten for each option
// tried, so after false it still holds the last option's number and must not be used.
bool MatchListenMode(CModeCategory* category, int categoryIndex, int typeId, const std::string& line,
                     CListenModeMatch* match) {
    // Loose matching is for surround reports of newer models, which may name a variant that has no
    // entry of its own. The other categories need the whole line to be equal.
    const bool loose = categoryIndex == 0 && !IsOlderModel(typeId);
    for (int i = 0; i < category->NOptions(); ++i) {
        CQMString data = category->OptionData(i);
        const std::string command(static_cast<const char*>(data));
        *match = CListenModeMatch{i, -1, false};
        if (command == line) return true;
        if (!loose) continue;
        // "MSDOLBY PL2X C" and the command "MSDOLBY DIGITAL" share "MSDOLB", so the Dolby Digital
        // option is taken, with sub-mode 1 from the final C.
        if (command.compare(0, 6, line, 0, 6) == 0) {
            *match = CListenModeMatch{i, SubModeOf(line), true};
            return true;
        }
        // These THX reports begin differently from the command, so two beginnings are tied to this
        // option by hand. The sub-mode was reset to -1 above, so 0 or more means one of them
        // fitted.
        if (StartsWith(command, "MSHOME THX C")) {
            if (StartsWith(line, "MSPL2X C+T")) match->subMode = 1;
            else if (StartsWith(line, "MSTHX G")) match->subMode = 2;
            if (match->subMode >= 0) return true;
        }
        // The option labelled "5/7 Ch. Stereo" also stands for the five-channel report.
        if (StartsWith(command, "MS7CH ") && StartsWith(line, "MS5CH ")) return true;
    }
    return false;
}

}  // namespace denon
