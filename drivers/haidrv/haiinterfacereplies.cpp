// Frames from the controller: uploads, and replies matched to the request at the head.
#include <vector>

#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/hailightingcontroller.h"
#include "drivers/haidrv/haisecurity.h"
#include "drivers/haidrv/haitstat.h"
#include "platform/clock.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = ".\\haii.cpp";
constexpr int kZoneRangeLine = 1468;
constexpr int kThermostatRangeLine = 1520;
constexpr int kThermostatRecord = 7;
// Data byte 13 + n of the system status is area n's mode.
constexpr int kFirstAreaMode = 3 + 14;

}  // namespace

void CHAIInterface::HandleMessage(const std::uint8_t* frame, int length) {
    const int type = frame[2];
    if (type == kNameData) return HandleNameRecord(frame, length);
    if (type == kSetupData) StoreSetupBlock(frame, length);
    if (type == kEndOfData && EndOfData()) return;
    CHAIMessage* head = m_bAwaitingReply ? Head() : nullptr;
    if (!head) {
        Trace("Unsolicited Message");
        return;
    }
    m_bAwaitingReply = false;
    if (ParseReply(*head, frame, length)) {
        Trace("RECEIVED RESPONSE OK 0x%02X", type);
        DropHead();
        // A partition made after the login would otherwise stay out of touch until the next one.
        SetLinkLost(false);
        return;
    }
    ReplyFailed(*head, type);
}

void CHAIInterface::ReplyFailed(const CHAIMessage& head, int receivedType) {
    const int attempts = ++Head()->attempts;
    if (attempts > kMaxAttempts) {
        Trace("Too many retries, killing message");
        DropHead();
        if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors();
        Connected(1);
        m_temperaturePoll.SetElapsed(static_cast<std::int32_t>(kTemperaturePollMs));
        return;
    }
    Trace("ERROR: Expected 0x%02X got 0x%02X Attempt %d", head.Type(), receivedType, attempts);
    platform::Sleep(kWrongReplyPauseMs);
}

bool CHAIInterface::ParseReply(const CHAIMessage& request, const std::uint8_t* frame, int length) {
    const int type = frame[2];
    const std::uint8_t* data = frame + 3;
    const int bytes = length - 1;
    const HAIModel& model = Figures();
    CHAISecurity* security = SecurityComponent();
    switch (request.Type()) {
    case kCommand:
        Trace(type == CHAIMessage::kAcknowledge ? "Command OK" : "Command Failed");
        return true;
    case kRequestSystemInformation: {
        if (type != kSystemInformation || bytes < 1) return false;
        if (const HAIModelCode* code = HAIFindModelCode(data[0])) {
            m_nModel = code->model;
            Trace("HAI Type %s", code->name);
        } else {
            Trace("Unrecognized Type");
        }
        QueueZoneStatusRequests();
        return true;
    }
    case kRequestSystemStatus:
        if (type != kSystemStatus) return false;
        if (length + 2 < kFirstAreaMode + model.areas) {
            Trace("System status too short for %d areas", model.areas);
            return false;
        }
        if (security) security->AreaModes(frame + kFirstAreaMode, model.areas);
        return true;
    case kRequestZoneStatus: {
        const int first = request.Bytes()[3], last = request.Bytes()[4];
        if (request.statusPoints) {
            if (length < 2 * (last - first) + 3) return false;
            std::vector<std::uint8_t> points;
            for (int i = 0; i + 1 < bytes; i += 2) points.push_back(data[i]);
            if (security) security->Troubles(points);
            return true;
        }
        if (type != kZoneStatus) return false;
        const int count = bytes / 2;
        if (first - 1 < 0 || first - 1 + count > model.zones) {
            AssertWrap(kSource, kZoneRangeLine);
            return false;
        }
        if (security) security->ZoneStatus(first, data, count);
        if (m_bNamesWanted) {
            QueueNameRequest();
            m_bNamesWanted = false;
        }
        return true;
    }
    case kRequestTemperatures: {
        if (type != kTemperatures) return false;
        const int first = request.Bytes()[3], count = bytes / 4;
        if (first < 1 || first - 1 + count > model.zones) {
            Trace("Temperatures of zones %d to %d do not fit the model", first, first + count - 1);
            return false;
        }
        if (security) security->Temperatures(first, data, count);
        return true;
    }
    case kRequestEvents:
        if (type != kEvents) return false;
        for (int i = 0; i + 1 < bytes; i += 2)
            if (security) security->Event(data[i], data[i + 1]);
        return true;
    case kRequestUnitStatus: {
        if (type != kUnitStatus) return false;
        // The range went in two bytes each once a unit above 255 was in it.
        const std::uint8_t* range = request.Bytes() + 3;
        const int first = request.Count() > 5 ? range[0] << 8 | range[1] : range[0];
        if (CHAILightingController* lighting = LightingController()) lighting->ApplyUnitStatus(frame, first, length);
        return true;
    }
    case kRequestThermostatStatus: {
        if (type != kThermostatStatus) return false;
        const int first = request.Bytes()[3];
        if (first == 0 || first - 1 >= model.thermostats) {
            AssertWrap(kSource, kThermostatRangeLine);
            return false;
        }
        for (int i = 0; i < bytes / kThermostatRecord; ++i)
            if (CHAITStat* thermostat = ThermostatByNetID(first + i)) thermostat->OmniStatus(data + kThermostatRecord * i);
        return true;
    }
    default:
        return true;
    }
}
