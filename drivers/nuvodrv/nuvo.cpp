#include "drivers/nuvodrv/nuvo.h"

#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr const char* kSource = "nuvo";
constexpr int kZoneCommandLine = 607;
constexpr int kCmdZoneOffAlso = 5036;
constexpr int kZoneEvent = 1335;

struct Model {
    int type;
    int zones;
    int baud;
};
constexpr Model kModels[] = {
    {CNuvo::kEssentia, 6, 9600}, {CNuvo::kConcerto, 8, 9600}, {CNuvo::kGC8, 8, 57600},
    {CNuvo::kGC16, 16, 57600},   {CNuvo::kE6G6, 6, 57600},    {CNuvo::kE6G12, 12, 57600},
};

const Model& ModelOf(int type) {
    for (const Model& model : kModels)
        if (model.type == type) return model;
    return kModels[0];
}

// The keypad IR keys of the Concerto's commands, in command order.
struct KeypadCommand {
    const char* name;
    const char* text;
};
constexpr KeypadCommand kCommands[] = {
    {"Execute KeypadIR Key 0", "ZERO1"},         {"Execute KeypadIR Key 1", "ONE1"},
    {"Execute KeypadIR Key 2", "TWO1"},          {"Execute KeypadIR Key 3", "THREE1"},
    {"Execute KeypadIR Key 4", "FOUR1"},         {"Execute KeypadIR Key 5", "FIVE1"},
    {"Execute KeypadIR Key 6", "SIX1"},          {"Execute KeypadIR Key 7", "SEVEN1"},
    {"Execute KeypadIR Key 8", "EIGHT1"},        {"Execute KeypadIR Key 9", "NINE1"},
    {"Execute KeypadIR Key +10", "+TEN1"},       {"Execute KeypadIR HotKey 0", "HZERO1"},
    {"Execute KeypadIR HotKey 1", "HONE1"},      {"Execute KeypadIR HotKey 2", "HTWO1"},
    {"Execute KeypadIR HotKey 3", "HTHREE1"},    {"Execute KeypadIR HotKey 4", "HFOUR1"},
    {"Execute KeypadIR HotKey 5", "HFIVE1"},     {"Execute KeypadIR HotKey 6", "HSIX1"},
    {"Execute KeypadIR HotKey 7", "HSEVEN1"},    {"Execute KeypadIR HotKey 8", "HEIGHT1"},
    {"Execute KeypadIR HotKey 9", "HNINE1"},     {"Execute KeypadIR Play", "PLAY1"},
    {"Execute KeypadIR Stop", "STOP1"},          {"Execute KeypadIR Pause", "PAUSE1"},
    {"Execute KeypadIR Forward", "FWD1"},        {"Execute KeypadIR Rewind", "RWD1"},
    {"Execute KeypadIR FastForward", "FFWD1"},   {"Execute KeypadIR FastRewind", "FRWD1"},
    {"Execute KeypadIR Enter", "ENTER1"},        {"Execute KeypadIR Continue", "CONT1"},
    {"Execute KeypadIR Shuffle", "SHUF1"},       {"Execute KeypadIR Group", "GRP1"},
    {"Execute KeypadIR Disc", "DISC1"},          {"Do Not Disturb ON", "DND1"},
    {"Do Not Disturb OFF", "DND0"},
};
constexpr int kNCommands = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

const char* SystemCommandText(int code) {
    static constexpr const char* kDigits[] = {"ZERO1", "ONE1", "TWO1", "THREE1", "FOUR1",
                                              "FIVE1", "SIX1", "SEVEN1", "EIGHT1", "NINE1"};
    static constexpr const char* kHotDigits[] = {"HZERO1", "HONE1", "HTWO1",   "HTHREE1", "HFOUR1",
                                                 "HFIVE1", "HSIX1", "HSEVEN1", "HEIGHT1", "HNINE1"};
    if (code >= 1450 && code <= 1459) return kDigits[code - 1450];
    if (code >= 1540 && code <= 1549) return kHotDigits[code - 1540];
    switch (code) {
        case 1350: return "FWD1";
        case 1351:
        case 1481: return "FRWD1";
        case 1352: return "STOP1";
        case 1353: return "PAUSE1";
        case 1354: return "PLAY1";
        case 1355: return "RWD1";
        case 1356:
        case 1480: return "FFWD1";
        case 1462: return "ENTER1";
        case 1490: return "DISC1";
        case 1491: return "+TEN1";
        case 1537: return "CONT1";
        case 1538: return "SHUF1";
        case 1539: return "GRP1";
        case 1555: return "ON";
        case 1556: return "OFF";
        default: return nullptr;
    }
}

// A text shown on a keypad travels inside a quoted device field: quotes and control bytes would
// end the field and start a command of their own, so they go, and the length is capped.
std::string ShownText(const CQMString& text) {
    std::string shown;
    for (const char c : NarrowText(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"') continue;
        if (shown.size() == CNuvo::kMaxShownText) break;
        shown += c;
    }
    return shown;
}

}  // namespace

bool CNuvo::IsNuvoType(int type) {
    for (const Model& model : kModels)
        if (model.type == type) return true;
    return false;
}

CNuvo::CNuvo(CSystemComponentDef* def)
    : CAudioZoneCtlr(def),
      CDeviceInterface(512, 10000, def->TypeName()),
      m_nType(def->TypeID()),
      m_bGC(m_nType != kEssentia && m_nType != kConcerto),
      m_queue(*static_cast<CDeviceInterface*>(this), "Command timed out") {
    const Model& model = ModelOf(m_nType);
    SetDefaultSerial(0, model.baud, 0, 0, 8, 1);
    for (int i = 0; i < model.zones; ++i) AddZone(new CAudioZone(this));
    for (int i = 0; i < kInputs; ++i) {
        auto* source = new CAudioSource;
        source->SetInputName(NuvoCommand::Text("IN %d", i + 1).c_str());
        source->SetInputID(i + 1);
        AddSource(source);
    }
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 4;
    m_nBaseSettings[3] = 0;
    // The holds start with the driver's own commands, not with the process.
    m_sourceTimer.SetElapsed(kSourceHoldMs + 1);
    m_volumeTimer.SetElapsed(kVolumeHoldMs + 1);
    m_toneTimer.SetElapsed(kToneHoldMs + 1);
    m_menuTimer.SetElapsed(kMenuBusyMs + 1);
}

CNuvo::~CNuvo() { m_queue.Clear(); }

int CNuvo::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CAudioZoneCtlr::ReadData(file, version)) return 0;
    for (int i = 0; i < NZones(); ++i) CEventServer::CheckCommand(Zone(i)->ID(), kZoneEvent, 10, 1);
    return 1;
}

int CNuvo::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CNuvo::Install() {
    for (int i = 0; i < NZones(); ++i) {
        CAudioZone* zone = Zone(i);
        zone->SetID(CIDServer::NewID());
        zone->SetLogicalID(i + 1);
        zone->SetName(CQMString(NuvoCommand::Text("Zone %d", i + 1).c_str()));
    }
    if (CAudioZone* first = Zone(0)) CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(first->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
    CAudioZoneCtlr::Install();
}

void CNuvo::ClientActivatedZone(CAudioZone* zone) {
    const int index = ZoneIndex(zone);
    CDeviceInterface::Trace("\nClientActivatedZone %d", index + 1);
    if (index >= 0) QueryZoneStatus(index);
}

CQMString CNuvo::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

void CNuvo::Queue(std::unique_ptr<NuvoCommand> command) {
    if (command && !command->bytes.empty()) m_queue.Add(std::move(command));
}

void CNuvo::QueueZone(const CAudioZone* zone, const std::string& text, NuvoCommand::Form form) {
    Queue(NuvoCommand::Zone(zone->LogicalID(), text, form));
}

void CNuvo::QueueRaw(const std::string& text) { Queue(NuvoCommand::Raw(text)); }

void CNuvo::Supersede(std::unique_ptr<NuvoCommand> command, int key, NuvoCommand::Kind kind) {
    if (command->bytes.empty()) return;
    command->key = key;
    command->kind = kind;
    m_queue.Replace([&](const NuvoCommand& queued) { return queued.key == key && queued.kind == kind; },
                    std::move(command));
}

int CNuvo::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (zoneIndex < 0 || sourceIndex < 0) return 0;
    CDeviceInterface::Trace("\nSetActiveSource zone %d source idx %d", zoneIndex + 1, sourceIndex);
    const int input = source->InputID();
    if (input < 1 || input > kInputs) return 1;
    m_nLastSourceID = source->ID();
    m_nLastSourceZoneID = zone->ID();
    m_sourceTimer.Restart();
    if (!zone->IsOn()) {
        auto on = NuvoCommand::Zone(zone->LogicalID(), "ON");
        on->m_nGap = kPowerOnPauseMs;
        Queue(std::move(on));
    }
    QueueZone(zone, NuvoCommand::Text("SRC%d", input));
    return 1;
}

int CNuvo::SetMute(CAudioZone* zone, int mute) {
    if (!OwnsZone(zone)) return 0;
    if (!m_bGC) return CAudioZoneCtlr::SetMute(zone, mute);
    CDeviceInterface::Trace("SetMute %d, zone %d", mute, ZoneIndex(zone) + 1);
    QueueZone(zone, mute ? "MUTEON" : "MUTEOFF");
    return 1;
}

int CNuvo::SetZoneVolume(CAudioZone* zone, int volume) {
    if (!OwnsZone(zone)) return 0;
    CDeviceInterface::Trace("\nSetZoneVolume zone %d volume %d", ZoneIndex(zone) + 1, volume);
    int level;
    if (m_bGC) {
        level = std::min(static_cast<int>(80 - volume * 0.8), 79);
        zone->m_nLastDeviceVolume = level;
    } else {
        const int v = (volume * 78 + 50) / 100 - 78;
        level = -v;
        zone->m_nLastDeviceVolume = v;
    }
    Supersede(NuvoCommand::Zone(zone->LogicalID(), NuvoCommand::Text("VOL%02d", level)), zone->LogicalID(),
              NuvoCommand::kVolume);
    m_volumeTimer.Restart();
    return 1;
}

int CNuvo::AdjustSound(CAudioZone* zone, int which, int value) {
    if (!OwnsZone(zone) || (which != 0 && which != 1)) return 0;
    const int dB = m_bGC ? ((value * 18 + 50) / 100) * 2 - 18 : ((value * 12 + 8) / 100) * 2 - 12;
    const char* name = which == 0 ? "BASS" : "TREB";
    CDeviceInterface::Trace(which == 0 ? "\nAdjust Bass %d (db:%d)" : "\nAdjust Treble %d (db:%d)", value, dB);
    const std::string text = NuvoCommand::Text(dB < 0 ? "%s%03d" : "%s+%02d", name, dB);
    Supersede(NuvoCommand::Zone(zone->LogicalID(), text, m_bGC ? NuvoCommand::kConfig : NuvoCommand::kPlain),
              zone->LogicalID(), which == 0 ? NuvoCommand::kBass : NuvoCommand::kTreble);
    m_toneTimer.Restart();
    return 1;
}

int CNuvo::ShowTextKeypad(CAudioZone* zone, const CQMString& text, int, int, int type) {
    if (!m_bGC || !OwnsZone(zone)) return 0;
    const std::string shown = ShownText(text);
    if (type == 0) {
        QueueZone(zone, NuvoCommand::Text("MSG\"%s\",0,2", shown.c_str()));
        return 1;
    }
    const int source = ActiveLocalZoneSourceIndex(zone, 1);
    if (source < 0) return 0;
    QueueRaw(NuvoCommand::Text("*S%dDISPLINE%d\"%s\"", source + 1, type == 2 ? 3 : 4, shown.c_str()));
    return 1;
}

int CNuvo::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, kZoneCommandLine);
        return 0;
    }
    if (!OwnsZone(zone)) return 0;
    switch (command) {
        case kCmdMuteToggle: return SetMute(zone, zone->MuteState() ? 0 : 1);
        case kCmdZoneOffAlso:
        case kCmdZoneOff:
            QueueZone(zone, "OFF");
            if (zone->ActiveSourceID() > -1) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
            return 1;
        case kCmdZoneOn:
            if (!zone->SetDefaultSource()) QueueZone(zone, "ON");
            return 1;
        default: return 0;
    }
}

int CNuvo::SystemCommand(CAudioZone* zone, int code) {
    if (!OwnsZone(zone) || zone->LogicalID() < 1) return 0;
    const char* text = SystemCommandText(code);
    if (!text) return 0;
    QueueZone(zone, text);
    return 1;
}

int CNuvo::NCommands() { return m_nType == kConcerto ? kNCommands : 0; }

CQMString CNuvo::CommandName(int index) {
    return CQMString(index >= 0 && index < kNCommands ? kCommands[index].name : "ERROR");
}

int CNuvo::ExecuteCommand(CAudioZone* zone, int index) {
    if (index < 0 || index >= kNCommands) return 0;
    CDeviceInterface::Trace("\nExecuteCommand: %s", kCommands[index].name);
    if (!OwnsZone(zone) || zone->LogicalID() < 1) return 0;
    QueueZone(zone, kCommands[index].text);
    return 1;
}
