#include "drivers/korbixdrv/bq2interface.h"

#include <iterator>
#include <vector>

#include "drivers/korbixdrv/bq2initproc.h"
#include "drivers/korbixdrv/jd6procs.h"
#include "drivers/deviceimage/firmwarefiles.h"
#include "platform/clock.h"

namespace {

const char* ConverterTypeName(int type) {
    static const char* const kNames[] = {"QRPL_POR_INIT",    "QRPL_CMD_ACK",     "QRPL_NET_CMD_DONE", "QRPL_BUS_CONFIG",
                                         "QRPL_SMALL_CTKN",  "QRPL_LARGE_CTKN",  "QRPL_SMALL_RTKN",   "QRPL_LARGE_RTKN",
                                         "QRPL_BROADCAST",   "QRPL_PAUSE_RTKN"};
    return type >= 0 && type < static_cast<int>(std::size(kNames)) ? kNames[type] : "**** Unknown MSG ****";
}

constexpr std::uint32_t kCommandDoneStartMs = 1000;
constexpr std::uint32_t kCommandDoneFrameMs = 500;

}  // namespace

CBQ2Interface::CBQ2Interface(CDeviceInterfaceDef* def) : CKorbixI(def) {
    m_types = Types{8, 5, 6, 1, 2, 9};
    SetDefaultSerial(0, 57600, 0, 0, 8, 1);
}

void CBQ2Interface::Connected(int connected) {
    SetOutstanding(0);
    m_bInitialised = false;
    m_nFlashedVersion = 0;
    if (connected) m_nFileVersion = NewestFirmwareVersion(std::u16string(kFirmwareFolder) + u"JD6*.BIN");
    CKorbixI::Connected(connected);
}

void CBQ2Interface::Reset() { m_bInitialised = false; }

int CBQ2Interface::HasCommand() { return !m_bInitialised ? 1 : CKorbixI::HasCommand(); }

bool CBQ2Interface::FirmwareDue() const {
    const std::uint32_t converter = m_nConverterVersion;
    return m_nFileVersion != 0 && converter > kLastFixedVersion && m_nFileVersion != converter && m_nFileVersion > kLastFixedVersion &&
           m_nFileVersion != m_nFlashedVersion;
}

int CBQ2Interface::ProcessCommand() {
    if (FirmwareDue()) {
        CJD6FirmwareProc firmware;
        if (!firmware.Execute(this)) return 0;
        m_nFlashedVersion = m_nFileVersion;
        m_nConverterVersion = m_nFileVersion;
        m_bInitialised = true;
    }
    if (m_bInitialised) return CKorbixI::ProcessCommand();
    // What the converter says first (its power-on report), for a second at most.
    CQMTimer listen;
    CKorbixMsg message;
    while (ReadMessage(message, kListenMs) && listen.Elapsed() < kListenMs) HandleMessage(message, true);
    if (FirmwareDue()) return 1;
    if (m_nConverterVersion != 0) {
        CBQ2InitProc start;
        if (start.Start(this)) m_bInitialised = true;
    } else {
        CJD6RebootProc reboot;
        reboot.Execute(this);
        m_nConverterVersion = kAssumedVersion;
    }
    return 1;
}

int CBQ2Interface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_rxTimer.Restart();
    m_receiver.Take(bytes, n, [this](std::unique_ptr<CKorbixMsg> message) { QueueReceived(std::move(message)); });
    return 1;
}

bool CBQ2Interface::SendMessage(CKorbixMsg& message, int) {
    const std::vector<std::uint8_t> frame = KorbixFrame::Encode(message);
    return WriteRaw(frame.data(), static_cast<int>(frame.size()));
}

bool CBQ2Interface::SetBusMode(int mode) {
    CKorbixMsg message(kBusMode);
    message.Push(static_cast<std::uint8_t>(mode < 0 ? 1 : mode));
    message.Push(0);
    message.Push(0);
    return SendMessage(message, 0);
}

bool CBQ2Interface::ReadDecoded(std::uint8_t* byte, std::uint32_t timeoutMs) {
    if (ReadByte(byte, timeoutMs) <= 0) return false;
    if (*byte != KorbixFrame::kEscape) return true;
    std::uint8_t second = 0;
    if (ReadByte(&second, timeoutMs) <= 0) return false;
    if (second == KorbixFrame::kEscapedStart) *byte = KorbixFrame::kStart;
    return true;
}

int CBQ2Interface::ReadFrame(CKorbixMsg& message, std::uint32_t timeoutMs) {
    // The type and the count come escaped like the rest.
    std::uint8_t type = 0, count = 0;
    if (!ReadDecoded(&type, timeoutMs) || !ReadDecoded(&count, timeoutMs)) return kTimedOut;
    message.Init(type);
    std::uint8_t sum = static_cast<std::uint8_t>(type + count);
    for (int i = 0; i < count; ++i) {
        std::uint8_t byte = 0;
        if (!ReadDecoded(&byte, timeoutMs)) return kTimedOut;
        sum = static_cast<std::uint8_t>(sum + byte);
        message.Push(byte);
    }
    return sum == 0 ? kFrameRead : kBadChecksum;
}

bool CBQ2Interface::WaitForByte(std::uint8_t value, std::uint32_t timeoutMs) {
    // One read for the rest of the time: a byte ends it at once, as reads of 10 ms each would,
    // and a fake clock runs a silence out without real waits.
    CQMTimer timer;
    while (timer.Elapsed() < timeoutMs) {
        std::uint8_t byte = 0;
        const int got = ReadByte(&byte, timeoutMs - timer.Elapsed());
        if (got < 0) return false;
        if (got == 0) continue;
        if (byte == value) return true;
        Trace("UNEXPECTED BYTE : 0x%02X", byte);
    }
    return false;
}

bool CBQ2Interface::ReadMessage(CKorbixMsg& message, std::uint32_t timeoutMs) {
    // A frame whose checksum fails is passed over for the next one within the same time.
    CQMTimer timer;
    while (timer.Elapsed() < timeoutMs) {
        if (!WaitForByte(KorbixFrame::kStart, timeoutMs - timer.Elapsed())) return false;
        const int read = ReadFrame(message, timeoutMs);
        if (read == kFrameRead) {
            TraceMessage(message);
            return true;
        }
        if (read == kTimedOut) {
            Trace("Timeout Waiting For MSG");
            return false;
        }
    }
    return false;
}

bool CBQ2Interface::WaitCommandDone() {
    if (m_nConverterVersion > kLastConfirmingVersion) return true;
    if (!WaitForByte(KorbixFrame::kStart, kCommandDoneStartMs)) return false;
    auto message = std::make_unique<CKorbixMsg>();
    if (ReadFrame(*message, kCommandDoneFrameMs) == kTimedOut) return false;
    if (message->Type() == kCommandDone) return true;
    QueueReceived(std::move(message));
    return false;
}

void CBQ2Interface::TraceMessage(const CKorbixMsg& message) {
    if (TraceOn()) Trace("RECV: %s", ConverterTypeName(message.Type()));
}

void CBQ2Interface::HandleMessage(const CKorbixMsg& message, bool queued) {
    TraceMessage(message);
    if (message.Type() == kPowerOnReport) {
        m_bInitialised = false;
        if (message.Count() < 5) {
            m_nConverterVersion = kAssumedVersion;
        } else {
            m_nConverterVersion = static_cast<std::uint32_t>(message.Get(1)) << 24 | static_cast<std::uint32_t>(message.Get(2)) << 16 |
                                  static_cast<std::uint32_t>(message.Get(3)) << 8 | message.Get(4);
            Trace("JD6 VERSION: %d.%d.%d.%d", message.Get(1), message.Get(2), message.Get(3), message.Get(4));
        }
    }
    CKorbixI::HandleMessage(message, queued);
}
