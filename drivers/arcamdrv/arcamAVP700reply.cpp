// The port side of CArcamAVP700: its line, and the answers it reads there.
#include "drivers/arcamdrv/arcamAVP700.h"
#include "drivers/arcamdrv/arcamAVP700Tuner.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "arcamAVP700";

}  // namespace

int CArcamAVP700::HasCommand() { return m_link.HasCommand(); }

int CArcamAVP700::ProcessCommand() { return m_link.ProcessCommand(); }

int CArcamAVP700::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    // The result of ProcessMessage is dropped, so a refused answer does not keep the link from
    // cutting the ones behind it.
    return m_link.ProcessIncomingData(bytes, count, [this](std::uint8_t* answer, int length) {
        ProcessMessage(answer, length);
    });
}

// An answer: "A", two bytes, the group, "P", the zone digit, the value, CR. The bytes a short
// answer lacks read as 0, which no case takes.
int CArcamAVP700::ProcessMessage(std::uint8_t* message, int length) {
    if (!message || length < 5) {
        AssertWrap(kSource, 674);
        return 0;
    }
    // The 0 over the CR ends the string for the trace and makes a missing value read as 0: in a
    // seven-byte answer the value's place is the old CR.
    message[length - 1] = 0;
    const auto at = [&](int i) -> std::uint8_t { return i < length ? message[i] : 0; };
    Trace("receive Arcam MSG: %s", reinterpret_cast<const char*>(message));
    // Comes before the "P" check, so an answer with any other byte there still ends the wait and
    // lets the next command go.
    m_link.Answered(message[3]);
    if (message[4] != 'P') return 0;
    CAudioZone* zone = at(5) == '1' ? Zone(0) : at(5) == '2' ? Zone(1) : nullptr;
    const std::uint8_t value = at(6);
    switch (message[3]) {
        case '*':
            if (zone) OnPowerAnswer(zone, value);
            break;
        case '.':
            if (zone) OnMuteAnswer(zone, value);
            break;
        case '/':
        case '0':
            // The volume is one byte, offset by '0': 'b' is 98, less 48 gives 50. Bytes outside 0
            // to 100 are ignored.
            if (zone && value >= '0' && value <= '0' + 100) {
                Trace(". Volume = %d", value - '0');
                zone->RegisterVolume(value - '0');
            }
            break;
        case '1':
            if (zone && value) OnInputAnswer(zone, value);
            break;
        case '9':
            // The answer to a seek leads to a frequency query, whose "@" answer then brings the
            // tuner up to date.
            QueueCommand("@~9");
            break;
        case '@':
            // Message and length both move by three, so the tuner sees "@" as its first byte.
            if (m_pTuner) m_pTuner->ParseTunerReply(message + 3, length - 3);
            m_bTunerPoll = 0;
            break;
        default:
            break;
    }
    return 1;
}

void CArcamAVP700::OnPowerAnswer(CAudioZone* zone, std::uint8_t value) {
    if (value == '0') {
        Trace(". Zone%c in Standby", zone->LogicalID());
        // Must run before RegisterIsOn, because it saves the source only while the zone still
        // counts as on. A repeated standby answer therefore leaves the saved index alone.
        if (zone->IsOn() && zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
        zone->RegisterIsOn(0, 1);
    } else if (value == '1') {
        Trace(". Zone%c Power On", zone->LogicalID());
        zone->RegisterIsOn(1, 1);
    }
}

void CArcamAVP700::OnMuteAnswer(CAudioZone* zone, std::uint8_t value) {
    // The digit runs against the flag: '1' means the sound is on, '0' that it is muted.
    if (value == '1') {
        Trace(". Mute Off");
        zone->RegisterMute(0);
    } else if (value == '0') {
        Trace(". Mute On");
        if (!zone->MuteState()) zone->RegisterMute(1);
    }
}

// An input that is not wired up plays nothing the house knows of.
void CArcamAVP700::OnInputAnswer(CAudioZone* zone, std::uint8_t value) {
    Trace(". Source Select");
    CAudioSource* source = SourceByInputID(value, nullptr);
    // Covers both a code that matches no source and a source whose input is not configured; either
    // way the zone is left with source -1.
    if (!source || !source->InputConfigured()) {
        zone->RegisterCurrentSource(-1);
        return;
    }
    zone->RegisterCurrentSource(source->ID());
    CQMString name = source->InputName();
    Trace(". change Source to %s", static_cast<const char*>(name));
    if (value == '6' || value == '7' || value == kTunerInput) {
        Trace(". query frequency...");
        QueueCommand("@~9");
    }
}
