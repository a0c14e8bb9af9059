// The procedures: discovery of the network, re-reading a device, and taking over a device in
// setup mode. They run on the comm thread and talk to the PIM themselves.
#include "drivers/pcsdrv/pcsproc.h"

#include <algorithm>

#include "common/qmtime.h"
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

constexpr int kSlots = 256;
constexpr int kSlotStep = 100;
constexpr int kMaxFailures = 10;
constexpr std::uint32_t kErrorShownMs = 2500;
constexpr int kLastFreeUnit = 250;
constexpr int kNoAddress = 0x7FFF;

int Percent(int index, int total, int block, int blocks) {
    if (total <= 0) return 0;
    return blocks ? index * 100 / total + block * 100 / blocks / total : (index * 100 + 100) / total;
}

CQMString Text(const char* format, int a, const char* b = nullptr, int c = 0) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, a, b, c);
    return text;
}

bool EndsWithCh1(const std::string& name) { return name.size() >= 3 && name.compare(name.size() - 3, 3, "Ch1") == 0; }

// The procedure-running flag for the lifetime of a procedure.
class CRunning {
public:
    explicit CRunning(CPCSController& controller) : m_controller(controller) { m_controller.SetProcedureRunning(1); }
    ~CRunning() { m_controller.SetProcedureRunning(0); }
    CRunning(const CRunning&) = delete;
    CRunning& operator=(const CRunning&) = delete;

private:
    CPCSController& m_controller;
};

}  // namespace

int CDiscoProc::Run(CPCSController& controller) {
    CRunning running(controller);
    controller.ReportProgress(50, CQMString("Starting System Reset"));
    if (!controller.SetPIMMode(0)) {
        controller.ReportProgress(99, CQMString("Error: Can't put PIM in PULSE Mode"));
        QMSleep(kErrorShownMs);
        controller.ReportProgress(0, CQMString(""));
        return 0;
    }
    CPCSCommand pulse(CPCSCommand::kTransmit, 0);
    pulse.SetHeader(upb::BuildControlWord(0, 0, 0, 0, 1, 0, 0, 0), controller.NetworkId(), 0,
                    upb::kControllerSourceId, upb::kNull);
    if (!controller.WriteMessage(pulse)) {
        controller.SetPIMMode(1);
        return 0;
    }
    bool present[kSlots] = {};
    int id = 0;
    for (int counter = 0; counter < kSlots * kSlotStep;) {
        std::string line;
        if (!controller.ReadReply(nullptr, line, 1)) break;
        controller.AdjustPulseReply(line);
        if (line.empty() || (line[0] != 'A' && line[0] != 'N')) continue;
        if (line[0] == 'A' && id < kSlots) {
            present[id] = true;
            controller.Trace("Found Device at ID %d", id);
        }
        ++id;
        counter += kSlotStep;
        controller.ReportProgress(counter / kSlots, CQMString("Enumerating Devices"));
    }
    controller.SetPIMMode(1);
    int total = 0;
    for (int unit = 1; unit < kSlots; ++unit) total += present[unit];
    int index = 0;
    int failures = 0;
    for (int unit = 1; unit < kSlots; ++unit) {
        if (!present[unit]) continue;
        if (!controller.ReadDeviceMemory(unit, index++, total) && ++failures > kMaxFailures) return 0;
    }
    return 1;
}

int CVerifyDeviceProc::Run(CPCSController& controller) {
    CRunning running(controller);
    const int result = controller.ReadDeviceMemory(m_nUnit, 0, 1);
    controller.ReportProgress(0, CQMString(""));
    return result;
}

int CFindNewDeviceProc::Run(CPCSController& controller) {
    CRunning running(controller);
    CLightDeviceCtlr::AddConfigMessage(m_nClient, m_nSink, 0, CQMString("Looking for Device in Setup Mode"), 0);
    CPCSCommand find(CPCSCommand::kTransmit, controller.AckLetter(1));
    find.SetHeader(upb::BuildControlWord(0, 0, 0, 0, 1, 0, 0, 0), 0, CPCSController::kSetupUnit,
                   upb::kControllerSourceId, upb::kNull);
    std::string reply;
    CPCSDevice* device = nullptr;
    if (controller.WriteMessage(find) && controller.ReadReply(&find, reply)) {
        CLightDeviceCtlr::AddConfigMessage(m_nClient, m_nSink, 0, CQMString("Configuring Device..."), 0);
        device = controller.ConfigureNewDevice(m_name);
    }
    if (device && device->TypeID() == pcs::kLM2Ch1) {
        // From the name given: the device's own reads back blank-padded.
        const std::string name = NarrowText(m_name);
        controller.AddSecondChannel(
            device, CQMString((EndsWithCh1(name) ? name.substr(0, name.size() - 3) + "Ch2" : name + "Ch2").c_str()));
    }
    if (device)
        CLightDeviceCtlr::AddConfigMessage(m_nClient, m_nSink, 1, CQMString("Success"), device->ID());
    else
        CLightDeviceCtlr::AddConfigMessage(m_nClient, m_nSink, 2, CQMString("Failed to Locate New Device"), 0);
    controller.ReportProgress(0, CQMString(""));
    return 1;
}

void CPCSController::RunProcedure() {
    auto* proc = static_cast<CPCSProc*>(m_procs.RemoveHead());
    if (!proc) return;
    proc->Run(*this);
    delete proc;
}

void CPCSController::ReportProgress(int percent, const CQMString& text) {
    Trace("Progress %d: %s", percent, NarrowText(text).c_str());
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_nProgress = percent;
    m_progressText = text;
    m_bProgressChanged = true;
}

int CPCSController::ReadDeviceMemory(int unit, int index, int total) {
    CPCSDevice* device = UPBDeviceByUnit(unit);
    std::string reply;
    if (device) {
        ReportProgress(Percent(index, total, 0, 0), CQMString("Reading CheckSum 2"));
        const std::uint32_t signature = GetDeviceSignature(unit);
        if (signature == device->Signature()) return 1;
        for (int block = 0; block < kBlocks; ++block) {
            if (!GetRegisters(unit, block, reply)) return 0;
            ReportProgress(Percent(index, total, block, kBlocks) + 1,
                           Text("Memory OK Device %d (%s) Memory 0x%02X", unit, NarrowText(device->Name()).c_str(),
                                block * kBlocks));
            StoreRegisterBlock(device, CUPBResponse::FromLine(reply), block);
        }
        device->SetSignature(signature);
    } else {
        for (int block = 0; block < kBlocks; ++block) {
            CQMString reading(CQMSTRING_CHAR);
            reading.Format("Reading DeviceID %d Memory 0x%02X", unit, block * kBlocks);
            ReportProgress(Percent(index, total, block, kBlocks), reading);
            if (!GetRegisters(unit, block, reply)) return 0;
            const CUPBResponse message = CUPBResponse::FromLine(reply);
            if (block == 0 && !(device = CreateDeviceFromSignature(message, unit))) return 0;
            ReportProgress(Percent(index, total, block, kBlocks) + 1,
                           Text("Memory OK Device %d (%s) Memory 0x%02X", unit, NarrowText(device->Name()).c_str(),
                                block * kBlocks));
            StoreRegisterBlock(device, message, block);
        }
        ReportProgress(Percent(index, total, 0, 0), CQMString("Reading CheckSum 1"));
        device->SetSignature(GetDeviceSignature(unit));
        if (device->TypeID() == pcs::kLM2Ch1) {
            const std::string name = NarrowText(device->Name());
            if (EndsWithCh1(name)) {
                AddSecondChannel(device, CQMString((name.substr(0, name.size() - 3) + "Ch2").c_str()));
            } else {
                device->SetName(CQMString((name + " Ch1").c_str()));
                AddSecondChannel(device, CQMString((name + " Ch2").c_str()));
            }
        }
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    OnComponentInit();
    return 1;
}

void CPCSController::AddSecondChannel(CPCSDevice* first, const CQMString& name) {
    CLightingDevice* second = AddNewSubDevice(pcs::kLM2Ch2, name, 0);
    if (second && first->DeviceAddress() != kNoAddress) second->SetDeviceAddress(first->DeviceAddress());
}

CPCSDevice* CPCSController::ConfigureNewDevice(const CQMString& name) {
    const int network = DeviceNetID();
    SetDeviceNetID(0);
    std::string reply;
    if (!GetRegisters(kSetupUnit, 0, reply)) {
        SetDeviceNetID(network);
        return nullptr;
    }
    const CUPBResponse block0 = CUPBResponse::FromLine(reply);
    CPCSDevice* device = CreateDeviceFromSignature(block0, kSetupUnit);
    if (!device) {
        SetDeviceNetID(network);
        return nullptr;
    }
    StoreRegisterBlock(device, block0, 0);
    // A device that cannot be configured is not kept at the setup address.
    const auto fail = [&]() -> CPCSDevice* {
        RemoveSubDevice(device->ID());
        SetDeviceNetID(network);
        return nullptr;
    };
    int unit = 0;
    for (int candidate = 1; candidate <= kLastFreeUnit && !unit; ++candidate)
        if (!UPBDeviceByUnit(candidate) && GetDeviceSignature(candidate) == 0) unit = candidate;
    if (!unit) {
        AssertWrap("pcs", 1540);
        return fail();
    }
    const std::uint8_t address[2] = {static_cast<std::uint8_t>(network), static_cast<std::uint8_t>(unit)};
    SetRegistersNow(device, address, 0x00, 2);
    WriteName16(device, CSystem::SystemName(), 0x10);
    WriteName16(device, CQMString(""), CPCSDevice::kRoomRegister);
    WriteName16(device, name, 0x30);
    const int type = device->TypeID();
    if (type == pcs::kDimmer || type == pcs::kLowVoltageDimmer || pcs::IsCombinationType(type)) {
        const std::uint8_t options = 0x91;
        SetRegistersNow(device, &options, 0x8D, 1);
        // Receive records 2 to 15 cleared.
        constexpr int kFirst = 0x46, kEnd = 0x70, kChunk = 8;
        const std::uint8_t cleared[kChunk] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        for (int reg = kFirst; reg < kEnd; reg += kChunk)
            SetRegistersNow(device, cleared, reg, std::min(kChunk, kEnd - reg));
    }
    CPCSCommand stop(CPCSCommand::kTransmit, AckLetter(1));
    stop.SetHeader(upb::BuildControlWord(0, 0, 0, 1, 0, 0, 0, 0), NetworkId(), kSetupUnit, upb::kControllerSourceId,
                   upb::kStopSetupMode);
    if (!WriteMessage(stop) || !ReadReply(&stop, reply)) return fail();
    device->SetDeviceAddress(unit);
    SetDeviceNetID(network);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    ReadDeviceMemory(unit, 0, 1);
    return device;
}
