/*
 * Turns zone requests into short text commands on the DIP link and corrects the zones' state from
 * what the receiver reports back. Most set commands are followed by queries whose answers come in
 * through HandleDIPReply, so a request and its confirmed result are two separate steps. The reply
 * handlers do little work at once: they raise flags and restart timers, and OnComponentIdle acts
 * on these when the link has nothing pending. Zone index 0 is the main zone, and the sound modes
 * belong to it alone. The tuner is a separate component linked in both directions, so FindTuner
 * and ForgetTuner must keep the two pointers in step.
 */
#include "drivers/bkdrv/bkavr507s2.h"

#include <algorithm>

#include "common/qmfile.h"
#include "drivers/bkdrv/bkavr507tuner.h"
#include "drivers/bkdrv/bkavr507zone.h"
#include "drivers/bkdrv/bkdipinterface.h"
#include "drivers/bkdrv/bktypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr const char* kSource = "bkavr507s2";
constexpr int kMainZone = 0;

struct CInput {
    const char* name;
    int code;
};
// The code, not the position in this list, indexes kInputKeys. The internal tuner has code 0 but
// must stay last, because Install gives the last source its tuner name.
constexpr CInput kInputList[] = {{"V1", 1}, {"V2", 2}, {"TV", 3},   {"DVD", 4},
                                 {"CD", 5}, {"SAT", 6}, {"TAPE", 7}, {"Internal Tuner", 0}};
// The key code that selects each input code.
constexpr int kInputKeys[] = {0x70, 0xA0, 0x90, 0x60, 0xB0, 0xF0, 0x52, 0xD0};

struct CCategory {
    const char* name;
    std::vector<const char*> options;
};
// Positions carry meaning here: the category's place is the index into m_modes, and an option's
// place is the number ExecuteListenMode sends and the receiver reports. Reordering or inserting an
// entry needs the same change in kOptions, kItems and kDecoderKeys.
const CCategory kCategories[] = {
    {"Audio Modes",
     {"Audio Mode Mono", "Audio Mode Stereo", "Audio Mode Surround", "Audio Mode THX", "Audio Mode DVD Audio"}},
    {"Surround Decoder Mode",
     {"NEO:6 Movie", "NEO:6 Music", "Pro Logic IIx Movie", "Pro Logic IIx Music", "Dolby PL (Game)"}},
    {"Speaker Selection",
     {"1 Speaker", "2 Speakers", "3 Speakers", "4 Speakers Sides", "4 Speakers Back", "5 Speakers Sides",
      "5 Speakers Back", "6 Speakers", "7 Speakers", "2 Speakers Direct", "2 Speakers L,R", " Headphones"}},
    {"EQ Modes", {"EQ Flat", "EQ Variable", "EQ Loudness", "EQ Theater"}},
    {"Dynamic Range", {"Dynamic Range Normal", "Dynamic Range Reduced"}},
};

// The decoder options as two key codes (0: none).
constexpr int kDecoderKeys[][2] = {{0x55, 0x4E}, {0x55, 0x4D}, {0x57, 0x4E}, {0x57, 0x4D}, {0x56, 0}};

// A null zone is written as logical id 0.
std::string Fill(std::string_view text, const CAudioZone* zone, int value = 0) {
    return bkdip::Fill(text, zone ? zone->LogicalID() : 0, value);
}

}  // namespace

CBKAVR507S2::CBKAVR507S2(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()) {
    // The order fixes the indexes used throughout: 0 is the main zone and 1 is zone 2, with
    // logical ids one higher.
    AddZone(new CBKAVR507Zone(this));
    AddZone(new CBKAVR507Zone(this));
    for (const CInput& input : kInputList) {
        auto* source = new CAudioSource;
        source->SetInputName(input.name);
        source->SetInputID(input.code);
        AddSource(source);
    }
    for (const CCategory& category : kCategories) {
        CModeCategory* modes = AddModeCategory(category.name);
        for (const char* option : category.options) modes->AddOption(option, CQMString(""));
    }
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 2;
    m_nBaseSettings[3] = 2;
    m_nFeatures = 0;
}

// The tuner may outlive the receiver, so it must not keep a pointer to it.
CBKAVR507S2::~CBKAVR507S2() { ForgetTuner(m_pTuner); }

CBKAVR507Zone* CBKAVR507S2::AVRZone(int index) const { return static_cast<CBKAVR507Zone*>(Zone(index)); }

// Older files kept the link as a plain interface record.
int CBKAVR507S2::ReadData(CQMFile* file, int version) {
    if (version > 34) {
        if (!ReadClientData(file, version)) return 0;
    } else {
        // The record is read into a local object that is then dropped. This moves the file on to
        // the controller data that follows, but the old values are not carried over.
        CDeviceInterface old(100, 100, CQMString());
        if (!old.ReadClientData(file, version)) return 0;
    }
    return CAudioZoneCtlr::ReadData(file, version);
}

int CBKAVR507S2::WriteData(CQMFile* file, int version) {
    // The link data goes first because ReadData takes it first; a failure there skips the rest.
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CBKAVR507S2::Install() {
    const char* names[] = {"Zone 1 - Surround", "Zone 2"};
    for (int i = 0; i < 2; ++i) {
        Zone(i)->SetID(CIDServer::NewID());
        // Logical ids 1 and 2 are the zone numbers put into commands and matched in replies.
        Zone(i)->SetLogicalID(i + 1);
        Zone(i)->SetName(names[i]);
    }
    CTabLayoutManager::Instance().AppendAllTabID(Zone(kMainZone)->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
    Source(MaxSources() - 1)->SetConfigName("FM/AM Internal Tuner");
    m_bInitPending = 1;
    CAudioZoneCtlr::Install();
}

void CBKAVR507S2::UnInstall() {
    ForgetTuner(m_pTuner);
    CAudioZoneCtlr::UnInstall();
}

void CBKAVR507S2::RegisterEventServer() {
    CAudioZoneCtlr::RegisterEventServer();
    CEventServer::CheckCommand(Zone(kMainZone)->ID(), 1334, 10, 1);
}

void CBKAVR507S2::Connected(int state) {
    if (state) {
        Trace("AVR507 %d Connected", ID());
        // The answers to items 04 and 05, echo and feedback, end up in ReplyLinkSettings, which
        // traces them.
        Command("(FF,G,O,04;)");
        Command("(FF,G,O,05;)");
        QueryZoneStatus(Zone(0));
        QueryZoneStatus(Zone(1));
    }
    CBKDIPClient::Connected(state);
}

void CBKAVR507S2::QueryPower(const CAudioZone* zone) {
    // ReplyPowerAndMute takes the answers as keys 0x13 and 0x14, one for each zone.
    if (zone->LogicalID() == 1) Query("(0,G,R,13;)");
    else if (zone->LogicalID() == 2) Query("(0,G,R,14;)");
}

void CBKAVR507S2::QueryZoneStatus(CAudioZone* zone) {
    Trace("QueryZoneStatus (AVR507) zone: %d", zone->LogicalID());
    if (zone->LogicalID() != 1 && zone->LogicalID() != 2) return;
    QueryPower(zone);
    // Asks for volume (01), input (03) and the tuner's AM and FM steps (05, 06).
    Query(Fill("(0,G,Pzz=FF,01,03,05,06;)", zone));
}

// F3 is the audio mode, 9C to A3 the decoder of each input code 0 to 7, F2 the speakers, 63 the EQ
// and 9B the dynamic range. They are asked for zone 1 only.
void CBKAVR507S2::QueryModes() { Query("(0,G,P01=FF,F3,9C,9D,9E,9F,A0,A1,A2,A3,F2,63,9B;)"); }

void CBKAVR507S2::PushModes() {
    CAudioZone* main = Zone(kMainZone);
    // Attributes 0 and 1 are bass and treble, so the mode categories start at 2.
    main->SoundAttrib(2, m_modes[0]);
    // Mono and stereo (0 and 1) use no surround decoder, which is shown as -1; m_modes[1] keeps
    // the last decoder for when a surround mode returns.
    main->SoundAttrib(3, m_modes[0] == 0 || m_modes[0] == 1 ? -1 : m_modes[1]);
    main->SoundAttrib(4, m_modes[2]);
    main->SoundAttrib(5, m_modes[3]);
    main->SoundAttrib(6, m_modes[4]);
    BroadcastZoneSoundAttribs(main, nullptr);
}

void CBKAVR507S2::OnComponentIdle() {
    CBKDIPInterface* link = DIPInterface();
    // Deferred work waits until the link is quiet. The base class's idle step is held back with
    // it.
    if (!link || link->PendingCommands() > 0) return;
    // Both zones share one timer that every volume event restarts, so a held volume key leads to
    // one query after 250 ms of rest.
    for (int i = 0; i < 2; ++i)
        if (m_bVolumeQueryDue[i] && m_volumeQueryTimer.Elapsed() > kVolumeQueryMs) {
            Query(i == 0 ? "(0,G,P01=FF,1;)" : "(0,G,P02=FF,1;)");
            m_bVolumeQueryDue[i] = 0;
        }
    if (m_bModePushDue && m_modePushTimer.Elapsed() > kModePushMs) {
        m_bModePushDue = 0;
        PushModes();
    }
    if (m_bInitPending) {
        Command("(0,G,F4,29;)");
        m_initTimer.Restart();
        m_bInitPending = 0;
    }
    // The flag starts as 1, so the first quiet idle pass looks for the tuner; HandleDIPReply
    // raises it again when the link reports itself active.
    if (m_bTunerSearchDue) {
        FindTuner();
        m_bTunerSearchDue = 0;
    }
    CAudioZoneCtlr::OnComponentIdle();
}

void CBKAVR507S2::ClientActivatedZone(CAudioZone* zone) {
    if (ZoneIndex(zone) < 0) return;
    Trace("\nClientActivatedZone: %s", static_cast<const char*>(zone->Name()));
    QueryZoneStatus(zone);
    if (ZoneIndex(zone) == kMainZone) QueryModes();
}

CQMString CBKAVR507S2::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

CAudioSource* CBKAVR507S2::SourceForInput(int code) const {
    for (int i = 0; i < MaxSources(); ++i)
        if (Source(i)->InputID() == code) return Source(i);
    return nullptr;
}

int CBKAVR507S2::SetMute(CAudioZone* zone, int mute) {
    if (ZoneIndex(zone) < 0) return 0;
    Trace("SetMute %d, zone %d", mute, ZoneIndex(zone) + 1);
    // F1 and F2 are the codes 241 and 242 that ReplyKeyCode recognises when the receiver echoes
    // them.
    return Command(Fill(mute ? "(0,S,I,zz=F1;)" : "(0,S,I,zz=F2;)", zone));
}

int CBKAVR507S2::SetZoneVolume(CAudioZone* zone, int percent) {
    if (ZoneIndex(zone) < 0) return 0;
    Trace("\nSetZoneVolume zone %d volume %d", zone->LogicalID(), percent);
    // The receiver counts volume in steps 0 to 111: 100 percent gives 111, and 50 gives 5550 / 100
    // = 55.
    auto message = std::make_unique<CBKDIPMessage>(Fill("(0,S,Pzz=FF,1=xx;)", zone, std::clamp(percent, 0, 100) * 111 / 100));
    message->m_nKey = bkdip::ZoneKey(zone->LogicalID(), bkdip::kVolumeKey);
    message->m_nGap = 150;
    return ReplaceCommand(std::move(message));
}

// Levels 0..100 as steps 0..48 of 0.5 dB from -18 dB; an unchanged step is not sent again.
int CBKAVR507S2::AdjustSound(CAudioZone* zone, int which, int level) {
    const int index = ZoneIndex(zone);
    if (index < 0 || (which != 0 && which != 1)) return 0;
    CBKAVR507Zone* avrZone = AVRZone(index);
    // Adding 50 rounds to the nearest step: level 75 gives 3650 / 100 = 36, which is 0 dB, and
    // level 50 gives 24, which is -6 dB.
    const int step = (std::clamp(level, 0, 100) * 48 + 50) / 100;
    Trace(which == 0 ? "\nAdjust Bass %d (dB:%.1f)" : "\nAdjust Treble %d (dB:%.1f)", level, step * 0.5 - 18);
    int& stored = which == 0 ? avrZone->m_nBass : avrZone->m_nTreble;
    if (step == stored) return 1;
    auto message = std::make_unique<CBKDIPMessage>(Fill(which == 0 ? "(0,S,Pzz=FF,4A=xx;)" : "(0,S,Pzz=FF,52=xx;)", zone, step));
    message->m_nKey = bkdip::ZoneKey(zone->LogicalID(), which == 0 ? bkdip::kBassKey : bkdip::kTrebleKey);
    ReplaceCommand(std::move(message));
    stored = step;
    // For the next second ReplyZoneParameters ignores reported tone values, so a late report of an
    // older step can't move the control back.
    m_toneTimer.Restart();
    return 1;
}

// The main zone needs three seconds to wake before it takes an input key.
int CBKAVR507S2::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int index = ZoneIndex(zone);
    if (index < 0 || SourceIndex(source) < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", zone->LogicalID(), SourceIndex(source));
    // The power key has to go out before the input key further down.
    if (!zone->IsOn()) {
        auto on = std::make_unique<CBKDIPMessage>(Fill("(0,S,I,zz=40;)", zone));
        if (zone->LogicalID() == 1) {
            on->m_nGap = 3000;
            // The main zone counts as on at once, without waiting for the reply, so another source
            // change during the wake-up doesn't send the power key again.
            Zone(kMainZone)->RegisterIsOn(1, 1);
        }
        Command(std::move(on));
        // ReplyPowerAndMute ends the busy state when the receiver reports the zone as on.
        zone->SourceChangeBusy(1);
        QueryPower(zone);
    }
    const int code = source->InputID();
    // Only codes 0 to 7 have an entry in kInputKeys. For others the zone may have been switched
    // on, but no input key follows.
    if (code < 0 || code > 7) return 1;
    // The receiver can still report the former input for a while. ZoneAudioInput compares reports
    // with this pair for three seconds and drops those that differ.
    m_nLastSourceID = source->ID();
    m_nLastZoneID = zone->ID();
    m_sourceTimer.Restart();
    Command(Fill("(0,S,I,zz=xx;)", zone, kInputKeys[code]));
    Query(Fill("(0,G,Pzz=FF,01,03,05,06;)", zone));
    if (index == kMainZone) QueryModes();
    return 1;
}

int CBKAVR507S2::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 535);
        return 0;
    }
    if (ZoneIndex(zone) < 0) return 0;
    if (command == 5036 || command == kCmdZoneOff) {
        Command(Fill("(0,S,I,zz=80;)", zone));
        // A zone without an active source keeps the index saved earlier.
        if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
    } else if (command == kCmdZoneOn) {
        // The power key below is sent only when the zone is off and SetDefaultSource returned 0.
        if (zone->IsOn() || zone->SetDefaultSource()) return 1;
        auto on = std::make_unique<CBKDIPMessage>(Fill("(0,S,I,zz=40;)", zone));
        if (zone->LogicalID() == 1) {
            on->m_nGap = 3000;
            Zone(kMainZone)->RegisterIsOn(1, 1);
            Zone(kMainZone)->SourceChangeBusy(1);
        }
        Command(std::move(on));
    } else {
        return 0;
    }
    QueryZoneStatus(Zone(0));
    QueryZoneStatus(Zone(1));
    return 1;
}

int CBKAVR507S2::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    if (category < 0 || category >= kModeCategories) return 0;
    // Stored before the receiver answers, so a reply with the same value is no change for NoteMode
    // and causes no push.
    m_modes[category] = option;
    // The decoder category has no item, since it is set by key codes.
    static constexpr const char* kItems[] = {"F3", nullptr, "F2", "63", "9B"};
    static constexpr int kOptions[] = {5, 5, 12, 4, 2};
    if (option >= 0 && option < kOptions[category]) {
        if (category == 1) {
            // Option 0 sends keys 55 and 4E in that order; option 4 has a single key, 56.
            for (int key : kDecoderKeys[option])
                if (key) Command("(0,S,I,1=" + bkdip::Hex2(key) + ";)");
        } else {
            // One hex digit covers the largest category: speaker option 11 is sent as F2=B.
            static constexpr char kDigits[] = "0123456789AB";
            Command(std::string("(0,S,P1=FF,") + kItems[category] + "=" + kDigits[option] + ";)");
        }
    }
    QueryModes();
    return 1;
}

void CBKAVR507S2::NotifyAudioSysComponentsChanged(int, int) { FindTuner(); }

void CBKAVR507S2::NotifySourceConfigChanged(CAudioSource*) { FindTuner(); }

// The tuner fed to an input is ours; one another receiver holds is taken over.
void CBKAVR507S2::FindTuner() {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (int i = 0; i < MaxSources(); ++i) {
        CAudioTuner* found = system->AudioTunerByID(Source(i)->SysCompID());
        auto* tuner = dynamic_cast<CBKAVR507Tuner*>(found);
        if (!tuner || found->ComponentType() != bk::kAVRTunerType) continue;
        // Without this the other receiver would keep its pointer and go on passing its own
        // messages to this tuner.
        if (CBKAVR507S2* other = tuner->Controller(); other && other != this) {
            AssertWrap(kSource, 1527);
            other->ForgetTuner(tuner);
        }
        if (m_pTuner != tuner) ForgetTuner(m_pTuner);
        tuner->SetController(this);
        m_pTuner = tuner;
        return;
    }
    // No input is fed by a matching tuner any more, so the link is dropped.
    ForgetTuner(m_pTuner);
}

void CBKAVR507S2::ForgetTuner(CBKAVR507Tuner* tuner) {
    // Null and tuners that aren't ours are ignored, so callers can pass m_pTuner unchecked.
    if (!tuner || tuner != m_pTuner) return;
    // A tuner that already has another controller keeps it.
    if (tuner->Controller() == this) tuner->SetController(nullptr);
    m_pTuner = nullptr;
}
