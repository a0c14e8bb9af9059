/*
 * Turns audio-zone operations and numbered commands into MZC frames and puts them on one paced
 * queue. Zones and sources are addressed by their zero-based index, and the model table fixes how
 * many of each exist. Tuner and keypad functions share one command index space: SystemCommand maps
 * system codes onto it and ExecuteCommand encodes each index as a frame. Volume and tone changes
 * replace stale queued frames, while keys, mutes and source changes are queued one after another.
 * The hold timers, preset digits and tone values are changed under the queue's lock.
 */
#include "drivers/speakercraftdrv/speakercraftmzc.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/speakercraftdrv/speakercraftmzctuner.h"
#include "drivers/speakercraftdrv/speakercraftzone.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr const char* kSource = "speakercraft";
constexpr int kZoneCommandLine = 384;
// Only indexes 0 to 61 are offered by NCommands and named by CommandName. Indexes 62 to 70 still
// work in ExecuteCommand and are reached through SystemCommand.
constexpr int kNCommands = 62;
// From this index on a command needs one of the first two sources, because the frame addresses a
// tuner by source index.
constexpr int kFirstTunerCommand = 52;
constexpr int kLastCommand = 70;

// zones counts the whole stack and zonesPerUnit a single chassis, so type 10044 with 16 zones at 8
// each spans two units.
struct Model {
    int type;
    int zones;
    int inputs;
    int zonesPerUnit;
};
constexpr Model kModels[] = {
    {10041, 8, 8, 8},  {10044, 16, 8, 8}, {10045, 24, 8, 8}, {10046, 32, 8, 8}, {10047, 6, 6, 6},
    {10048, 12, 6, 6}, {10049, 18, 6, 6}, {10050, 24, 6, 6}, {10057, 4, 6, 4},  {10058, 8, 6, 4},
};

const Model* ModelOf(int type) {
    for (const Model& model : kModels)
        if (model.type == type) return &model;
    return nullptr;
}

// The format must hold exactly one int conversion. Results longer than 63 characters are cut off.
std::string Text(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The position in this table is the command index that ExecuteCommand decodes by range, so an
// entry inserted or moved here shifts the meaning of those after it. The key numbers in the names
// have gaps (9 and 14 to 16 are absent), which is why index and key number drift apart.
constexpr const char* kKeyNames[] = {
    "Execute Keypad Key 1",         "Execute Keypad Key 2",          "Execute Keypad Key 3",
    "Execute Keypad Key 4",         "Execute Keypad Key 5",          "Execute Keypad Key 6",
    "Execute Keypad Key 7",         "Execute Keypad Key 8",          "Execute Keypad Key 10, Mute",
    "Execute Keypad Key 11, Vol Up", "Execute Keypad Key 12, Pwr",   "Execute Keypad Key 13, Vol Dn",
    "Execute Keypad Key 17, (1)",   "Execute Keypad Key 18, (2)",    "Execute Keypad Key 19, (3)",
    "Execute Keypad Key 20, (4)",   "Execute Keypad Key 21, (5)",    "Execute Keypad Key 22, (6)",
    "Execute Keypad Key 23, (7)",   "Execute Keypad Key 24, (8)",    "Execute Keypad Key 25, (9)",
    "Execute Keypad Key 26, TRK",   "Execute Keypad Key 27, (0)",    "Execute Keypad Key 28, DSC",
    "Execute Keypad Key 29, RDM",   "Execute Keypad Key 30, GRP",    "Execute Keypad Key 31, PREV",
    "Execute Keypad Key 32, NEXT",  "Execute Keypad Key 33, Guide",  "Execute Keypad Key 34, Menu",
    "Execute Keypad Key 35, Up",    "Execute Keypad Key 36, Left",   "Execute Keypad Key 37, Sel",
    "Execute Keypad Key 38, Right", "Execute Keypad Key 39, Down",   "Execute Keypad Key 40, Esc",
    "Execute Keypad Key 41, Info",  "Execute Keypad Key 42, Rewind", "Execute Keypad Key 43, FForward",
    "Execute Keypad Key 44, Pause", "Execute Keypad Key 45, Play",   "Execute Keypad Key 46, Stop",
    "Party Control ON",             "Party Control OFF",             "Select Audio Page input",
    "Deselect Audio Page",          "Select Video Page input",       "Deselect Video Page",
    "Contact Closure 1 Open",       "Contact Closure 1 Energized",   "Contact Closure 2 Open",
    "Contact Closure 2 Energized",  "Tuner Preset 1",                "Tuner Preset 2",
    "Tuner Preset 3",               "Tuner Preset 4",                "Tuner Preset 5",
    "Tuner Preset 6",               "Tuner Preset 7",                "Tuner Preset 8",
    "Tuner Preset 9",               "Tuner Preset 10",               "FM/AM toggle",
    "Next Preset",                  "Previous Preset",               "Seek Up",
    "Seek Down",                    "Tune Up",                       "Tune Down",
    "FM",                           "AM",
};
// Ties the table's length to the highest index, so that the bound check before the trace in
// ExecuteCommand cannot read past the end.
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == kLastCommand + 1);

// The tuner subcommands of 0x63 frames, for the command indexes from 62.
constexpr std::uint8_t kTunerCodes[] = {3, 4, 5, 6, 7, 11, 12};

}  // namespace

bool CSpeakerCraftMZC::IsMZCType(int type) { return ModelOf(type) != nullptr; }

// The zones and sources are created here from the model, so their indexes are settled before any
// saved data is read. The queue is handed the device interface base, which is already constructed
// when the members are initialised.
CSpeakerCraftMZC::CSpeakerCraftMZC(CSystemComponentDef* def)
    : CAudioZoneCtlr(def),
      CDeviceInterface(2048, 30000, def->TypeName()),
      m_nZonesPerUnit(8),
      m_queue(*static_cast<CDeviceInterface*>(this), "Command timed out") {
    SetDefaultSerial(0, 57600, 0, 0, 8, 1);
    const Model* model = ModelOf(def->TypeID());
    // A type that is not in the table falls back to 8 zones, 8 inputs and 8 zones per unit.
    const int zones = model ? model->zones : 8;
    const int inputs = model ? model->inputs : 8;
    if (model) m_nZonesPerUnit = model->zonesPerUnit;
    for (int i = 0; i < zones; ++i) AddZone(new CSpeakerCraftZone(this));
    for (int i = 0; i < inputs; ++i) {
        auto* source = new CAudioSource;
        // Only eight-input models have their first two inputs labelled as tuners: the names run
        // "Tuner 1", "Tuner 2", "IN 3" and so on to "IN 8".
        const bool tuner = inputs == 8 && i < 2;
        source->SetInputName(CQMString(Text(tuner ? "Tuner %d" : "IN %d", i + 1).c_str()));
        // The input ID is zero-based while the label counts from 1.
        source->SetInputID(i);
        AddSource(source);
    }
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 4;
    // The holds start with the driver's own commands, not with the process.
    m_sourceTimer.SetElapsed(kSourceHoldMs + 1);
    m_volumeTimer.SetElapsed(kVolumeHoldMs + 1);
    m_toneTimer.SetElapsed(kToneHoldMs + 1);
    m_digitTimer.SetElapsed(kDigitMs + 1);
}

CSpeakerCraftMZC::~CSpeakerCraftMZC() { m_queue.Clear(); }

// The message carries the current value, then the number of choices, then a label and a value for
// each. The count has to match the pairs that follow.
int CSpeakerCraftMZC::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(m_nRSA);
    msg->PutInt(2);
    msg->PutString(CQMString("RSA Not Present"));
    msg->PutInt(kRSANotPresent);
    msg->PutString(CQMString("RSA Installed"));
    msg->PutInt(kRSAInstalled);
    return 1;
}

void CSpeakerCraftMZC::SetConfigDropList(int value) {
    m_nRSA = value;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

// The fields are read in the order WriteData puts them: client data, base class data, then the RSA
// setting.
int CSpeakerCraftMZC::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CAudioZoneCtlr::ReadData(file, version)) return 0;
    // Data older than this version has no RSA field. Reading stops here successfully and m_nRSA
    // keeps its present value, which is "not present" in a new object.
    if (version < kRSAVersion) return 1;
    std::int32_t rsa = 0;
    if (!file->ReadInt(rsa)) return 0;
    m_nRSA = rsa;
    return 1;
}

int CSpeakerCraftMZC::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) && file->WriteInt(m_nRSA) ? 1
                                                                                                                 : 0;
}

// Gives zones and sources fresh IDs and default names before the base class installs. The logical
// ID is the zero-based index, so "Zone 1" has logical ID 0.
void CSpeakerCraftMZC::Install() {
    for (int i = 0; i < NZones(); ++i) {
        CAudioZone* zone = Zone(i);
        zone->SetName(CQMString(Text("Zone %d", i + 1).c_str()));
        zone->SetID(CIDServer::NewID());
        zone->SetLogicalID(i);
    }
    // This must follow the loop above, because the tab layout is given the first zone's new ID.
    if (CAudioZone* first = Zone(0)) CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(first->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
    CAudioZoneCtlr::Install();
}

void CSpeakerCraftMZC::RegisterEventServer() {
    for (const int command : {1573, 1568, 1575, 1576, 1577, 1578, 1480, 1481, 1579, 1580})
        CEventServer::CheckCommand(CAudioZoneCtlr::ID(), command, 10, 1);
    CAudioZoneCtlr::RegisterEventServer();
}

CQMString CSpeakerCraftMZC::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

void CSpeakerCraftMZC::Queue(const MZCFrame& frame) {
    // A frame of zero length is dropped silently, so callers get no sign that it was not queued.
    if (frame.length > 0) m_queue.Add(std::make_unique<MZCFrame>(frame));
}

// A newer frame of a zone makes its queued frame of the same kind pointless; a mute and a volume
// are both 0x57 frames of the zone, bass and treble both 0xA4 frames, and neither removes the
// other.
void CSpeakerCraftMZC::Supersede(const MZCFrame& frame) {
    // Leaves early so that an unusable frame does not push out a good one already waiting.
    if (frame.length == 0) return;
    m_queue.Replace([&](const MZCFrame& queued) { return frame.Supersedes(queued); }, std::make_unique<MZCFrame>(frame));
}

// Maps 0 to 100 percent onto 0 to 62 steps; the cast truncates. 50 percent gives 31.6, so 31
// steps, and 100 percent gives 62.6, so 62.
int CSpeakerCraftMZC::VolumeSteps(int percent) { return static_cast<int>(percent * 0.62 + 0.6); }

int CSpeakerCraftMZC::Attenuation(int percent) {
    const int steps = VolumeSteps(percent);
    // Above 18 steps each step is worth one unit of attenuation, below that two, so quiet settings
    // fall off faster. The two branches meet without a jump: 19 steps give 43 and 18 give 44. 100
    // percent yields 0 and 0 percent yields 80.
    return steps > 18 ? 62 - steps : 80 - 2 * steps;
}

int CSpeakerCraftMZC::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int z = ZoneIndex(zone);
    const int s = SourceIndex(source);
    // A zone or source without an index in this controller is refused before anything is queued.
    if (z < 0 || s < 0) return 0;
    CDeviceInterface::Trace("\nSetActiveSource zone %d source idx %d", z, s);
    const auto zoneByte = static_cast<std::uint8_t>(z);
    const auto sourceByte = static_cast<std::uint8_t>(s);
    Queue({0xA3, zoneByte, sourceByte});
    // The same frame is queued a second time on purpose through Queue; Supersede could drop the
    // first copy.
    Queue({0xA3, zoneByte, sourceByte});
    // The zone and its timer change together under the queue's lock, so another holder of that
    // lock sees a matching pair.
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_nLastSourceZone = z;
    m_sourceTimer.Restart();
    return 1;
}

int CSpeakerCraftMZC::SetZoneVolume(CAudioZone* zone, int volume) {
    const int z = ZoneIndex(zone);
    if (z < 0) return 0;
    CDeviceInterface::Trace("SetZoneVolume zone %d volume %d", z, volume);
    // The frame carries attenuation, not loudness: volume 50 is sent as 31 and a larger byte means
    // quieter. While a slider is dragged, only the latest waiting volume of the zone needs to go
    // out.
    Supersede(MZCFrame::Make({0x57, 0, 0, 5, static_cast<std::uint8_t>(Attenuation(volume)), static_cast<std::uint8_t>(z)}));
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_volumeTimer.Restart();
    return 1;
}

int CSpeakerCraftMZC::SetMute(CAudioZone* zone, int mute) {
    const int z = ZoneIndex(zone);
    if (z < 0) return 0;
    const int volume = zone->GetUIVolume();
    CDeviceInterface::Trace(mute ? "SetMute ON, zone %d  vol %d" : "SetMute Off, zone %d  vol %d", z, volume);
    // Subcode 4 mutes and 3 unmutes. Both carry the attenuation for the volume currently shown,
    // and the frame does not restart the volume hold.
    Queue({0x57, 0, 0, static_cast<std::uint8_t>(mute ? 4 : 3), static_cast<std::uint8_t>(Attenuation(volume)),
           static_cast<std::uint8_t>(z)});
    return 1;
}

// which is 0 for bass and 1 for treble; other values are refused.
int CSpeakerCraftMZC::AdjustSound(CAudioZone* zone, int which, int value) {
    const int z = ZoneIndex(zone);
    if (z < 0 || (which != 0 && which != 1)) return 0;
    // Integer division turns 0 to 100 percent into -6 to +6: 0 gives 2 / 8 - 6 = -6, 50 gives 52 /
    // 8 - 6 = 0, and 100 gives 102 / 8 - 6 = 6.
    const int v = (value + 2) / 8 - 6;
    CDeviceInterface::Trace(which == 0 ? "\nAdjust Bass %d pct (dB:%d)" : "\nAdjust Treble %d pct (dB:%d)", value, v);
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // The stored value is twice the one sent, so code that reads these arrays must work in the
    // doubled scale. The bound protects the fixed arrays of kMaxZones entries.
    if (z < kMaxZones) (which == 0 ? m_bass : m_treble)[static_cast<std::size_t>(z)] = 2 * v;
    Supersede(MZCFrame::Make({0xA4, static_cast<std::uint8_t>(z), static_cast<std::uint8_t>(which),
                              static_cast<std::uint8_t>(static_cast<std::int8_t>(v))}));
    m_toneTimer.Restart();
    return 1;
}

// The return value depends on the command: zone on passes back a nonzero SetDefaultSource result,
// and zone off may return a source index.
int CSpeakerCraftMZC::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, kZoneCommandLine);
        return 0;
    }
    const int z = ZoneIndex(zone);
    if (z < 0) return 0;
    const auto zoneByte = static_cast<std::uint8_t>(z);
    switch (command) {
        case kCmdZoneOn:
            // The plain on frame is sent only when choosing a default source returned zero.
            if (const int result = zone->SetDefaultSource()) return result;
            Queue({0xA0, zoneByte});
            return 0;
        case kCmdZoneOff:
            Queue({0xA1, zoneByte});
            if (zone->ActiveSourceID() >= 0) {
                // Remembers which source was playing, and does so only if the zone had one, so an
                // earlier saved index survives switching off a zone without a source.
                zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
                return zone->m_nSavedSourceIndex;
            }
            return 1;
        default: return 1;
    }
}

// Digits are collected across calls until code 1462 enters them as a tuner preset. The other codes
// map straight to a command index, and an unknown code returns 0.
int CSpeakerCraftMZC::SystemCommand(CAudioZone* zone, int code) {
    if (code >= 1450 && code <= 1459) {
        const int digit = code - 1450;
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        // A digit starts a new number after more than 3000 ms or when the result would pass 10. So
        // 1 then 0 gives 10, but 1 then 2 would give 12 and leaves just 2.
        if (m_digitTimer.Elapsed() > kDigitMs || m_nPresetNumber * 10 + digit > 10) m_nPresetNumber = digit;
        else m_nPresetNumber = m_nPresetNumber * 10 + digit;
        m_digitTimer.Restart();
        return 1;
    }
    int index = -1;
    switch (code) {
        case 1462: {
            int number = 0;
            {
                // The number is taken and cleared in one locked step, and the lock is released
                // before ExecuteCommand runs. Entering again without new digits finds 0 and does
                // nothing.
                CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
                number = m_nPresetNumber;
                m_nPresetNumber = 0;
            }
            // Preset 1 becomes index 52 and preset 10 index 61.
            if (number >= 1 && number <= 10) index = number + 51;
            break;
        }
        case 1480: index = 65; break;
        case 1481: index = 66; break;
        case 1568: index = 62; break;
        case 1575: index = 70; break;
        case 1576: index = 69; break;
        case 1577: index = 67; break;
        case 1578: index = 68; break;
        case 1579: index = 63; break;
        case 1580: index = 64; break;
        default: break;
    }
    return index < 0 ? 0 : ExecuteCommand(zone, index);
}

int CSpeakerCraftMZC::NCommands() { return kNCommands; }

CQMString CSpeakerCraftMZC::CommandName(int index) {
    return CQMString(index >= 0 && index < kNCommands ? kKeyNames[index] : "ERROR");
}

// Returns 0 when the zone, its active source or the index does not fit, and 1 otherwise. The frame
// goes to the zone's active source, so a zone without one takes no commands, not even a contact
// closure.
int CSpeakerCraftMZC::ExecuteCommand(CAudioZone* zone, int index) {
    CDeviceInterface::Trace("\nExecuteCommand: %s", index >= 0 && index <= kLastCommand ? kKeyNames[index] : "ERROR");
    const int z = ZoneIndex(zone);
    // The index check comes first, so the zone is dereferenced only once it has been found in this
    // controller.
    if (z < 0 || zone->ActiveSourceID() < 0) return 0;
    const int s = SourceIndex(SourceByID(zone->ActiveSourceID()));
    if (s < 0 || index < 0) return 0;
    if (index >= kFirstTunerCommand && s > 1) return 0;
    if (index > kLastCommand) return 1;
    const auto zb = static_cast<std::uint8_t>(z);
    const auto sb = static_cast<std::uint8_t>(s);
    // Contact closures belong to a chassis, not a zone: with 8 zones per unit, zone index 9 lies
    // on unit 1.
    const auto unit = static_cast<std::uint8_t>(z / m_nZonesPerUnit);
    // Keys are queued as pressed: a second key must not take the place of the first.
    if (index < 8) Queue({0x52, zb, 0, sb, static_cast<std::uint8_t>(index)});
    else if (index < 12) Queue({0x52, zb, 0, sb, static_cast<std::uint8_t>(index + 1)});
    else if (index < 42) Queue({0x52, zb, 0, sb, static_cast<std::uint8_t>(index + 4)});
    else if (index < 44) Queue({0xA2, static_cast<std::uint8_t>(index == 42 ? 1 : 0), zb});
    else if (index < 46) Queue({0x56, 0, 0, 0, static_cast<std::uint8_t>(index == 44 ? 0xFE : 0xFF), zb});
    else if (index < 48) Queue({0x49, 0, 0, 0, static_cast<std::uint8_t>(index == 46 ? 0xFE : 0xFF), zb});
    else if (index < 52) {
        // Indexes 48 to 51 split into closure and state: 50 is closure 1 open (1, 0) and 51 is
        // closure 1 energized (1, 1), counting closures from 0.
        const int closure = (index - 48) / 2;
        Queue({0x4C, 0, unit, static_cast<std::uint8_t>(closure), static_cast<std::uint8_t>((index - 48) % 2)});
    } else if (index < 62) {
        // Presets are sent zero-based, so index 52, "Tuner Preset 1", carries 0.
        Queue({0x62, sb, zb, static_cast<std::uint8_t>(index - 52)});
    } else if (index < 69) {
        Queue({0x63, sb, kTunerCodes[index - 62]});
    } else {
        // FM and AM have no frame of their own here. They send the toggle, subcommand 3, only if
        // the tuner is not already on the wanted band, since a toggle sent regardless would switch
        // away from it.
        CSpeakerCraftMZCTuner* tuner = TunerNumbered(s, false);
        if (tuner && (index == 69 ? !tuner->IsBandFM() : !tuner->IsBandAM())) Queue({0x63, sb, 3});
    }
    return 1;
}

CQMString CSpeakerCraftMZC::GlobalCommandName(int index) {
    return CQMString(index == 0 ? "All Zones Off" : "ERROR");
}

// The controller takes the second round of offs only after a pause; the pause rides on the last
// frame of each round, so the caller's thread is not held.
int CSpeakerCraftMZC::ExecuteGlobalCommand(int index) {
    CDeviceInterface::Trace("\nExecuteGlobalCommand: %s", index == 0 ? "All Zones Off" : "ERROR");
    if (index != 0) return 0;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<MZCFrame>> offs;
        for (int z = 0; z < NZones(); ++z)
            if (Zone(z)->IsOn()) offs.push_back(std::make_unique<MZCFrame>(MZCFrame::Make({0xA1, static_cast<std::uint8_t>(z)})));
        // With no zone on there is nothing to send, and back() below needs at least one frame.
        if (offs.empty()) break;
        offs.back()->m_nGap = kAllOffPauseMs;
        for (auto& off : offs) m_queue.Add(std::move(off));
    }
    return 1;
}
