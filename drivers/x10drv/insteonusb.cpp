#include "drivers/x10drv/insteonusb.h"

#include <algorithm>
#include <cstring>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/x10drv/x10text.h"
#include "platform/clock.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmtimer.h"

namespace {

constexpr std::uint8_t kCountMask = 0x07;
constexpr std::uint8_t kDrainEnd = 0x80;

}  // namespace

CInsteonUSBController::CInsteonUSBController(CSystemComponentDef* def) : CInsteonController(def) {}

CInsteonUSBController::~CInsteonUSBController() { m_port.CloseDevice(); }

void CInsteonUSBController::CloseDevice(int state) {
    m_port.CloseDevice();
    SetConnectionState(state);
}

int CInsteonUSBController::ReadReport(std::uint8_t* buffer, std::uint32_t waitMs) {
    if (m_caps.nInputReportLength > kMaxReport) {
        AssertWrap("insteonusb", 317);
        return 0;
    }
    if (!m_port.IsOpen()) return 0;
    int error = 0;
    const int n = m_port.ReadFromDevice(buffer, m_caps.nInputReportLength, waitMs, &error);
    if (n < 0) {
        Tracer().Trace("ERROR %d\r\n", error);
        return -1;
    }
    if (n == 0) return 0;
    AddNReceives(1);
    AddNBytesReceived(n);
    return n;
}

int CInsteonUSBController::TakeReport(const std::uint8_t* report, int n, int assertLine) {
    if (n < 2) return 0;
    const int count = std::min(report[1] & kCountMask, n - 2);
    Assembler().Append(report + 2, count, platform::TickCount(), "insteonusb", assertLine);
    return report[1] & kDrainEnd ? 1 : 0;
}

// What the PowerLinc has for us is taken in before we talk, until it says it has no more.
void CInsteonUSBController::Drain() {
    CQMTimer timer;
    while (timer.Elapsed() < kDrainMs) {
        std::uint8_t report[kMaxReport] = {};
        const int n = ReadReport(report, kReadWaitMs);
        // Nothing within the wait, or a failed read: nothing more to take in.
        if (n <= 0 || TakeReport(report, n, 198)) return;
        QMSleep(kDrainPauseMs);
    }
}

int CInsteonUSBController::SendBytes(const std::uint8_t* bytes, int n) {
    if (!m_port.IsOpen()) return 0;
    const int length = std::clamp(m_caps.nOutputReportLength, kMaxDataBytes + 2, kMaxReport);
    for (int at = 0; at < n; at += kMaxDataBytes) {
        Drain();
        const int count = std::min(kMaxDataBytes, n - at);
        std::uint8_t report[kMaxReport] = {0, static_cast<std::uint8_t>(count)};
        std::memcpy(report + 2, bytes + at, static_cast<std::size_t>(count));
        AddNSends(1);
        if (!m_port.SendToDevice(report, length)) {
            SetConnectionState(kWriteFailed);
            AddNSendErrors(1);
            Tracer().Trace("WriteFailed");
            CloseDevice(kWriteFailed);
            return 0;
        }
        AddNBytesSent(count);
    }
    return 1;
}

int CInsteonUSBController::ReadFrame(std::uint8_t* buffer, int* length, std::uint32_t timeoutMs) {
    CQMTimer timer;
    for (;;) {
        if (TakeBufferedFrame(buffer, length)) return 1;
        if (timer.Elapsed() >= timeoutMs || !m_port.IsOpen()) return 0;
        std::uint8_t report[kMaxReport] = {};
        const std::uint32_t before = timer.Elapsed();
        const int n = ReadReport(report, kReadWaitMs);
        if (n > 0) TakeReport(report, n, 198);
        else if (n == 0 && timer.Elapsed() == before) QMSleep(kDrainPauseMs);
        else if (n < 0) return 0;
    }
}

int CInsteonUSBController::ThreadProcedure() {
    while (!ShutDownFlag()) {
        if (!m_port.IsOpen()) {
            AddNConnectionAttempts(1);
            if (m_port.OpenDevice(kVendorId, &m_caps, 0)) {
                SetConnectionState(kConnected);
                Tracer().Trace("Connected To Device");
                Connected(1);
            } else {
                SetConnectionState(kOpenFailed);
                AddNConnectionFailures(1);
                QMSleep(kReopenMs);
            }
            continue;
        }
        int ok = 0;
        if (HasCommand()) {
            ok = ProcessCommand();
        } else {
            std::uint8_t report[kMaxReport] = {};
            const int n = ReadReport(report, kReadWaitMs);
            if (n > 0) {
                TakeReport(report, n, 198);
                ProcessBuffered();
                ok = 1;
            }
            // A read that fails means the device is gone: closed, the next pass opens it again.
            if (n < 0) CloseDevice(kWriteFailed);
        }
        if (!ok) QMSleep(kLoopPauseMs);
    }
    if (m_port.IsOpen()) m_port.CloseDevice();
    SetConnectionState(kClosed);
    return 0;
}

int CInsteonUSBController::SetSetting(const std::string& name, const std::string& text) {
    if (name != "device") return 0;
    m_port.SetDevicePath(text);
    return 1;
}

int CInsteonUSBController::ReadData(CQMFile* file, int version) {
    return CLightDeviceCtlr::ReadData(file, version) && file->ReadInt(Reserved()) ? 1 : 0;
}

int CInsteonUSBController::WriteData(CQMFile* file, int version) {
    return CLightDeviceCtlr::WriteData(file, version) && file->WriteInt(Reserved()) ? 1 : 0;
}
