/*
 * Carries messages between the thermostats and the serial bus. Commands and schedule entries wait
 * in two queues, from which the comm thread takes one message at a time, writes it and waits for
 * an answer of the same class. Whatever valid message arrives, answers included, goes to a third
 * queue, and the idle pass decodes it and hands it to the thermostats. The idle pass also sets the
 * clock and polls the zones in turn, but only when nothing is waiting to be sent. One lock guards
 * the three queues and is released before a message is sent or decoded.
 */
#include "drivers/honeywelldrv/enviracominterface.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/honeywelldrv/enviracom.h"
#include "drivers/honeywelldrv/enviracomvalues.h"
#include "varkel/house/numericinput.h"
#include "varkel/io/ioserver.h"
#include "varkel/links/commwake.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "enviracomi";
constexpr int kNotThermostatLine = 752;
// The most bytes AwaitAnswer takes in one read; a longer answer is gathered over several.
constexpr int kReadChunk = 256;
// The core's numbers for the network (their meaning is the core's).
constexpr int kNetworkParam1 = 500;
constexpr int kNetworkParam2 = 1000;

}  // namespace

CEnviracomInterface::CEnviracomInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, kNetworkParam1, kNetworkParam2) {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
}

CEnviracomInterface::~CEnviracomInterface() = default;

// Thermostats and Thermostat look for clients of this one type, so another type would get no
// reports.
int CEnviracomInterface::CanAccept(int typeId) { return typeId == CEnviracom::kTypeId ? 1 : 0; }

// The current value goes first, then the number of choices, then a text and a value for each. The
// count has to match the pairs that follow.
int CEnviracomInterface::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(m_nZoningOption);
    msg->PutInt(2);
    msg->PutString(CQMString("Simple Zoning"));
    msg->PutInt(0);
    msg->PutString(CQMString("Zone Manager Present"));
    msg->PutInt(1);
    return 1;
}

void CEnviracomInterface::SetConfigDropList(int value) {
    m_nZoningOption = value;
    // The option is stored first. DispatchReport lets this kind through under either setting, so
    // every thermostat hears of the change.
    DispatchReport(0, kReportZoning, value);
}

// The queues.

void CEnviracomInterface::Append(Queue& queue, std::unique_ptr<CEnviracomMessage> message) {
    {
        // The inner block frees the lock before the wake-up call, so the comm thread does not wake
        // just to wait for it.
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        queue.push_back(std::move(message));
    }
    // A message queued from a command's thread reaches the comm thread at once.
    CCommWake::CommandQueued();
}

// The match runs while the lock is held, so it should only look at the message and not call back
// into the queues. The order of the remaining messages is kept.
void CEnviracomInterface::Remove(Queue& queue, int instance, const std::function<bool(const CEnviracomMessage&)>& match) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const std::unique_ptr<CEnviracomMessage>& m) { return m->Instance() == instance && match(*m); }),
                queue.end());
}

void CEnviracomInterface::ClearQueues() {
    // Received messages are left alone; the idle pass still decodes them.
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_commands.clear();
    m_schedules.clear();
}

// Looks at waiting messages only: one that ProcessCommand has taken out to send is no longer
// counted.
bool CEnviracomInterface::HasQueued(int instance, int messageClass) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    for (const Queue* queue : {&m_commands, &m_schedules})
        for (const auto& m : *queue)
            if (m->Instance() == instance && m->Class() == messageClass) return true;
    return false;
}

std::vector<std::string> CEnviracomInterface::QueuedCommands() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    // Texts are copied under the lock, so the caller holds nothing that the comm thread may free.
    std::vector<std::string> texts;
    for (const auto& m : m_commands) texts.push_back(m->Text());
    return texts;
}

std::vector<std::string> CEnviracomInterface::QueuedSchedules() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    std::vector<std::string> texts;
    for (const auto& m : m_schedules) texts.push_back(m->Text());
    return texts;
}

std::vector<CEnviracom*> CEnviracomInterface::Thermostats() {
    std::vector<CEnviracom*> thermostats;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* thermostat = dynamic_cast<CEnviracom*>(Client(i))) thermostats.push_back(thermostat);
    return thermostats;
}

CEnviracom* CEnviracomInterface::Thermostat(int instance) {
    for (int i = 0, n = NClients(); i < n; ++i) {
        CBridgeClient* client = Client(i);
        if (!client || client->DeviceNetID() != instance) continue;
        // A client of another type with the same id asserts, and the search goes on behind it. An
        // id that nobody has gives null.
        if (auto* thermostat = dynamic_cast<CEnviracom*>(client)) return thermostat;
        AssertWrap(kSource, kNotThermostatLine);
    }
    return nullptr;
}

// The comm thread.

int CEnviracomInterface::HasCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_commands.empty() && m_schedules.empty() ? 0 : 1;
}

int CEnviracomInterface::FormatAndWrite(const CEnviracomMessage& message) {
    const std::string text = message.Text();
    // The last two characters of the text are written to the bus but kept out of the trace.
    if (TraceOn()) Trace("SEND: %s", text.substr(0, text.size() - 2).c_str());
    return Write(text.data(), static_cast<int>(text.size()));
}

// Empties the line buffer even after the answer has been found. Lines that do not parse are
// dropped, and class 0 asks for no answer.
std::unique_ptr<CEnviracomMessage> CEnviracomInterface::ExtractMessages(int messageClass) {
    std::unique_ptr<CEnviracomMessage> answer;
    for (std::string line; m_lines.TakeLine(&line);) {
        if (TraceOn()) Trace("RECV: %s", line.c_str());
        std::unique_ptr<CEnviracomMessage> message = CEnviracomMessage::Parse(line);
        if (!message || !message->Valid()) continue;
        // A copy, because the message itself moves on to the received queue: the answer to a query
        // is also the report that the idle pass registers.
        if (messageClass && !answer && message->Class() == messageClass) answer = std::make_unique<CEnviracomMessage>(*message);
        Append(m_received, std::move(message));
    }
    return answer;
}

int CEnviracomInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    // The buffer is shared with AwaitAnswer, so a line may begin in one and end in the other.
    m_lines.Append(bytes, n);
    ExtractMessages(0);
    return 1;
}

// Null has two meanings: with failed set the read broke down, without it the time ran out. Callers
// try again only in the second case.
std::unique_ptr<CEnviracomMessage> CEnviracomInterface::AwaitAnswer(int messageClass, bool* failed) {
    *failed = false;
    CQMTimer timer;
    while (timer.Elapsed() < kAnswerMs) {
        std::uint8_t chunk[kReadChunk];
        const std::uint32_t before = timer.Elapsed();
        const int n = Read(chunk, kReadChunk, kReadWaitMs);
        if (n < 0) {
            *failed = true;
            return nullptr;
        }
        if (n == 0) {
            // A read that returns nothing without having waited would make this loop spin, so the
            // pause is made here.
            if (timer.Elapsed() == before) QMSleep(kReadWaitMs);
            continue;
        }
        m_lines.Append(chunk, n);
        if (auto answer = ExtractMessages(messageClass)) return answer;
    }
    return nullptr;
}

// Returns 0 when a write or read fails, or when a message to all stays unanswered. A single silent
// thermostat still gives 1, as the link itself works.
int CEnviracomInterface::ExchangeMessage(const CEnviracomMessage& message) {
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        if (!FormatAndWrite(message)) return 0;
        // The clock is set without an answer.
        if (message.Class() == kClock) return 1;
        bool failed = false;
        if (AwaitAnswer(message.Class(), &failed)) return 1;
        if (failed) return 0;
        Trace("Timeout Waiting for Response StatID: %d Class: 0x%04X Try #%d", message.Instance(), message.Class(), attempt);
    }
    const int instance = message.Instance();
    // Without an instance there is no thermostat to mark lost, and the queues stay as they are.
    if (instance == 0) {
        Trace("Global Command Failed, all TSTATS not OK");
        return 0;
    }
    Trace("Command Failed for TSTAT #%d setting to not OK", instance);
    const auto all = [](const CEnviracomMessage&) { return true; };
    // What else waits for this thermostat would run through the same timeouts one by one and hold
    // up the other zones.
    Remove(m_commands, instance, all);
    Remove(m_schedules, instance, all);
    // The loss also clears its report flags, so later polls ask for everything and upload the
    // schedule again once it answers.
    DispatchReport(instance, kReportMode, CHVACSystem::kLost);
    return 1;
}

// Reads the entry back and returns 2 when it matches, 1 when the answer differs, and 0 when the
// link failed or no answer came.
int CEnviracomInterface::ValidateSchedule(const CEnviracomMessage& sent) {
    Trace("Schedule Command accepted, validating");
    CEnviracomMessage query(kSchedule, sent.Instance(), 'Q', 1);
    // This byte holds the day and period, which is all the thermostat needs to find the entry.
    query.SetByte(0, sent.Byte(0));
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        if (!FormatAndWrite(query)) return 0;
        bool failed = false;
        const std::unique_ptr<CEnviracomMessage> answer = AwaitAnswer(kSchedule, &failed);
        if (failed) return 0;
        if (!answer) {
            Trace("Timeout Waiting for Response Class: (Validating Schedule) StatID: %d Try #%d", sent.Instance(), attempt);
            continue;
        }
        // Compared as whole degrees, so a small difference in the raw units that rounds away does
        // not fail the entry.
        const auto same = [&](int at) { return enviracom::ToFahrenheit(static_cast<std::int16_t>(answer->Word(at))) ==
                                                  enviracom::ToFahrenheit(static_cast<std::int16_t>(sent.Word(at))); };
        // The length comes first, since the tests after it read up to byte 7. The mask takes the
        // entry marks off the start time: 0xC168 becomes 0x168, or 360.
        if (answer->Length() >= 8 && same(3) && same(5) && answer->Byte(0) == sent.Byte(0) &&
            (answer->Word(1) & 0x3FF) == (sent.Word(1) & 0x3FF) && answer->Byte(7) == sent.Byte(7)) {
            Trace("Schedule Command Validated OK");
            return 2;
        }
        Trace("Schedule Command Validation FAILED");
        return 1;
    }
    Trace("Schedule Commmand FAILED: No Response");
    return 0;
}

int CEnviracomInterface::ProcessCommand() {
    std::unique_ptr<CEnviracomMessage> message;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        // Commands go first, so a user's change does not wait behind an upload of up to 28 entries
        // for each thermostat.
        Queue& queue = m_commands.empty() ? m_schedules : m_commands;
        if (queue.empty()) return 1;
        // Taken out under the lock and sent without it, so other threads can go on queueing during
        // the timeouts.
        message = std::move(queue.front());
        queue.pop_front();
    }
    int result = ExchangeMessage(*message);
    // Instance 0 addresses all zones and has no thermostat of its own.
    CEnviracom* thermostat = message->Instance() ? Thermostat(message->Instance()) : nullptr;
    if (message->IsSchedule() && thermostat) {
        // An answer to the write is not proof enough, so the entry is read back before it counts
        // as sent.
        const int validated = result ? ValidateSchedule(*message) : 0;
        if (validated == 0) result = 0;
        if (validated == 2) {
            Trace("Sched Data Sent Day = %d SP = %d TSTAT =%d", message->ScheduleDay(), message->SchedulePeriod(), message->Instance());
            thermostat->SetEntryPending(message->ScheduleDay(), message->SchedulePeriod(), 0);
        } else {
            // Sent again with the next poll.
            thermostat->SetReportFlag(CEnviracom::kScheduleSent, false);
            // QueueSchedule passes over entries that are not pending, so without this mark the
            // resend would leave the entry out.
            thermostat->SetEntryPending(message->ScheduleDay(), message->SchedulePeriod(), 1);
        }
    }
    if (result) {
        // The counts are read under the lock because other threads may be adding messages.
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        Trace("Command OK %d Pending Commands %d Pending Schedule Commands", static_cast<int>(m_commands.size()),
              static_cast<int>(m_schedules.size()));
    }
    return result;
}

void CEnviracomInterface::Connected(int connected) {
    // Makes the next idle pass with a running comm thread set the clock and poll every zone at
    // once instead of one by one.
    m_bStartup = 1;
    CDeviceNetwork::Connected(connected);
    // Messages queued for the earlier state of the link are dropped; the polls after startup
    // rebuild what is needed.
    ClearQueues();
    for (CEnviracom* thermostat : Thermostats()) thermostat->ApplyReport(kReportMode, CHVACSystem::kLost);
}

// Decoding, on the idle pass.

void CEnviracomInterface::SetOutdoor(int userData, const char* what, double value) {
    // The input is found by its user data and created at the first reading, so a system without
    // outdoor sensors gets none. A write is asked for so that the new input is saved.
    CNumericInput* input = InputByUserData(userData);
    if (!input) {
        const std::string name = NarrowText(ProducerName()) + " " + what + " Sensor";
        input = AddNewInput(CQMString(name.c_str()));
        input->SetUserData(userData);
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    }
    if (input->Set(value)) CIOServer::RegisterNumericChange(input->ID());
}

void CEnviracomInterface::DecodeSetpoint(const CEnviracomMessage& message, int at, int kind) {
    const int raw = message.Word(at);
    // Not available: nothing to register (it would read as 622 degrees).
    if (raw == enviracom::kNotAvailable) return;
    // The cast keeps temperatures below zero: 0xFF9C is -100, not 65436.
    DispatchReport(message.Instance(), kind, enviracom::ToFahrenheit(static_cast<std::int16_t>(raw)));
}

void CEnviracomInterface::DecodeReport(const CEnviracomMessage& message) {
    const int instance = message.Instance();
    switch (message.Class()) {
        case kOutdoorHumidity:
            // A percentage cannot exceed 100, so a higher byte means no reading, and the input
            // keeps its last value.
            if (message.Byte(0) > 100) Trace("Outdoor Humidity Not Available");
            else SetOutdoor(kHumidityInput, "Humidity", message.Byte(0));
            break;
        case kOutdoorTemp:
            if (message.Word(0) == enviracom::kNotAvailable) Trace("Outdoor Temp Not Available");
            else SetOutdoor(kTemperatureInput, "Temperature", enviracom::ToFahrenheit(static_cast<std::int16_t>(message.Word(0))));
            break;
        case kRoomTemp: {
            // Read as signed: 0xF6 is 10 below zero. 0x80 gives -128, which counts as no reading
            // and marks the thermostat lost.
            const int degrees = static_cast<std::int8_t>(message.Byte(0));
            if (degrees == -128) DispatchReport(instance, kReportMode, CHVACSystem::kLost);
            else DispatchReport(instance, kReportRoomTemp, degrees);
            break;
        }
        case kFan:
            // A fan message for all zones counts only with bit 0x40 set in its second byte; one
            // for a single zone is always taken.
            if (instance == 0 && !(message.Byte(1) & 0x40)) Trace("Ignoring Global Fan Switch Setting");
            else DispatchReport(instance, kReportFan, message.Byte(0) ? 1 : 0);
            break;
        case kSystemSwitch:
            // With a zone manager the shared switch says nothing about a zone. The mode is in the
            // low four bits, so 0x13 is read as 3.
            if (instance == 0 && m_nZoningOption == 1) Trace("Ignoring System Switch Setting");
            else DispatchReport(instance, kReportMode, enviracom::CoreMode(message.Byte(0) & 0x0F));
            break;
        case kSetpoints:
            DecodeSetpoint(message, 0, kReportHeat);
            DecodeSetpoint(message, 3, kReportCool);
            // Comes after the set points, whose registration may have proposed a hold or a resume;
            // the state the thermostat itself reports then has the last word.
            DispatchReport(instance, kReportProgram, enviracom::CoreProgramState(message.Byte(2)));
            break;
        case kEquipment: DispatchReport(instance, kReportRelays, enviracom::RelayBits(message.Byte(2))); break;
        default: break;
    }
}

void CEnviracomInterface::DispatchReport(int instance, int kind, int value) {
    // A report for one zone goes to that thermostat alone and is dropped when no client has the
    // id.
    if (instance != 0) {
        if (CEnviracom* thermostat = Thermostat(instance)) thermostat->ApplyReport(kind, value);
        return;
    }
    // With a zone manager, a system-wide report reaches the thermostats only if it is a loss or
    // the zoning option itself.
    if (m_nZoningOption == 1 && !(kind == kReportMode && value == CHVACSystem::kLost) && kind != kReportZoning) {
        Trace("Ignoring System Wide Info for Complex Zoning");
        return;
    }
    for (CEnviracom* thermostat : Thermostats()) thermostat->ApplyReport(kind, value);
}

void CEnviracomInterface::OnInterfaceIdle() {
    for (;;) {
        std::unique_ptr<CEnviracomMessage> message;
        {
            // Freed before decoding, because ApplyReport asks HasQueued, which takes the same
            // lock.
            CQMCriticalLock lock(m_lock, kSource, __LINE__);
            if (m_received.empty()) break;
            message = std::move(m_received.front());
            m_received.pop_front();
        }
        DecodeReport(*message);
    }
    // New polls wait until both queues are empty, so a slow or silent bus does not make them pile
    // up.
    if (!CommThread() || HasCommand()) return;
    // Under simple zoning the shared switch is asked for here, at startup and then at intervals,
    // since PollZone leaves it out.
    if (m_nZoningOption == 0 && (m_zoningTimer.Elapsed() > kZoningQueryMs || m_bStartup)) {
        m_zoningTimer.Restart();
        Append(m_commands, std::make_unique<CEnviracomMessage>(kSystemSwitch, 0, 'Q', 3));
    }
    const std::vector<CEnviracom*> thermostats = Thermostats();
    if (m_bStartup) {
        SetClock();
        m_clockTimer.Restart();
        for (CEnviracom* thermostat : thermostats) PollZone(thermostat);
        // Tells the thermostats the option, which they otherwise hear of only when it is changed.
        DispatchReport(0, kReportZoning, m_nZoningOption);
        m_pollTimer.Restart();
        m_bStartup = 0;
        return;
    }
    // From here on one zone is polled each time, which spreads the traffic over the bus.
    if (m_pollTimer.Elapsed() <= kPollMs) return;
    if (m_clockTimer.Elapsed() > kClockMs) {
        SetClock();
        m_clockTimer.Restart();
    }
    m_pollTimer.Restart();
    if (thermostats.empty()) return;
    // The list may have shrunk since the last poll: an index of 3 with two thermostats left
    // becomes 1.
    m_nPollIndex = std::min(m_nPollIndex, static_cast<int>(thermostats.size()) - 1);
    PollZone(thermostats[static_cast<std::size_t>(m_nPollIndex)]);
    // Three thermostats are polled as 0, 1, 2 and then 0 again.
    m_nPollIndex = (m_nPollIndex + 1) % static_cast<int>(thermostats.size());
}
