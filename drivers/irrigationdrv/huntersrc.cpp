/*
 * Turns zone states into timed run commands for a controller that runs one zone at a time, and
 * tracks whether it still answers. SetZoneState marks a change, the idle pass turns the mark into
 * queued frames, and the comm side sends them one by one, waiting for a reply between them.
 * Received frames end that wait, report rain and bring back the run state remembered before a
 * time-out.
 */
#include "drivers/irrigationdrv/huntersrc.h"

#include <memory>

#include "platform/clock.h"
#include "varkel/irrigation/irrigationserver.h"
#include "varkel/links/commwake.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "huntersrc";
// The numbers the core's link takes (their meaning is the core's).
constexpr int kLinkParam1 = 256;
constexpr int kLinkParam2 = 1000;

CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString("Hunter SRC, Pro-C, ICC"); }

}  // namespace

CHunterSRC::CHunterSRC(CSystemComponentDef* def) : CIrrigationSystem(def), CDeviceInterface(kLinkParam1, kLinkParam2, TypeNameOf(def)) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    // No on or off value equals -1, so the first state set for a zone always counts as a change.
    m_sentStates.fill(-1);
}

int CHunterSRC::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CIrrigationSystem::ReadData(file, version)) return 0;
    ReadMode();
    return 1;
}

int CHunterSRC::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CIrrigationSystem::WriteData(file, version) ? 1 : 0;
}

void CHunterSRC::SetSystemOff() { SetRunState(kOff); }

void CHunterSRC::SetSystemAuto() { SetRunState(kAuto); }

void CHunterSRC::SetTimedRunState(int value, int seconds) { StartTimedState(value, seconds); }

int CHunterSRC::SetZoneState(CIrrigationZone* zone, int on) {
    if (!zone || zone->CtlrID() < 0 || zone->CtlrID() >= kZones) {
        AssertWrap(kSource, __LINE__);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_zonesMutex);
        int& sent = m_sentStates[static_cast<std::size_t>(zone->CtlrID())];
        // Repeating the same state does not mark the zones, so a running zone is not commanded
        // again.
        if (sent != on) {
            sent = on;
            m_bMarked = true;
        }
    }
    zone->SetActive(on);
    return 1;
}

void CHunterSRC::Queue(HunterFrame frame) {
    m_queue.Add(std::make_unique<HunterFrame>(frame));
    CCommWake::CommandQueued();
}

void CHunterSRC::OnComponentIdle() {
    CIrrigationSystem::OnComponentIdle();
    // The follow-up that shortens a run to whole minutes, prepared by SendZones, is sent once and
    // then forgotten.
    if (m_delayed && m_delayTimer.Elapsed() >= m_nDelayMs) {
        Queue(*m_delayed);
        m_delayed.reset();
    }
    // A poll is added only to an empty queue, so polls cannot pile up behind waiting commands.
    if (m_queue.Empty() && m_pollTimer.Elapsed() >= kPollMs) {
        Queue({HunterFrame::kStatusPoll, 0, 0});
        m_pollTimer.Restart();
    }
    // The refresh is due after 5930 s, ten seconds before a 99-minute command (5940 s) runs out.
    if (m_bRefresh && m_refreshTimer.Elapsed() >= kLongRunRefreshS * 1000) m_bMarked = true;
    // The mark is cleared before sending, so a change that arrives meanwhile is picked up by the
    // next pass.
    if (m_bMarked.exchange(false)) SendZones();
}

// The device runs one zone at a time: the first active one, or none.
void CHunterSRC::SendZones() {
    // A follow-up left from the previous zone would start that zone again after the new command.
    m_delayed.reset();
    m_bRefresh = false;
    for (int i = 0; i < NZones(); ++i) {
        const CIrrigationZone* zone = Zone(i);
        if (zone->Active() < 1) continue;
        const int seconds = zone->SecondsRemaining();
        const auto number = static_cast<std::uint16_t>(zone->CtlrID() + 1);
        // Rounds up: 610 s gives 669 / 60 = 11 minutes. An active zone gets at least 1.
        const int minutes = std::max(1, (seconds + 59) / 60);
        if (minutes > kMaxMinutes) {
            Queue({HunterFrame::kRunZone, number, kMaxMinutes});
            m_bRefresh = true;
            m_refreshTimer.Restart();
            return;
        }
        Queue({HunterFrame::kRunZone, number, static_cast<std::uint16_t>(minutes)});
        // For 610 s the 11-minute command is followed 10 s later by one for 10 minutes, which
        // matches the 600 s then left. A one-minute run gets no follow-up, as that would ask for 0
        // minutes.
        if (seconds % 60 != 0 && minutes > 1) {
            m_delayed = HunterFrame{HunterFrame::kRunZone, number, static_cast<std::uint16_t>(minutes - 1)};
            m_nDelayMs = static_cast<std::uint32_t>(seconds % 60) * 1000;
            m_delayTimer.Restart();
        }
        return;
    }
    Queue({HunterFrame::kAllOff, 0, 0});
}

int CHunterSRC::HasCommand() {
    // The time-out is checked here, before a command is offered. Ending the wait lets the queue
    // move on, so polls continue and a later reply can restore the run state.
    if (m_bAwaiting && m_replyTimer.Elapsed() > kReplyTimeoutMs) {
        Trace("ERROR: Timeout waiting for response");
        m_bAwaiting = false;
        // Only a state the user or the device set is worth restoring: a second time-out would
        // otherwise remember "not answering" and bring the controller back in Auto.
        if (IsSetState(RunState())) SetRememberedRunState(RunState());
        RegisterRunState(kNotAnswering);
    }
    return m_queue.Empty() ? 0 : 1;
}

int CHunterSRC::ProcessCommand() {
    // The frame stays in the queue while a reply is outstanding.
    if (m_bAwaiting) return 1;
    const std::unique_ptr<HunterFrame> frame = m_queue.Take();
    if (!frame) return 1;
    if (TraceOn()) Trace("SENDING: %s", frame->Hex().c_str());
    const auto bytes = frame->Bytes();
    int written = 1;
    // The interface takes a command reliably only when it hears it more than once.
    for (int i = 0; i < kRepeats; ++i) {
        // Write comes first in the expression, so a failed write does not stop the remaining
        // repeats but still makes the result 0.
        written = Write(bytes.data(), static_cast<int>(bytes.size())) && written;
        platform::Sleep(kRepeatPauseMs);
    }
    m_bAwaiting = true;
    // Timed from the end of the last pause, so the three seconds of repeating do not use up the
    // reply time.
    m_replyTimer.Restart();
    return written;
}

int CHunterSRC::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!m_cutter.Append(bytes, n)) Trace("ERROR: Buffer Overflow");
    while (const std::optional<HunterFrame> frame = m_cutter.Next()) Received(*frame);
    return 1;
}

void CHunterSRC::Received(const HunterFrame& frame) {
    m_bAwaiting = false;
    if (frame.code == HunterFrame::kStatusReply) CIrrigationServer::Instance()->RegisterRain(frame.arg1, this);
    // Any frame proves the controller is answering, so a state nobody set, such as kNotAnswering,
    // gives way to the remembered one.
    if (!IsSetState(RunState())) RegisterRunState(RememberedRunState());
}
