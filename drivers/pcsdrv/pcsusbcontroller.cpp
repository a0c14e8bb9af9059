#include "drivers/pcsdrv/pcsusbcontroller.h"

#include <algorithm>
#include <cstring>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kNetworkIdVersion = 128;
constexpr int kMultiPacketVersion = 290;
constexpr int kCountMask = 0x07;
constexpr int kReportFirstByte = 2;
constexpr int kInputReadLength = 10;
}  // namespace

CPCSUSBController::CPCSUSBController(CSystemComponentDef* def) : CPCSController(def) {}

CPCSUSBController::~CPCSUSBController() { m_port.CloseDevice(); }

int CPCSUSBController::WritePort(const std::uint8_t* bytes, int n) {
    if (!m_port.IsOpen()) return 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t report[kReportLength] = {0x00, kOutputReport, bytes[i]};
        if (!m_port.SendToDevice(report, kReportLength)) {
            AddNSendErrors();
            return 0;
        }
    }
    AddNSends(1);
    AddNBytesSent(n);
    return 1;
}

std::vector<std::uint8_t> CPCSUSBController::ReportBytes(const std::uint8_t* report, int n) {
    if (!report || n < kReportFirstByte) return {};
    const int count = report[1] & kCountMask;
    if (count > n - kReportFirstByte) {
        AssertWrap("pcsusb", 263);
        return {};
    }
    return std::vector<std::uint8_t>(report + kReportFirstByte, report + kReportFirstByte + count);
}

int CPCSUSBController::ReadInputReport(std::uint8_t* bytes, int room) {
    std::uint8_t report[kInputReadLength] = {};
    int error = 0;
    const int n = m_port.ReadFromDevice(report, kInputReadLength, kReportWaitMs, &error);
    if (n < 0) {
        Trace("ERROR %d\r\n", error);
        // A failed read means the PIM is gone: the loop opens it again.
        m_port.CloseDevice();
        SetConnectionState(kOpenFailed);
        return 0;
    }
    const std::vector<std::uint8_t> data = ReportBytes(report, n);
    if (data.empty()) return 0;
    AddNReceives();
    AddNBytesReceived(static_cast<int>(data.size()));
    const int take = std::min(room, static_cast<int>(data.size()));
    std::memcpy(bytes, data.data(), static_cast<std::size_t>(take));
    return take;
}

int CPCSUSBController::ReadPort(std::uint8_t* bytes, int room, bool first) {
    return first || !m_port.IsOpen() ? 0 : ReadInputReport(bytes, room);
}

int CPCSUSBController::ThreadProcedure() {
    while (!ShutDownFlag()) {
        if (!m_port.IsOpen()) {
            AddNConnectionAttempts(1);
            if (m_port.OpenDevice(kVendorId, &m_caps, 1)) {
                SetConnectionState(kConnected);
                Trace("Connected To Device");
            } else {
                SetConnectionState(kOpenFailed);
                AddNConnectionFailures(1);
                QMSleep(kReopenMs);
            }
            continue;
        }
        if (HasCommand()) {
            ProcessCommand();
            continue;
        }
        std::uint8_t bytes[kInputReadLength];
        if (const int n = ReadInputReport(bytes, kInputReadLength); n > 0) ProcessIncomingData(bytes, n);
    }
    m_port.CloseDevice();
    SetConnectionState(kClosed);
    return 0;
}

int CPCSUSBController::SetSetting(const std::string& name, const std::string& value) {
    if (name != "device") return CPCSController::SetSetting(name, value);
    m_port.SetDevicePath(value);
    return 1;
}

int CPCSUSBController::ReadData(CQMFile* file, int version) {
    std::int32_t network = DeviceNetID();
    if (version > kNetworkIdVersion && !file->ReadInt(network)) return 0;
    SetDeviceNetID(network);
    if (!CLightDeviceCtlr::ReadData(file, version)) return 0;
    std::int32_t multi = 0;
    if (version > kMultiPacketVersion && !file->ReadInt(multi)) return 0;
    SetMultiPacket(multi);
    return 1;
}

int CPCSUSBController::WriteData(CQMFile* file, int version) {
    return file->WriteInt(DeviceNetID()) && CLightDeviceCtlr::WriteData(file, version) && file->WriteInt(MultiPacket())
               ? 1
               : 0;
}
