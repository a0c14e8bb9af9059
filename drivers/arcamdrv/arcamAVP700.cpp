/*
 * Drives a two-zone surround processor with short character commands, most of them a group, a zone
 * digit and a value, handed to a link that sends them. Zone requests, listen modes and status
 * queries all pass through QueueCommand, which sets the key and the reply timeout. Volume commands
 * carry their zone index as key so that a newer one can displace an older one. The internal tuner
 * is a separate component tied to one input; LinkTuner sets up pointers in both directions, and
 * these must be undone before this object goes away.
 */
#include "drivers/arcamdrv/arcamAVP700.h"

#include <algorithm>
#include <string>

#include "drivers/arcamdrv/arcamAVP700Tuner.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr const char* kSource = "arcamAVP700";

struct CInput {
    const char* name;
    char id;
};
// The id is the character sent to select the input, except for TUNER, whose id is replaced by a
// band code when the command is built. The row order gives the source index.
constexpr CInput kInputTable[CArcamAVP700::kInputs] = {
    {"DVD", '0'}, {"SAT", '1'}, {"AV", '2'}, {"AUX", '3'}, {"VCR", '4'},
    {"TAPE", ':'}, {"CD", '5'}, {"TUNER", CArcamAVP700::kTunerInput}, {"DVD-A", '8'},
};

struct CListenMode {
    const char* name;
    const char* code;
};
// Each code is a complete command: it is stored as the option's data and sent unchanged when the
// mode is chosen.
constexpr CListenMode kListenModes[] = {
    {"Direct Mode On", "311"},
    {"Direct Mode Off", "310"},
    {"Mono", "41."},
    {"Stereo", "41/"},
    {"Pro Logic II Movie", "410"},
    {"Pro Logic II Music", "411"},
    {"Pro Logic IIx Movie (2-ch.)", "413"},
    {"Pro Logic IIx Music (2-ch.)", "414"},
    {"Dolby Pro Logic Emulation", "416"},
    {"NEO:6 Cinema", "417"},
    {"NEO:6 Music", "418"},
    {"Mono Down-mix", "51."},
    {"Stereo Down-mix", "51/"},
    {"Multi-channel mode", "510"},
    {"Dolby EX mode", "511"},
    {"Pro Logic IIx Movie (multi-ch.)", "512"},
    {"Pro Logic IIx Music (multi-ch.)", "513"},
    {"Music", "611"},
    {"Party", "612"},
    {"Club", "613"},
    {"Hall", "614"},
    {"Sports", "615"},
    {"Church", "616"},
    {"Effects Off", "610"},
};

// Source selection waits long for its answer: the processor switches its inputs first.
constexpr std::uint32_t kZone1SourceTimeoutMs = 4000;
constexpr std::uint32_t kZone2SourceTimeoutMs = 3000;
constexpr int kZone2MaxVolume = 83;
constexpr int kReadyEvent = 1334;

// The zone digit of zone index 0 or 1; 0 for any other.
char ZoneDigit(int zoneIndex) { return zoneIndex == 0 || zoneIndex == 1 ? static_cast<char>('1' + zoneIndex) : 0; }

}  // namespace

CArcamAVP700::CArcamAVP700(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CDeviceInterface(256, 1000, def->TypeName()),
      m_link(*this, {kSource, 613, 620, 'A', "\nsend Arcam MSG:  ", 12}) {
    for (int i = 0; i < 2; ++i) AddZone(new CAudioZone(this));
    for (const CInput& input : kInputTable) {
        auto* source = new CAudioSource;
        source->SetInputName(input.name);
        source->SetInputID(input.id);
        AddSource(source);
    }
    CModeCategory* modes = AddModeCategory("Listen Modes");
    // Name and code are stored together, so ExecuteListenMode can fetch both by the option's
    // number.
    for (const CListenMode& mode : kListenModes) modes->AddOption(mode.name, CQMString(mode.code));
    m_nBaseSettings[0] = 0;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 2;
    SetDefaultSerial(0, 38400, 0, 0, 8, 1);
}

CArcamAVP700::~CArcamAVP700() {
    // LinkTuner gave the tuner a pointer to this object; it is cleared here so that the tuner does
    // not keep one to a destroyed controller.
    if (m_pTuner) m_pTuner->SetController(nullptr);
}

int CArcamAVP700::ReadData(CQMFile* file, int version) {
    if (!CAudioZoneCtlr::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    // This needs zone 0's id, so it waits until both reads have succeeded.
    CEventServer::CheckCommand(Zone(0)->ID(), kReadyEvent, 10, 1);
    return 1;
}

int CArcamAVP700::WriteData(CQMFile* file, int version) {
    return CAudioZoneCtlr::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CArcamAVP700::Install() {
    const char* names[] = {"Main Zone", "Zone 2"};
    for (int i = 0; i < 2; ++i) {
        Zone(i)->SetID(CIDServer::NewID());
        Zone(i)->SetName(names[i]);
        Zone(i)->SetLogicalID(ZoneDigit(i));
    }
    // Zone 0 must have its new id by now, as the layout entry is made with it.
    CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(Zone(0)->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) {
        CQMString name(CQMSTRING_CHAR);
        name.Format("IN %d", i + 1);
        Source(i)->SetID(CIDServer::NewID());
        Source(i)->SetConfigName(name);
    }
    LinkTuner();
    CAudioZoneCtlr::Install();
}

void CArcamAVP700::UnInstall() {
    if (m_pTuner) m_pTuner->SetController(nullptr);
    CAudioZoneCtlr::UnInstall();
}

// Links again at start, from the components the sources name by then; LinkTuner begins from
// nothing, so running it after Install does no harm.
void CArcamAVP700::OnComponentInit() { LinkTuner(); }

void CArcamAVP700::OnComponentIdle() {
    // One status question per zone, asked once: the flag is cleared as soon as both are queued.
    if (m_bStatusQuery) {
        QueueCommand("*19");
        QueueCommand("*29");
        m_bStatusQuery = 0;
    }
    // Once a tuner input has been selected the tuner is asked for its status at intervals, timed
    // from the last question queued.
    if (m_bTunerPoll && m_tunerPollTimer.Elapsed() > kTunerPollMs) {
        QueueCommand("@~9");
        m_tunerPollTimer.Restart();
    }
    CAudioZoneCtlr::OnComponentIdle();
}

void CArcamAVP700::ClientActivatedZone(CAudioZone* zone) {
    Trace("ClientActivatedZone zone %d", ZoneIndex(zone));
    QueryZoneStatus(zone);
}

CQMString CArcamAVP700::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

int CArcamAVP700::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (zoneIndex < 0 || sourceIndex < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", zoneIndex, sourceIndex);
    char code = static_cast<char>(source->InputID());
    // The tuner input has two codes, '6' for FM and '7' otherwise, so the band must be known.
    // Without a linked tuner the selection is refused.
    if (code == kTunerInput) {
        if (!m_pTuner) return 0;
        code = m_pTuner->IsBandFM() ? '6' : '7';
    }
    const char digit = ZoneDigit(zoneIndex);
    if (!digit) return 1;
    // Selecting CD, whose id is '5', in the main zone sends "115". The main zone gets 4 s for its
    // answer and the second 3 s.
    QueueCommand(std::string{'1', digit, code}, -1, zoneIndex == 0 ? kZone1SourceTimeoutMs : kZone2SourceTimeoutMs);
    if (code == '6' || code == '7') {
        // The timer is set as if kTunerPollDelayMs had already passed, so the first tuner question
        // waits only for what is left of kTunerPollMs.
        m_tunerPollTimer.SetElapsed(kTunerPollDelayMs);
        m_bTunerPoll = 1;
    }
    return 1;
}

// The value goes as one character, "0" plus the percent; zone 2 goes no higher than 83.
int CArcamAVP700::SetZoneVolume(CAudioZone* zone, int percent) {
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0) return 0;
    Trace("SetZoneVolume zone %d volume %d", zoneIndex, percent);
    const char digit = ZoneDigit(zoneIndex);
    if (!digit) return 1;
    const int value = std::clamp(percent, 0, zoneIndex == 0 ? 100 : kZone2MaxVolume);
    // Removes the zone's volumes still in the queue, so dragging a slider does not leave a trail
    // of old values to send. Commands with the default key of -1 stay.
    m_link.RemoveByKey(zoneIndex);
    // In the main zone 50 percent is '0' + 50 = 98, the letter b, so "01b" goes out. From 80
    // percent on the sum passes 127, so the character must be carried as a raw byte and not as
    // plain ASCII text.
    QueueCommand(std::string{'0', digit, static_cast<char>('0' + value)}, zoneIndex);
    return 1;
}

int CArcamAVP700::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 418);
        return 0;
    }
    const char digit = ZoneDigit(ZoneIndex(zone));
    if (command == kCmdZoneOff) {
        if (digit) QueueCommand(std::string{'*', digit, '0'});
        // The source is remembered only if the zone has one; an id below 0 means there is nothing
        // to save.
        if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
        return 1;
    }
    if (command == kCmdZoneOn) {
        // The default source is tried first. Only when SetDefaultSource returns 0 is the plain
        // power-on sent, "*11" for the main zone.
        if (zone->SetDefaultSource() || !digit) return 1;
        QueueCommand(std::string{'*', digit, '1'});
        return 1;
    }
    return 0;
}

int CArcamAVP700::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    // The base class can refuse the request, and then nothing is sent.
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    CModeCategory* modes = ModeCategory(category);
    if (!modes) return 0;
    CQMString name = modes->OptionName(option);
    Trace("\nset listen mode: %s", static_cast<const char*>(name));
    CQMString code = modes->OptionData(option);
    // The code goes out as stored, so the zone passed in does not change what is sent.
    QueueCommand(static_cast<const char*>(code));
    return 1;
}

void CArcamAVP700::QueueCommand(std::string_view chars, int key, std::uint32_t replyTimeoutMs) {
    auto command = std::make_unique<CArcamAVP700Command>(chars);
    command->key = key;
    // A timeout of 0 means none was given, and the command keeps the one it was created with.
    if (replyTimeoutMs) command->replyTimeoutMs = replyTimeoutMs;
    m_link.Queue(std::move(command));
}

CAudioSource* CArcamAVP700::SourceByInputID(int code, int* index) const {
    // Undoes the band split made in SetActiveSource: '6' and '7' both lead to the one TUNER
    // source, at index 7 in the table's order. A code that matches no source gives a null pointer
    // and index -1.
    if (code == '6' || code == '7') code = kTunerInput;
    for (int i = 0; i < MaxSources(); ++i)
        if (Source(i)->InputID() == code) {
            if (index) *index = i;
            return Source(i);
        }
    if (index) *index = -1;
    return nullptr;
}

// Only the "T" input carries the internal tuner; a tuner put on another input is refused.
void CArcamAVP700::LinkTuner() {
    // Cleared first, so that a tuner no longer assigned to the input does not stay linked when the
    // search finds none or there is no system.
    m_pTuner = nullptr;
    CSystem* system = CSystem::Instance();
    if (!system) return;
    int tunerIndex = -1;
    SourceByInputID(kTunerInput, &tunerIndex);
    for (int i = 0; i < MaxSources(); ++i) {
        const int id = Source(i)->SysCompID();
        // Sources without a component behind them are skipped before the lookup by id.
        if (id == CAudioSource::kNoComponent) continue;
        auto* tuner = dynamic_cast<CArcamAVP700Tuner*>(system->AudioTunerByID(id));
        if (!tuner || tuner->ComponentType() != CArcamAVP700Tuner::kType) continue;
        if (i == tunerIndex) {
            m_pTuner = tuner;
            tuner->SetController(this);
        } else {
            AssertWrap(kSource, 974);
            Trace("Error: Internal Tuner assigned to input %d", i);
            // The refused tuner loses its controller, so it cannot go on sending through this one.
            tuner->SetController(nullptr);
        }
    }
}

void CArcamAVP700::QueryZoneStatus(CAudioZone* zone) {
    Trace("QueryZoneStatus %c", zone ? zone->LogicalID() : '?');
    const char digit = ZoneDigit(ZoneIndex(zone));
    if (!digit) return;
    // For the main zone this queues "*19", "119" and "/19"; the '9' in the value's place makes
    // each one a question.
    for (char group : {'*', '1', '/'}) QueueCommand(std::string{group, digit, '9'});
}
