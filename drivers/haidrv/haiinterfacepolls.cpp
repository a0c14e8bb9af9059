// The requests the link builds and the fixed timers that queue them.
#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/hailightingcontroller.h"
#include "drivers/haidrv/haisecurity.h"
#include "drivers/haidrv/haitstat.h"

namespace {

constexpr int kTemperatureBlock = 16;
constexpr int kUnitGroup = 16;
constexpr int kLastUnit = 1024;

// A request for the objects first to last, one byte each.
std::unique_ptr<CHAIMessage> RangeRequest(int type, int first, int last) {
    auto message = std::make_unique<CHAIMessage>(type);
    message->Append(static_cast<std::uint8_t>(first));
    message->Append(static_cast<std::uint8_t>(last));
    message->AppendCRC();
    return message;
}

}  // namespace

void CHAIInterface::QueueRequest(int type, int priority) {
    auto message = std::make_unique<CHAIMessage>(type);
    message->AppendCRC();
    QueueMessage(std::move(message), priority);
}

int CHAIInterface::ProcessStatusQuery() {
    if (UploadHoldsPolls() || !SecurityComponent()) return 1;
    {
        CQMCriticalLock lock(*this, "haii", __LINE__);
        if (!m_pending.empty()) return 1;
    }
    if (m_eventPoll.Elapsed() > kEventPollMs) {
        QueueRequest(kRequestEvents);
        m_eventPoll.Restart();
    }
    if (m_statusPoll.Elapsed() > kStatusPollMs) {
        m_statusPoll.Restart();
        QueueRequest(kRequestSystemStatus);
        QueueZoneStatusRequests();
        if (!Thermostats().empty()) QueueThermostatStatusRequests();
        QueueUnitStatusRequests();
    }
    if (m_temperaturePoll.Elapsed() > kTemperaturePollMs) {
        QueueTemperatureRequests();
        m_temperaturePoll.Restart();
    }
    return 1;
}

bool CHAIInterface::UploadHoldsPolls() const {
    return (m_bNamesInProgress && m_namesTimer.Elapsed() < kUploadMs) || (m_bSetupInProgress && m_setupTimer.Elapsed() < kUploadMs);
}

void CHAIInterface::QueueZoneStatusRequests() {
    const HAIModel& model = Figures();
    for (const auto& [first, last] : HAIZoneStatusRanges(model.zones)) QueueMessage(RangeRequest(kRequestZoneStatus, first, last));
    if (model.lastStatusPoint == 0) return;
    auto points = RangeRequest(kRequestZoneStatus, model.firstStatusPoint, model.lastStatusPoint);
    points->statusPoints = 1;
    QueueMessage(std::move(points));
}

void CHAIInterface::QueueTemperatureRequests() {
    CHAISecurity* security = SecurityComponent();
    if (!security) return;
    for (int first = 1; first < Figures().zones; first += kTemperatureBlock) {
        bool wanted = false;
        for (int zone = first; zone < first + kTemperatureBlock && !wanted; ++zone) wanted = security->IsNumericZoneNumber(zone);
        if (wanted) QueueMessage(RangeRequest(kRequestTemperatures, first, first + kTemperatureBlock - 1));
    }
}

void CHAIInterface::QueueThermostatStatusRequests() {
    for (const auto& [first, last] : HAIThermostatRanges(Figures().thermostats)) QueueMessage(RangeRequest(kRequestThermostatStatus, first, last));
}

// One request per group of 16 units that holds a known unit, from its lowest to its highest.
void CHAIInterface::QueueUnitStatusRequests() {
    CHAILightingController* lighting = LightingController();
    if (!lighting) return;
    for (int group = 1; group <= kLastUnit; group += kUnitGroup) {
        int first = 0, last = 0;
        for (int unit = group; unit < group + kUnitGroup; ++unit)
            if (lighting->UnitByNumber(unit)) {
                if (!first) first = unit;
                last = unit;
            }
        if (!first) continue;
        auto message = std::make_unique<CHAIMessage>(kRequestUnitStatus);
        for (int unit : {first, last}) {
            if (last > 255) message->Append(static_cast<std::uint8_t>(unit >> 8));
            message->Append(static_cast<std::uint8_t>(unit));
        }
        message->AppendCRC();
        QueueMessage(std::move(message));
    }
}

void CHAIInterface::QueueNameRequest() { QueueUploadRequest(kRequestNames, m_bNamesInProgress, m_namesTimer); }

void CHAIInterface::QueueSetupRequest() { QueueUploadRequest(kRequestSetup, m_bSetupInProgress, m_setupTimer); }

// The controller answers with the upload's records, not with a reply.
void CHAIInterface::QueueUploadRequest(int type, bool& inProgress, CQMTimer& timer) {
    auto message = std::make_unique<CHAIMessage>(type);
    message->expectsReply = 0;
    message->AppendCRC();
    QueueMessage(std::move(message));
    inProgress = true;
    timer.Restart();
}
