/*
 * Turns zone requests for a matrix (source, volume, mute, on and off) into short text commands on
 * the chain interface it is a client of. The request methods go through Queue, which adds the unit
 * and drops the text when there is no link. Routes and outputs off are registered in the zone at
 * once, without waiting for an answer, and the poll is then made due so that a fresh status
 * follows. The route and volume timers restarted here tell the reply parsing how long to disregard
 * reports that may predate a command.
 */
#include "drivers/videostormdrv/videostorm.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/avswitch/switchtext.h"
#include "drivers/avswitch/switchzones.h"
#include "drivers/videostormdrv/videostormi.h"
#include "drivers/videostormdrv/videostormmodels.h"
#include "drivers/videostormdrv/videostormzone.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

using avswitch::Text;
using namespace videostorm;

constexpr const char* kSource = ".\\videostorm";
constexpr int kPowerOnHoldOffMs = 1500;
constexpr int kRouteModeTimeoutMs = 800;
constexpr int kOffModeTimeoutMs = 700;
constexpr int kUnitOffHoldOffMs = 600;
constexpr int kUnitOnHoldOffMs = 800;

constexpr int kCycles[] = {3, 5, 7, 10, 20, 30, 60};

}  // namespace

// The model table gives the number of zones; a null def leaves the type at 0, which has no model
// and so no zones. The poll cycle starts at 10 s for a CMX and 20 s for a CRM, until ReadData or
// the drop list replaces it.
CVideoStorm::CVideoStorm(CSystemComponentDef* def)
    : CBusSwitch(def, "Output %d"),
      m_nType(def ? def->TypeID() : 0),
      m_nQueryCycle(videostorm::IsCMX(m_nType) ? 10000 : 20000) {
    const CModel* model = MatrixModel(m_nType);
    for (int i = 0, n = model ? model->outputs : 0; i < n; ++i) AddZone(new CVideoStormZone(this));
    AddSources(*this, m_nType);
    const bool wide = m_nType == kCMX44 || m_nType == kCMX1616V;
    m_nFeatures = IsCMX() ? 0x8008 : 0;
    // A CMX88 sets entries 0, 2 and 3 to 1, 1 and 12; a CMX44 sets entries 0, 1 and 3 to 0, 4 and
    // 12. An entry not set here keeps the base class's value.
    m_nBaseSettings[0] = IsCMX() && !wide ? 1 : 0;
    if (!IsCMX() || wide) m_nBaseSettings[1] = 4;
    if (IsCMX() && !wide) m_nBaseSettings[2] = 1;
    m_nBaseSettings[3] = 12;
    m_nClientSetting1 = IsCMX() ? 4 : 1;
    // Reports are read until the driver's own route or level asks them to wait.
    m_routeTimer.SetElapsed(kDueNowMs);
    m_volumeTimer.SetElapsed(kDueNowMs);
}

bool CVideoStorm::IsCMX() const { return videostorm::IsCMX(m_nType); }

int CVideoStorm::Unit() const { return IsCMX() ? DeviceNetID() : 0; }

CVideoStormInterface* CVideoStorm::Link() const { return LinkAs<CVideoStormInterface>(); }

// Reads in the order WriteData writes: the base data, then the cycle in milliseconds. A failed
// read returns 0 and leaves the previous cycle in place.
int CVideoStorm::ReadData(CQMFile* file, int version) {
    if (!CBusSwitch::ReadData(file, version)) return 0;
    if (version > kCycleVersion) {
        std::int32_t cycle = 0;
        if (!file->ReadInt(cycle)) return 0;
        m_nQueryCycle = cycle;
    }
    // CMX types are left out because an id without a kind is valid there: inputs 15 and 16 of the
    // CMX1616A would be taken for optical 5 and 6.
    if (!IsCMX()) {
        // Older data numbered the inputs without their kind.
        for (int i = 0; i < MaxSources(); ++i) {
            CAudioSource* source = Source(i);
            const int x = source->InputID();
            // Id 3 becomes 0x103 and id 13 becomes 0x203. Converted ids lie outside both ranges,
            // so reading them again changes nothing.
            if (x >= 1 && x <= 8) source->SetInputID(kCoax + x);
            if (x >= 11 && x <= 18) source->SetInputID(kOptical + x - 10);
        }
    }
    return 1;
}

int CVideoStorm::WriteData(CQMFile* file, int version) {
    return CBusSwitch::WriteData(file, version) && file->WriteInt(m_nQueryCycle) ? 1 : 0;
}

void CVideoStorm::RegisterEventServer() {
    CAudioZoneCtlr::RegisterEventServer();
    if (IsCMX()) CEventServer::CheckCommand(ID(), 1573, 10, 1);
}

// The message holds the current cycle, the number of choices, then a label and a value for each
// choice. Values are in milliseconds: the 5 second choice carries 5000.
int CVideoStorm::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(m_nQueryCycle);
    msg->PutInt(static_cast<int>(std::size(kCycles)));
    for (int seconds : kCycles) {
        msg->PutString(CQMString(Text("Query Cycle: %d seconds", seconds).c_str()));
        msg->PutInt(seconds * 1000);
    }
    return 1;
}

void CVideoStorm::SetConfigDropList(int value) {
    m_nQueryCycle = value;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CVideoStorm::Queue(const std::string& text, bool prefixed, int timeoutMs, int holdOffMs, int key) {
    if (CVideoStormInterface* link = Link())
        link->Queue(prefixed ? Unit() : CVideoStormInterface::kNoUnit, text, timeoutMs, holdOffMs, key);
}

// Output 1 with id 0x209 gives "V0109" on a CMX1616V; with id 0x203 it gives "V13O" on a CMX88.
// The four-digit forms leave out the input's kind, and in the last form whatever is not optical is
// written as 'D'.
std::string CVideoStorm::RouteText(int output, int inputId) const {
    const int input = inputId & kInputMask;
    if (m_nType == kCMX1616V) return Text("V%02d%02d", output, input);
    if (m_nType == kCMX1616A) return Text("A%02d%02d", output, input);
    return Text("V%d%d%c", output, input, inputId & kOptical ? 'O' : 'D');
}

// Queues the commands in the order the unit needs them: power on if it was last reported off, the
// mode command, then the route. The CRM84 has shorter forms of the first two. A zone or source of
// another controller is refused with 0.
int CVideoStorm::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    if (ZoneIndex(zone) < 0 || SourceIndex(source) < 0) return 0;
    const int output = zone->LogicalID();
    const int inputId = source->InputID();
    const int input = inputId & kInputMask;
    if (inputId & kCoax)
        Trace("SetActiveSource Output %d Input %d Coax", output, input);
    else if (inputId & kOptical)
        Trace("SetActiveSource Output %d Input %d TOS", output, input);
    else
        Trace("SetActiveSource Output %d Input %d Analog", output, input);
    // From here route reports are not taken over for kRouteGuardMs, so a status line from before
    // this route cannot put the old source back.
    m_routeTimer.Restart();
    const int defaultTimeout = CSwitchCommand::kDefaultTimeoutMs;
    const bool crm84 = m_nType == kCRM84;
    if (!m_bUnitPower) Queue(crm84 ? "C4F" : "CF3F", !crm84, defaultTimeout, kPowerOnHoldOffMs);
    Queue(crm84 ? "C3F" : "CF4F", !crm84, crm84 ? defaultTimeout : kRouteModeTimeoutMs);
    Queue(RouteText(output, inputId), true, defaultTimeout);
    zone->RegisterSourceIsOn(source->ID());
    MakePollDue();
    return 1;
}

// Scales 0 to 100 onto 0 to 255, rounding down: 50 becomes 127, sent as "G05127" for output 5. A
// level equal to the last known one is not sent again and still counts as success.
int CVideoStorm::SetZoneVolume(CAudioZone* zone, int volume) {
    if (ZoneIndex(zone) < 0) return 0;
    const int level = volume * 255 / 100;
    Trace("SetVolume %d  %d", volume, level);
    if (level == zone->m_nLastDeviceVolume || !Link()) return 1;
    const int output = zone->LogicalID();
    // Keyed by unit and output: a newer level of the same output replaces the queued one.
    Queue(Text("G%02d%03d", output, level), true, CSwitchCommand::kDefaultTimeoutMs, 0, Unit() * 100 + output);
    // With the level remembered, the device's own report of it is no change to ParseVolume.
    zone->m_nLastDeviceVolume = level;
    m_volumeTimer.Restart();
    return 1;
}

int CVideoStorm::SetMute(CAudioZone* zone, int mute) {
    if (ZoneIndex(zone) < 0) return 0;
    Queue(Text(mute ? "G%02dMT" : "G%02dMF", zone->LogicalID()), true, CSwitchCommand::kDefaultTimeoutMs);
    return 1;
}

// Input 00 stands for no input: output 3 goes off with "V0300" on a CMX1616V and with "V300D" on a
// CMX88.
void CVideoStorm::TurnOutputOff(CAudioZone* zone) {
    const int output = zone->LogicalID();
    Trace("Turn Output %d Off", output);
    Queue("CF4F", true, kOffModeTimeoutMs);
    if (m_nType == kCMX1616V)
        Queue(Text("V%02d00", output), true, CSwitchCommand::kDefaultTimeoutMs);
    else if (m_nType == kCMX1616A)
        Queue(Text("A%02d00", output), true, CSwitchCommand::kDefaultTimeoutMs);
    else
        Queue(Text("V%d00D", output), true, CSwitchCommand::kDefaultTimeoutMs);
    avswitch::RememberSource(*this, zone, false);
    zone->RegisterIsOn(0, 1);
    MakePollDue();
}

// For a CRM the search runs from the last source down, so the highest unconfigured input is taken;
// when all are configured the result is 0 and nothing is sent.
int CVideoStorm::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 472);
        return 0;
    }
    if (command == kCmdZoneOn) {
        zone->RegisterIsOn(1, 1);
        zone->SetDefaultSource();
        return 1;
    }
    if (command != kCmdOutputOff && command != kCmdZoneOff) return 0;
    if (IsCMX()) {
        TurnOutputOff(zone);
        return 1;
    }
    // A CRM output goes off by taking an input that nothing feeds.
    for (int i = MaxSources() - 1; i >= 0; --i)
        if (!Source(i)->InputConfigured()) return SetActiveSource(zone, Source(i));
    return 0;
}

CQMString CVideoStorm::GlobalCommandName(int n) {
    if (n == 0) return CQMString("Unit Power Off");
    if (n == 1) return CQMString("Unit Power On");
    return CQMString("ERROR");
}

// The power flag and the zones are not touched here; they change when ParseReply sees the unit's
// "CF3" line. The indexes match GlobalCommandName.
int CVideoStorm::ExecuteGlobalCommand(int n) {
    if (n == 0 || n == 1) {
        Queue(n == 0 ? "CF3T" : "CF3F", true, CSwitchCommand::kDefaultTimeoutMs, n == 0 ? kUnitOffHoldOffMs : kUnitOnHoldOffMs);
        MakePollDue();
    }
    return 1;
}
