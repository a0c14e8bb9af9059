#include "drivers/x10drv/insteonproc.h"

#include <cstring>

#include "common/qmtime.h"
#include "drivers/x10drv/insteon.h"
#include "drivers/x10drv/insteondev.h"
#include "drivers/x10drv/x10text.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmtimer.h"

namespace {

constexpr std::uint8_t kStart = 0x02;
constexpr std::uint8_t kWriteMemory = 0x40;
constexpr std::uint8_t kReadMemory = 0x42;
constexpr std::uint8_t kDeviceAck = 0x45;
constexpr std::uint8_t kMaskMemory = 0x46;
constexpr std::uint8_t kEvent = 0x47;
constexpr std::uint8_t kIdentify = 0x48;
constexpr std::uint8_t kInsteonMessage = 0x4F;
constexpr std::uint8_t kReceivedEvent = 0x04;
constexpr std::uint8_t kAccepted = 0x06;
constexpr int kMessageBytes = 6;
constexpr int kMessageAddress = 0x01A4;
constexpr int kSendControl = 0x0142;
constexpr int kX10Register = 0x0165;
constexpr int kX10Control = 0x0166;
constexpr std::uint8_t kDirectFlags = 0x0F;
constexpr std::uint8_t kSetAddressHigh = 0x28;
constexpr std::uint8_t kPoke = 0x29;
constexpr std::uint8_t kPeek = 0x2B;
constexpr int kCommand2At = 10;
constexpr std::uint32_t kRefusedPauseMs = 1000;
constexpr std::uint32_t kInboundHoldMs = 250;
constexpr std::uint32_t kTriggerTimeoutMs = 1500;
constexpr std::uint32_t kAckReadMs = 100;
constexpr std::uint32_t kAckPauseMs = 50;

std::uint8_t High(int value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }
std::uint8_t Low(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

void CInsteonStep::Add(const std::uint8_t* bytes, int n) {
    if (n < 0 || nCommand + n > kMaxBytes) {
        AssertWrap("insteon", 711);
        return;
    }
    std::memcpy(command + nCommand, bytes, static_cast<std::size_t>(n));
    nCommand += n;
}

std::uint8_t CInsteonStep::AwaitedReply() const { return awaited == kCommandByte && nCommand > 1 ? command[1] : awaited; }

CInsteonStep& CInsteonProc::NewStep() {
    m_steps.push_back(std::make_unique<CInsteonStep>());
    return *m_steps.back();
}

CInsteonStep& CInsteonProc::QueueWriteMemory(int address, const std::uint8_t* bytes, int n) {
    CInsteonStep& step = NewStep();
    const std::uint8_t head[6] = {kStart, kWriteMemory, High(address), Low(address), High(n), Low(n)};
    int sum = head[2] + head[3] + head[4] + head[5];
    for (int i = 0; i < n; ++i) sum += bytes[i];
    const int checksum = (0x10000 - (sum & 0xFFFF)) & 0xFFFF;
    step.Add(head, 6);
    step.Add(High(checksum));
    step.Add(Low(checksum));
    step.Add(bytes, n);
    return step;
}

CInsteonStep& CInsteonProc::QueueReadMemory(int address, int length) {
    CInsteonStep& step = NewStep();
    const std::uint8_t bytes[6] = {kStart, kReadMemory, High(address), Low(address), High(length), Low(length)};
    step.Add(bytes, 6);
    return step;
}

CInsteonStep& CInsteonProc::QueueMaskMemory(int address, std::uint8_t orMask, std::uint8_t andMask) {
    CInsteonStep& step = NewStep();
    const std::uint8_t bytes[6] = {kStart, kMaskMemory, High(address), Low(address), orMask, andMask};
    step.Add(bytes, 6);
    return step;
}

CInsteonStep& CInsteonProc::QueueEvent(std::uint8_t code) {
    CInsteonStep& step = NewStep();
    const std::uint8_t bytes[4] = {kStart, kEvent, code, 0x00};
    step.Add(bytes, 4);
    return step;
}

CInsteonStep& CInsteonProc::QueueIdentify() {
    CInsteonStep& step = NewStep();
    const std::uint8_t bytes[2] = {kStart, kIdentify};
    step.Add(bytes, 2);
    return step;
}

CInsteonStep* CInsteonProc::QueueInsteonMessage(const std::uint8_t* message, int n) {
    if (n > kMessageBytes) {
        AssertWrap("insteon", 182);
        return nullptr;
    }
    QueueWriteMemory(kMessageAddress, message, n).timeoutMs = 500;
    CInsteonStep& trigger = QueueMaskMemory(kSendControl, 0x10, 0xFF);
    trigger.timeoutMs = kTriggerTimeoutMs;
    trigger.bSingleAttempt = 1;
    return &trigger;
}

CInsteonStep* CInsteonProc::QueueInsteonMessage(int address, std::uint8_t flags, std::uint8_t command1,
                                                std::uint8_t command2) {
    const std::uint8_t message[kMessageBytes] = {static_cast<std::uint8_t>((address >> 16) & 0xFF), High(address),
                                                 Low(address), flags, command1, command2};
    return QueueInsteonMessage(message, kMessageBytes);
}

void CInsteonProc::QueueX10Address(int houseCode, int unitCode) {
    const std::uint8_t code = static_cast<std::uint8_t>((houseCode & 15) * 16 + (unitCode & 15));
    QueueWriteMemory(kX10Register, &code, 1);
    QueueMaskMemory(kX10Control, 0x80, 0xF7);
}

void CInsteonProc::QueueX10Function(int houseCode, int function) {
    const std::uint8_t code = static_cast<std::uint8_t>((houseCode & 15) * 16 + (function & 15));
    QueueWriteMemory(kX10Register, &code, 1);
    QueueMaskMemory(kX10Control, 0x88, 0xFF);
}

int CInsteonProc::ExecuteStep(CInsteonController& controller, CInsteonStep& step) {
    const std::uint8_t awaited = step.AwaitedReply();
    const int budget = step.bSingleAttempt ? 1 : awaited == kWriteMemory ? 10 : 5;
    CQMTimer hold;
    bool holding = false;
    for (int attempt = 1; attempt <= budget; ++attempt) {
        // A device spoke up meanwhile: the power line is given a moment before we talk again.
        if (holding && hold.Elapsed() < kInboundHoldMs) QMSleep(kInboundHoldMs - hold.Elapsed());
        holding = false;
        controller.Tracer().Trace("TX:(%d) %s", attempt, x10::HexJoined(step.command, step.nCommand, ' ').c_str());
        if (!controller.SendBytes(step.command, step.nCommand)) return 0;
        if (awaited == CInsteonStep::kNoReply) return 1;
        for (;;) {
            std::uint8_t frame[CInsteonStep::kMaxBytes];
            int n = CInsteonStep::kMaxBytes;
            if (!controller.ReadFrame(frame, &n, step.timeoutMs)) {
                controller.Tracer().Trace("Response Timeout");
                break;
            }
            const std::string text = "RESPONSE:" + x10::HexJoined(frame, n, ' ');
            controller.Tracer().Trace("%s", text.c_str());
            if (n < 1) continue;
            const bool awaitedKind = frame[0] == awaited && (awaited != kInsteonMessage || (n > 1 && frame[1] == kReceivedEvent));
            if (awaitedKind && awaited == kWriteMemory && (n < 6 || frame[5] != kAccepted)) {
                // The PowerLinc refused the write: a pause, then the write again.
                QMSleep(kRefusedPauseMs);
                break;
            }
            if (awaitedKind) {
                if (step.statusCode > 0) controller.SetStatus(step.statusCode, text.c_str());
                std::memcpy(step.reply, frame, static_cast<std::size_t>(n));
                step.nReply = n;
                return 1;
            }
            if (frame[0] == kInsteonMessage) {
                controller.Tracer().Trace("Inbound INSTEON MSG While Trying to send BIOS Command");
                hold.Restart();
                holding = true;
            }
        }
    }
    return 0;
}

int CInsteonProc::Execute(CInsteonController& controller) {
    int failures = 0;
    for (std::size_t i = 0; i < m_steps.size();) {
        CInsteonStep& step = *m_steps[i];
        if (ExecuteStep(controller, step)) {
            ++i;
            continue;
        }
        if (!step.bSingleAttempt) {
            controller.Tracer().Trace("INSTEON PROC FAILED (Command Failed)");
            return 0;
        }
        if (++failures >= kMaxRestarts) {
            controller.Tracer().Trace("INSTEON PROC FAILED (Too Many Retries)");
            return 0;
        }
        i = 0;
    }
    controller.Tracer().Trace("INSTEON PROC SUCCESS");
    return 1;
}

int CInsteonProc::PeekDeviceByte(CInsteonController& controller, CInsteonDevice& device, int address,
                                 std::uint8_t* value) {
    const std::string name = controller.DeviceName(device);
    controller.Tracer().Trace("Peeking %s 0x%08X", name.c_str(), address);
    CInsteonProc peek;
    peek.QueueInsteonMessage(device.Address(), kDirectFlags, kSetAddressHigh, High(address))->awaited = kInsteonMessage;
    peek.QueueInsteonMessage(device.Address(), kDirectFlags, kPeek, Low(address))->awaited = kInsteonMessage;
    const CInsteonStep& last = *peek.m_steps.back();
    if (!peek.Execute(controller) || last.nReply <= kCommand2At) {
        controller.Tracer().Trace("Peek Failed at %s 0x%08X", name.c_str(), address);
        return 0;
    }
    *value = last.reply[kCommand2At];
    controller.Tracer().Trace("Peek OK at %s 0x%08X", name.c_str(), address);
    return 1;
}

int CInsteonProc::PokeDeviceByte(CInsteonController& controller, CInsteonDevice& device, int address,
                                 std::uint8_t value) {
    std::uint8_t held = 0;
    if (!PeekDeviceByte(controller, device, address, &held)) {
        controller.Tracer().Trace("Peek Failed in Poke");
        return 0;
    }
    if (held == value) return 1;
    CInsteonProc poke;
    poke.QueueInsteonMessage(device.Address(), kDirectFlags, kPoke, value)->awaited = kInsteonMessage;
    if (poke.Execute(controller)) return 1;
    controller.Tracer().Trace("Poke Failed at %s 0x%08X", controller.ComponentName().c_str(), address);
    return 0;
}

int CInsteonProc::PokeDeviceBytes(CInsteonController& controller, CInsteonDevice& device, int address,
                                  const std::uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i)
        if (!PokeDeviceByte(controller, device, address + i, bytes[i])) return 0;
    return 1;
}

int CWaitDeviceAckProc::Execute(CInsteonController& controller) {
    controller.Tracer().Trace("Waiting For Device ACK");
    CQMTimer timer;
    while (timer.Elapsed() < kWaitMs) {
        std::uint8_t frame[CInsteonStep::kMaxBytes];
        int n = CInsteonStep::kMaxBytes;
        if (!controller.ReadFrame(frame, &n, kAckReadMs)) continue;
        if (controller.Tracer().TraceOn()) {
            controller.Tracer().Trace("RESPONSE (WAIT FOR ACK:%s", x10::HexJoined(frame, n, ' ').c_str());
            QMSleep(kAckPauseMs);
        }
        if (n >= 2 && frame[0] == kDeviceAck && frame[1] == kReceivedEvent) {
            controller.Tracer().Trace("Device ACK OK");
            QMSleep(kAckPauseMs);
            return 1;
        }
    }
    controller.Tracer().Trace("Timeout waiting for ACK");
    return 1;
}
