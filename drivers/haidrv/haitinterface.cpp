/*
 * Holds a dialogue of single requests and replies with the thermostats on one line. Polls, clock
 * settings and register writes all pass through QueueFrame; ProcessCommand sends the front frame
 * and keeps it in m_lastSent, which later tells HandleReply how to read the answer.
 * m_bAwaitingReply holds back the next frame until a thermostat's reply or a time-out in
 * OnInterfaceIdle clears it. After a Reset the same path carries the address search, which
 * FinishLastSent moves on, and polling starts only when the search is over.
 */
#include "drivers/haidrv/haitinterface.h"

#include <cstdio>

#include "drivers/haidrv/haimessage.h"
#include "drivers/haidrv/haireplies.h"
#include "drivers/haidrv/haitstat.h"
#include "platform/clock.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemfamily.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = ".\\haiti.cpp";
constexpr int kNoPortLine = 288;
constexpr int kNothingSentLine = 646;
constexpr int kNotClientLine = 858;
constexpr int kNetworkParam1 = 1024;
constexpr int kNetworkParam2 = 5000;
constexpr int kClimateFamily = 4;
constexpr int kFactoryMode = 1;
// The outside temperature a thermostat takes as none.
constexpr int kNoOutsideTemp = 255;
constexpr int kGroup1Values = 6;
constexpr int kGroup2Values = 3;

}  // namespace

CHAITInterface::CHAITInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, kNetworkParam1, kNetworkParam2),
      m_reader([this](const std::uint8_t* reply, int size) { HandleReply(reply, size); },
               [this](const char* what, bool receiveError) {
                   Trace("%s", what);
                   if (receiveError) CountReceiveError();
               }) {
    SetDefaultSerial(0, 300, 0, 0, 8, 1);
}

int CHAITInterface::CanAccept(int typeId) { return typeId == CHAITStat::kType ? 1 : 0; }

void CHAITInterface::Reset() {
    m_bAdded = false;
    {
        CQMCriticalLock lock(*this, "haiti", __LINE__);
        m_queue.clear();
    }
    m_nSearch = 1;
    // A group 1 request serves as the probe; FinishLastSent queues the one for the next address.
    QueueFrame(HAITFrame(m_nSearch, kGroup1, {}));
}

int CHAITInterface::HasCommand() {
    if (m_bAwaitingReply) return 0;
    CQMCriticalLock lock(*this, "haiti", __LINE__);
    return m_queue.empty() ? 0 : 1;
}

int CHAITInterface::ProcessCommand() {
    std::vector<std::uint8_t> frame;
    {
        CQMCriticalLock lock(*this, "haiti", __LINE__);
        // During a search this may call QueueFrame, which takes the lock already held here, so the
        // lock must be one that the same thread can enter twice. With no request left open it does
        // nothing.
        FinishLastSent();
        if (m_queue.empty()) return 0;
        frame = std::move(m_queue.front());
        m_queue.pop_front();
    }
    Trace("send: %s", HAIHex(frame.data(), static_cast<int>(frame.size())).c_str());
    const int sent = Write(frame.data(), static_cast<int>(frame.size()));
    // Only a frame that Write accepted starts the reply timer and is remembered.
    if (sent) {
        m_bAwaitingReply = true;
        m_replyTimer.Restart();
        m_lastSent = std::move(frame);
    }
    return sent;
}

int CHAITInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_reader.Receive(bytes, n);
    return 1;
}

void CHAITInterface::HandleReply(const std::uint8_t* reply, int size) {
    Trace("recv: %s", HAIHex(reply, size).c_str());
    if (m_lastSent.empty()) {
        AssertWrap(kSource, kNothingSentLine);
        return;
    }
    // Address and kind come from the request, since the reply's own second byte is not consulted
    // for the kind.
    const int address = m_lastSent[0] & 0x7F, kind = m_lastSent[1] & 0x0F;
    // Another thermostat's answer is not this one's news.
    if ((reply[0] & 0x7F) != address) {
        Trace("Reply from address %d to a request of address %d dropped", reply[0] & 0x7F, address);
        CountReceiveError();
        return;
    }
    // Known thermostats are looked up before the search is considered, so a search updates them
    // and does not add a second one at the same address.
    if (CHAITStat* thermostat = ThermostatByAddress(address)) {
        // Two leading bytes and the sum are left out: a 9-byte reply passes on 6 values.
        ApplyReply(*thermostat, kind, reply + 2, size - 3);
        m_bAwaitingReply = false;
        m_nTimeouts = 0;
    } else if (m_nSearch) {
        m_bAwaitingReply = false;
        AddThermostat(address);
    }
    // This has to come last, as it clears the request that the code above works from; in a search
    // it also queues the next address.
    FinishLastSent();
}

void CHAITInterface::ApplyReply(CHAITStat& thermostat, int kind, const std::uint8_t* data, int n) {
    const int address = thermostat.DeviceNetID();
    // The least data each kind needs, so the handlers can index without checks of their own:
    // Group1 reads values 0 to 5 and wants 6, a register read wants the register and its value.
    const int wanted = kind == kRead ? 2 : kind == kGroup1 ? kGroup1Values : kind == kGroup2 ? kGroup2Values : 0;
    if (n < wanted) {
        Trace(". TStat(%d) Short reply", address);
        return;
    }
    switch (kind) {
    case kRead:
        Trace(". TStat(%d) Register %d= %d", address, data[0], data[1]);
        if (data[0] == kRelays) thermostat.Relays(data[1]);
        return;
    case kWrite:
        Trace(". Error Ack");
        return;
    case kGroup1:
        Trace(". TStat(%d) Group 1 data", address);
        thermostat.Group1(data);
        return;
    case kGroup2:
        thermostat.Group2(data);
        return;
    default:
        Trace(". Unknown MSG");
        return;
    }
}

void CHAITInterface::AddThermostat(int address) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(kClimateFamily) : nullptr;
    if (!family) return;
    // Asked before the new component exists, so the notice goes out only while the system counts
    // no climate component yet.
    if (system->NHVAC() == 0) system->NotifyLayoutChanged();
    char name[32];
    std::snprintf(name, sizeof name, "Thermostat:ID%d", address);
    CSystemComponent* component = family->AddNewComponent(CHAITStat::kType, CQMString(name), kFactoryMode);
    auto* client = dynamic_cast<CBridgeClient*>(component);
    // Covers a missing component as well as one of another type, since dynamic_cast turns null
    // into null.
    if (!client) {
        AssertWrap(kSource, kNotClientLine);
        return;
    }
    if (component->ID() == 0) component->SetID(CIDServer::NewID());
    component->Install();
    client->SetBridge(CommThread());
    client->SetDeviceNetID(address);
    AddClient(client);
    system->NotifyConfigChanged();
    // Leaves the rebuild of the house to OnInterfaceIdle, so several finds in one search cost a
    // single rebuild.
    m_bAdded = true;
}

void CHAITInterface::FinishLastSent() {
    // Each request is finished once: a second call finds m_lastSent empty and cannot skip an
    // address.
    if (m_lastSent.empty()) return;
    m_lastSent.clear();
    if (!m_nSearch) return;
    // After address 32 the count reaches 33 and is set to 0, which ends the search and lets
    // ProcessStatusQuery poll.
    if (++m_nSearch > kLastAddress) m_nSearch = 0;
    else QueueFrame(HAITFrame(m_nSearch, kGroup1, {}));
    ReportSearch();
}

void CHAITInterface::ReportSearch() {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    if (!m_nSearch) return system->BroadcastConfigUpdate(100, CQMString(""), 0);
    char text[32];
    std::snprintf(text, sizeof text, "Searching: ID %d", m_nSearch);
    system->BroadcastConfigUpdate(m_nSearch * 100 / 127, CQMString(text), 0);
}

// The search asks one address at a time, so the thermostats wait for its end.
int CHAITInterface::ProcessStatusQuery() {
    if (!CommThread()) {
        AssertWrap(kSource, kNoPortLine);
        return 1;
    }
    if (m_nSearch) return 1;
    {
        CQMCriticalLock lock(*this, "haiti", __LINE__);
        // A new round waits until the last one has been sent. Otherwise rounds would pile up, and
        // QueueFrame would drop the oldest frames, commands among them.
        if (!m_queue.empty()) return 1;
    }
    const int outside = CHVACServer::OutsideTempF();
    for (CHAITStat* thermostat : CHAITStat::On(*this)) {
        const int address = thermostat->DeviceNetID();
        QueueFrame(HAITFrame(address, kGroup1, {}));
        QueueFrame(HAITFrame(address, kGroup2, {}));
        QueueFrame(HAITFrame(address, kRead, {kRelays, 1}));
        // OutsideTempDue restarts its timer when it says yes, so it is asked last, once there is a
        // temperature to send.
        if (outside != kNoOutsideTemp && outside != CHVACServer::kNoOutsideTemp && thermostat->OutsideTempDue())
            WriteRegister(address, kOutsideTemp, HAIRawTemperature(outside));
    }
    return 1;
}

void CHAITInterface::OnInterfaceIdle() {
    // The thermostats the search added bind to the line as the house is built again.
    if (m_bAdded && !m_nSearch) {
        if (CSystem* system = CSystem::Instance()) {
            system->OnSystemExit(0);
            system->NotifyWrite();
            system->OnSystemInit();
        }
        // Cleared so that the rebuild happens once and not at every idle call.
        m_bAdded = false;
    }
    if (m_clockTimer.Elapsed() > kClockMs) {
        for (CHAITStat* thermostat : CHAITStat::On(*this)) SendClock(thermostat->DeviceNetID());
        m_clockTimer.Restart();
    }
    if (m_bAwaitingReply && m_replyTimer.Elapsed() > kReplyMs) TimeOut();
}

void CHAITInterface::TimeOut() {
    // The fifth time-out in a row takes the count past 4; a reply from a known thermostat sets it
    // back to 0. Silent addresses in a search count too.
    if (++m_nTimeouts > kTimeoutsAllowed) {
        Trace("ERROR: Timeout waiting for response");
        CountReceiveError();
        for (CHAITStat* thermostat : CHAITStat::On(*this)) thermostat->RegisterHVACState(CHVACSystem::kLost);
        m_nTimeouts = 0;
    }
    m_bAwaitingReply = false;
    // Gives up the request without a retry; this is also how a search gets past an address where
    // nobody answers.
    FinishLastSent();
}

void CHAITInterface::CountReceiveError() {
    if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors();
}

void CHAITInterface::WriteRegister(int address, int reg, int value) {
    QueueFrame(HAITFrame(address, kWrite, {static_cast<std::uint8_t>(reg), static_cast<std::uint8_t>(value)}));
}

void CHAITInterface::SendClock(int address) {
    // Read once, so that the four registers are set from the same moment.
    const platform::SystemTime now = platform::LocalTime();
    WriteRegister(address, kDayOfWeek, now.wDayOfWeek);
    WriteRegister(address, kHours, now.wHour);
    WriteRegister(address, kMinutes, now.wMinute);
    WriteRegister(address, kSeconds, now.wSecond);
}

void CHAITInterface::QueueFrame(std::vector<std::uint8_t> frame) {
    CQMCriticalLock lock(*this, "haiti", __LINE__);
    while (static_cast<int>(m_queue.size()) >= kMaxQueued) m_queue.pop_front();
    m_queue.push_back(std::move(frame));
}

CHAITStat* CHAITInterface::ThermostatByAddress(int address) { return CHAITStat::On(*this, address); }

std::vector<std::vector<std::uint8_t>> CHAITInterface::Queued() {
    CQMCriticalLock lock(*this, "haiti", __LINE__);
    // A copy made under the lock, which the caller can read without holding it.
    return {m_queue.begin(), m_queue.end()};
}
