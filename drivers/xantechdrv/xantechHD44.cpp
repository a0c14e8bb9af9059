/*
 * Turns routing, zone power and global requests into short ASCII commands, and turns the switch's
 * answers into zone state. Requests go through Queue, which sets how long each text waits for a
 * reply and holds back the next, and they are followed by power and source queries. Zone requests
 * register the expected state at once; ParseFrame later registers what the switch reports. Zones
 * and sources are counted from 0 in the code and from 1 on the wire.
 */
#include "drivers/xantechdrv/xantechHD44.h"

#include <utility>

#include "drivers/avswitch/switchtext.h"
#include "drivers/avswitch/switchzones.h"
#include "drivers/xantechdrv/xantechzone.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

using avswitch::Text;

constexpr const char* kSource = ".\\xantechHD44";

// A chunk of 100 bytes is refused with assertion 449, and a frame that grows to 100 bytes over
// several chunks with 455.
constexpr CSwitchFraming kFraming = {CXantechHD44::kTextLimit, "XantechZone %d",
                                     {SwitchFrames::kQueryPlus, 100, kSource, 449, 455}, "send Xantech MSG: %s"};

// The only reply form read: "?", two-digit zone, two letters, one character, "+".
constexpr int kReplyLength = 7;
// A frame of 6 bytes, such as ?1PR0+, is still traced but not read; a shorter one ends the wait
// and leaves no trace.
constexpr int kShortestFrame = 6;

}  // namespace

int CXantechHD44::ZonesOf(int type) {
    // The position in kTypes sets the size: 10069 is at index 2, giving 4 * 3 = 12 zones. New
    // types must keep that order, and the bound of 4 must match the table.
    for (int i = 0; i < 4; ++i)
        if (kTypes[i] == type) return 4 * (i + 1);
    return 0;
}

CXantechHD44::CXantechHD44(CSystemComponentDef* def) : COwnPortSwitch(def, kFraming, 100, 30000) {
    // A null definition counts as type 0, for which this loop adds no zones.
    for (int i = 0, n = ZonesOf(def ? def->TypeID() : 0); i < n; ++i) AddZone(new CXHDZone(this));
    for (int i = 0; i < kInputs; ++i) AddSource(new CAudioSource);
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    m_nFeatures = 0;
    m_nBaseSettings[0] = 0;
    m_nBaseSettings[3] = 12;
}

void CXantechHD44::Install() {
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetInputName(CQMString(Text("In %d", i + 1).c_str()));
    COwnPortSwitch::Install();
}

void CXantechHD44::RegisterEventServer() {
    CAudioZoneCtlr::RegisterEventServer();
    CEventServer::CheckCommand(ID(), 1573, 10, 1);
}

void CXantechHD44::Queue(const std::string& text, int holdOffMs) {
    std::unique_ptr<CSwitchCommand> command = MakeCommand(text);
    // Only the leading question mark tells a query from a command, so every query text must start
    // with it.
    command->m_nReplyTimeout = text.starts_with("?") ? kQueryTimeoutMs : 0;
    command->m_nGap = holdOffMs;
    QueueCommand(std::move(command));
}

void CXantechHD44::QueueStatusQuery(const CAudioZone* zone) {
    const int z = ZoneIndex(zone) + 1;
    // Power is asked before source because ParseFrame ignores a source answer while the zone is
    // not registered as on.
    Queue(Text("?%dPR+", z));
    Queue(Text("?%dSS+", z));
}

void CXantechHD44::QueueEveryZoneQuery() {
    for (int i = 0; i < NZones(); ++i) QueueStatusQuery(Zone(i));
}

void CXantechHD44::Connected(int connected) {
    if (connected) {
        Trace("\nConnected...");
        QueueEveryZoneQuery();
    }
    COwnPortSwitch::Connected(connected);
}

void CXantechHD44::ClientActivatedZone(CAudioZone* zone) {
    const int index = ZoneIndex(zone);
    if (index < 0) return;
    Trace("\nClientActivatedZone, zone %d", index);
    QueueStatusQuery(zone);
}

int CXantechHD44::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int z = ZoneIndex(zone);
    const int s = SourceIndex(source);
    if (z < 0 || s < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", z, s);
    // Turning the zone on may come back here through its default source; the m_pTurningOn test
    // ends that recursion. Routing zone 5 from off to input 2 can thus send !5SS1+ twice with its
    // queries, then !5SS2+ twice with its own.
    if (!zone->IsOn() && zone != m_pTurningOn) ZoneCommand(zone, kCmdZoneOn, 0, 0);
    // Sent twice: the switch may miss the first while the zone powers up.
    for (int i = 0; i < 2; ++i) Queue(Text("!%dSS%d+", z + 1, s + 1), kRouteHoldOffMs);
    zone->RegisterSourceIsOn(source->ID());
    QueueStatusQuery(zone);
    return 1;
}

int CXantechHD44::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 250);
        return 0;
    }
    const int z = ZoneIndex(zone) + 1;
    if (command == kCmdZoneOn) {
        // The default source may route through SetActiveSource, which must not turn the zone on
        // again.
        m_pTurningOn = zone;
        const int routed = zone->SetDefaultSource();
        m_pTurningOn = nullptr;
        // A nonzero result means the default source was routed, and SetActiveSource has already
        // registered the state and queued the queries, so no PR1 command is sent.
        if (routed) return 1;
        Queue(Text("!%dPR1+", z));
        zone->RegisterIsOn(1, 1);
        QueueStatusQuery(zone);
        return 1;
    }
    if (command == kCmdZoneOff) {
        // The trace counts zones from 0, so !2PR0+ is traced as zone 1.
        Trace("\nTurn Zone Off, zone %d", z - 1);
        Queue(Text("!%dPR0+", z));
        RememberSource(zone, false);
        zone->RegisterIsOn(0, 1);
        QueueStatusQuery(zone);
        return 1;
    }
    return 0;
}

CQMString CXantechHD44::GlobalCommandName(int n) {
    if (n == 0) return CQMString("All Zones Off");
    if (n == 1) return CQMString("Restore All Zones");
    return CQMString("ERROR");
}

int CXantechHD44::ExecuteGlobalCommand(int n) {
    if (n == 0)
        Queue("!AO+", kAllOffHoldOffMs);
    else if (n == 1)
        Queue("!RF+", kRestoreHoldOffMs);
    else
        return 0;
    // No zone state is registered here, so the zones change only when these answers arrive. With 8
    // zones the queue grows by 1 + 8 * 2 = 17 entries.
    QueueEveryZoneQuery();
    return 1;
}

void CXantechHD44::ParseFrame(char* frame, int n, int) {
    // Comes before the length checks so that even a frame that is not read ends the wait.
    EndWait();
    if (n < kShortestFrame) return;
    // Overwrites the closing plus sign, which ends the string for the trace.
    frame[n - 1] = '\0';
    Trace("receive Xantech MSG: %s", frame);
    if (n != kReplyLength) return;
    const int tens = avswitch::DigitAt(frame, n, 1);
    const int ones = avswitch::DigitAt(frame, n, 2);
    const bool numbered = tens >= 0 && tens <= 9 && ones >= 0 && ones <= 9;
    // ?12PR0+ gives 12 and looks up index 11, which an 8-zone switch does not have.
    const int z = numbered ? tens * 10 + ones : -1;
    CAudioZone* zone = numbered ? Zone(z - 1) : nullptr;
    const char value = frame[5];
    if (avswitch::At(frame, n, 3, "PR")) {
        if (value == '0') {
            Trace(". Power Off, zone %d", z);
            TurnOffWithMemory(zone);
        } else if (value == '1') {
            Trace(". Power On, zone %d", z);
            if (zone) zone->RegisterIsOn(1, 1);
        }
    } else if (avswitch::At(frame, n, 3, "SS")) {
        Trace(". Source: %d, zone %d", value - '0', z);
        // The input digit counts from 1: 3 means index 2, while 9 finds no source and is only
        // traced. An input that is not wired registers -1.
        if (zone && zone->IsOn() && Source(value - '1')) zone->RegisterCurrentSource(avswitch::WiredSourceID(*this, value - '1'));
    }
}
