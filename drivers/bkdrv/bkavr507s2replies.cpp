// The AVR receiver's replies, echoed key codes and front-panel events.
#include <algorithm>

#include "drivers/bkdrv/bkavr507s2.h"
#include "drivers/bkdrv/bkavr507tuner.h"
#include "drivers/bkdrv/bkavr507zone.h"

namespace {

constexpr int kMainZone = 0;

bool In(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

}  // namespace

// The command letter separates answers ('R') from events the receiver sends by itself ('U'), and
// the group then picks the handler. Zone parameters get the whole body because the zone number is
// part of the group, as in P01.
void CBKAVR507S2::HandleDIPReply(int, char command, std::string_view body) {
    const bkdip::CBody parts = bkdip::SplitBody(body);
    if (command == 'R' && !parts.group.empty()) {
        if (parts.group == "O") ReplyLinkSettings(parts.items);
        else if (parts.group == "R") ReplyPowerAndMute(parts.items);
        else if (parts.group.front() == 'P') ReplyZoneParameters(body);
    } else if (command == 'U') {
        if (parts.group == "F") ReplyFrontPanel(parts.items);
        else if (parts.group == "I") ReplyKeyCode(parts.items);
        else if (parts.group == "S")
            bkdip::ForEachItem(parts.items, [&](const bkdip::CDIPItem&, const std::string& text) {
                // Only the flag is set here; FindTuner runs from the idle loop once the link is
                // quiet.
                if (text == "BKC-DIP ACTIVE") m_bTunerSearchDue = 1;
            });
    }
    // The tuner sees each message last, including those no handler above took, and picks out its
    // own items.
    if (m_pTuner) m_pTuner->HandleDIPReply(command, body);
}

// These settings are traced and change no state. The range test on item 5 guards the index into
// kFeedback.
void CBKAVR507S2::ReplyLinkSettings(std::string_view items) {
    static const char* const kFeedback[] = {". AVR507 %d Feedback Disabled", ". AVR507 %d Feedback = Update",
                                            ". AVR507 %d Feedback = Reply", ". AVR507 %d Feedback = Both"};
    bkdip::ForEachItem(items, [&](const bkdip::CDIPItem& item, const std::string&) {
        if (item.key == 2) Trace(". AVR507 %d ReceiveID: %d", ID(), item.value);
        else if (item.key == 3) Trace(". AVR507 %d TransmitID: %d", ID(), item.value);
        else if (item.key == 4) Trace(item.value >= 1 ? ". AVR507 %d Echo Enabled" : ". AVR507 %d Echo Disabled", ID());
        else if (item.key == 5 && item.value >= 0 && item.value <= 3) Trace(kFeedback[item.value], ID());
    });
}

void CBKAVR507S2::ReplyPowerAndMute(std::string_view items) {
    bkdip::ForEachItem(items, [&](const bkdip::CDIPItem& item, const std::string&) {
        if (item.key == 0x13 || item.key == 0x14) {
            // Item 0x14 gives zone index 1 here and the traced number 2 below. A value other than
            // 1 counts as off.
            CAudioZone* zone = Zone(item.key - 0x13);
            const int number = item.key - 0x12;
            if (item.value == 1) {
                Trace(". Zone %d is On", number);
                // Cleared even if the zone is already registered as on, because SetActiveSource
                // and ZoneCommand register the main zone early and leave it busy until this
                // report.
                zone->SourceChangeBusy(0);
                if (!zone->IsOn()) zone->RegisterIsOn(1, 1);
            } else {
                Trace(". Zone %d is Off", number);
                zone->RegisterIsOn(0, 1);
            }
        } else if (item.key == 0x15 || item.key == 0x16) {
            CBKAVR507Zone* zone = AVRZone(item.key - 0x15);
            const int mute = item.value ? 1 : 0;
            Trace(mute ? ". Zone %d Mute ON" : ". Zone %d Mute OFF", item.key - 0x14);
            zone->SetMuteState(mute);
            zone->RegisterMute(mute);
        }
    });
}

void CBKAVR507S2::NoteMode(int category, int value) {
    // Callers pass a fixed category from 0 to 4, so there is no range check. An unchanged value
    // must not restart the timer, or steady reports would keep delaying a push that is due.
    if (value == m_modes[category]) return;
    m_modes[category] = value;
    m_bModePushDue = 1;
    m_modePushTimer.Restart();
}

void CBKAVR507S2::ZoneAudioInput(CAudioZone* zone, int code) {
    Trace(". zone %d  Audio Input %d", zone->LogicalID(), code);
    CAudioSource* source = SourceForInput(code);
    // A code that matches no source leaves the zone as it is.
    if (!source) return;
    // Code 0 is the internal tuner. Its items are asked for zone 1 whichever zone reported the
    // input, since the tuner's handler accepts zone 1 only.
    if (code == 0)
        for (int i = 0; i < 2; ++i) {
            Query("(0,G,P01=FF,06;)");
            Query("(0,G,P01=FF,04;)");
            Query("(0,G,P01=FF,05;)");
        }
    // If DVD was just chosen and the receiver still reports CD, the report is dropped, and the
    // zone doesn't jump back. After three seconds any known input is accepted, so changes made at
    // the receiver get through.
    if (m_sourceTimer.Elapsed() < kSourceHoldMs && !(source->ID() == m_nLastSourceID && zone->ID() == m_nLastZoneID)) return;
    // This compares with the zone's former source and so must come before RegisterCurrentSource. A
    // new input can have another decoder, hence the query.
    if (source->ID() != zone->ActiveSourceID()) QueryModes();
    zone->RegisterCurrentSource(source->ID());
    m_nLastSourceID = -1;
    m_nLastZoneID = -1;
}

void CBKAVR507S2::ReplyZoneParameters(std::string_view body) {
    const bkdip::CZoneParameters parameters = bkdip::ParseZoneParameters(body);
    // A body that can't be parsed is treated like an unknown zone and dropped.
    const int index = parameters.ok ? ZoneIndex(ZoneByLogicalID(parameters.zone)) : -1;
    if (index < 0) return;
    CBKAVR507Zone* zone = AVRZone(index);
    bkdip::ForEachItem(parameters.items, [&](const bkdip::CDIPItem& item, const std::string&) {
        const int value = item.value;
        if (value < 0) return;
        switch (item.key) {
        case 0x01:
            Trace(". zone %d  Volume DB: %d", zone->LogicalID(), value - 96);
            // A volume report while the zone is marked as muted is taken as the end of the mute.
            if (zone->MuteState()) zone->RegisterMute(0);
            // Reverses the scaling in SetZoneVolume. Both divisions round down, so 50 percent is
            // sent as step 55 and comes back as 49.
            zone->RegisterVolume(std::clamp(value * 100 / 111, 0, 100));
            break;
        case 0x03: ZoneAudioInput(zone, value); break;
        case 0x4A:
        case 0x52: {
            // Step 36 gives 3600 / 48 = 75, the level that AdjustSound turns into 36.
            const int level = std::clamp(value * 100 / 48, 0, 100);
            Trace(item.key == 0x4A ? ". Bass %.1f dB (%d)" : ". Treble %.1f dB (%d)", value * 0.5 - 18, level);
            // Reports within a second of the last AdjustSound may be older than the value just
            // sent.
            if (m_toneTimer.Elapsed() > kToneHoldMs) {
                zone->SoundAttrib(item.key == 0x4A ? 0 : 1, level);
                BroadcastZoneSoundAttribs(zone, nullptr);
            }
            break;
        }
        case 0x63: NoteMode(3, value); break;
        case 0x9B: NoteMode(4, value); break;
        case 0xF2:
            Trace(". Spaeker Mode %d", value);
            NoteMode(2, value);
            break;
        case 0xF3:
            Trace(". Audio Mode %d", value);
            NoteMode(0, value);
            break;
        case 0xEB:
            Trace(". Decoder %d", value);
            NoteMode(1, value);
            break;
        default:
            // The decoder of each input, taken for the input the main zone plays.
            if (item.key >= 0x9C && item.key <= 0xA3) {
                // Item 9F, for example, belongs to input code 3, the TV. Decoders of inputs that
                // aren't playing are ignored, so the answers to QueryModes leave one decoder
                // value.
                const CAudioSource* source = SourceForInput(item.key - 0x9C);
                if (source && source->ID() == Zone(kMainZone)->ActiveSourceID()) NoteMode(1, value);
            }
            break;
        }
    });
}

void CBKAVR507S2::VolumeQueryDue(int zoneIndex) {
    // The timer is common to both zones, so an event in one also puts off a query due for the
    // other.
    if (zoneIndex >= 0 && zoneIndex < 2) m_bVolumeQueryDue[zoneIndex] = 1;
    m_volumeQueryTimer.Restart();
}

void CBKAVR507S2::ReplyFrontPanel(std::string_view items) {
    bkdip::ForEachItem(items, [&](const bkdip::CDIPItem& item, const std::string&) {
        // The key is the zone number and the value the event. Other keys must not reach Zone(),
        // which is indexed by key - 1. Most events tell that something changed but not its new
        // value, so the handler asks for it.
        if (item.key != 1 && item.key != 2) return;
        CAudioZone* zone = Zone(item.key - 1);
        switch (item.value) {
        case 1:
            Trace(". Toggle Sleep");
            QueryPower(zone);
            break;
        case 3:
            QueryZoneStatus(zone);
            QueryModes();
            break;
        case 5:
        case 6:
            Query(bkdip::Fill("(0,G,Pzz=FF,05;)", zone->LogicalID()));
            Query(bkdip::Fill("(0,G,Pzz=FF,06;)", zone->LogicalID()));
            break;
        case 7:
        case 15:
            Trace(item.value == 7 ? ". Increment Source" : ". Decrement Source");
            Query(bkdip::Fill("(0,G,Pzz=FF,03;)", zone->LogicalID()));
            break;
        case 8: QueryModes(); break;
        case 10:
        case 11:
            Trace(item.value == 10 ? ". Vol up" : ". Vol down");
            // Volume keys repeat quickly, so the query is left to the idle loop instead of being
            // sent for each step.
            VolumeQueryDue(item.key - 1);
            break;
        default: break;
        }
    });
}

void CBKAVR507S2::ReplyKeyCode(std::string_view items) {
    bkdip::ForEachItem(items, [&](const bkdip::CDIPItem& item, const std::string&) {
        // The codes below are decimal, while the commands write them in hex: 160 is A0, the key
        // SetActiveSource sends for V1.
        const int code = item.value;
        if (In(code, {24, 56, 99, 210, 216, 232})) {
            Query("(0,G,P01=FF,5;)");
            Query("(0,G,P01=FF,6;)");
        } else if (In(code, {36, 196})) {
            Trace(". Vol changed");
            // The echo isn't matched to a zone here, so both volumes are read again.
            m_bVolumeQueryDue[0] = m_bVolumeQueryDue[1] = 1;
            m_volumeQueryTimer.Restart();
        } else if (code == 69) {
            Trace(". Toggle Sleep");
            Query("(0,G,R,13;)");
            Query("(0,G,R,14;)");
        } else if (In(code, {71, 77, 78, 81, 83, 84, 85, 86, 87, 89, 100, 212})) {
            // The list includes 77, 78, 85, 86 and 87, which are the decoder keys 4D, 4E, 55, 56
            // and 57 from ExecuteListenMode.
            QueryModes();
        } else if (In(code, {82, 96, 101, 102, 110, 113, 144, 160, 176, 208, 240})) {
            Trace(". Change Source");
            Query("(0,G,P01=FF,3;)");
            Query("(0,G,P02=FF,3;)");
        } else if (code == 158 || code == 159) {
            Trace(". Treble changed");
            Query("(0,G,P01=FF,52;)");
        } else if (code == 166 || code == 167) {
            Trace(". Bass changed");
            Query("(0,G,P01=FF,4A;)");
        } else if (code == 192) {
            Trace(". Mute toggle");
            Query("(0,G,R,15;)");
            Query("(0,G,R,16;)");
        } else if ((code == 241 || code == 242) && (item.key == 1 || item.key == 2)) {
            // Unlike the toggle code 192, these two say which state was reached, so no query is
            // needed. The key test above keeps the zone index within 0 and 1.
            Trace(code == 241 ? ". Mute ON, zone %d" : ". Mute OFF, zone %d", item.key);
            AVRZone(item.key - 1)->SetMuteState(code == 241 ? 1 : 0);
        }
    });
}
