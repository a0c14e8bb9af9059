/*
 * Turns lighting operations into X10 primitives and keeps each device's state in step with what
 * was sent. An operation first narrows the device with AsX10, then calls a virtual primitive that
 * the concrete interface overrides, and finally stores the new state without waiting for an
 * answer. Dimming passes through a 31-step scale, so stored levels are rounded and comparisons
 * allow for that. In the other direction, DecodeRawX10 reads a received bit stream and writes the
 * level straight into the matching devices. PollStatusRequests has to be called repeatedly for
 * pending status requests to go out.
 */
#include "drivers/x10drv/x10ctlr.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/x10drv/composescenedev.h"
#include "drivers/x10drv/x10codes.h"
#include "drivers/x10drv/x10dimmer.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// The INSTEON types the INSTEON controllers build; their classes join with those controllers.
constexpr int kInsteonOutOfBulk[] = {8063, 8064, 8065, 8068, 8078, 8079, 8096};

// The top of the dimmed range: a state from kDimmed up to here is read as kDimmed plus a
// percentage, and a device that is on counts as this level.
constexpr int kFullLevel = 250;
constexpr int kMaxRawBytes = 32;
constexpr int kRawStartCode = 7;
constexpr int kRawExtendedCode = 15;
constexpr int kDimStep = 10;

}  // namespace

// Every type registered here has a case in CreateDevice; a new one needs both, or its creation
// falls through to the base class.
CX10Controller::CX10Controller(CSystemComponentDef* def)
    : CLightDeviceCtlr(def), CTraceProducer(def ? def->TypeName() : CQMString("X10")) {
    const CQMString label("House Code / Device Code");
    AddType(CX10Device::kSwitch, CQMString("X10 Switch"), 16, label, 0);
    AddType(CX10Device::kDimmer, CQMString("X10 Dimmer"), 16, label, 0);
    AddType(CX10Device::kUnit, CQMString("X10 Unit"), 16, label, 0);
    AddType(CX10Device::kComposeSwitchDimmer, CQMString("Compose Switch/Dimmer"), 16, label, 0);
    AddType(CX10Device::kComposeMomentary, CQMString("Compose Virtual Momentary"), 16, label, 0);
    AddType(CX10Device::kComposeOnOff, CQMString("Compose Virtual On/Off"), 16, label, 0);
    AddType(CX10Device::kComposePanic, CQMString("Compose Virtual Panic"), 16, label, 0);
    AddType(CX10Device::kComposeDimmer, CQMString("Compose Dimmer (X10 Mode)"), 16, label, 0);
}

void CX10Controller::Assert(int line) const { AssertWrap("x10ctlr", line); }

// Null and non-X10 devices both come back as null, which the operations below use as their single
// test for refusing a device.
CX10Device* CX10Controller::AsX10(CLightingDevice* device) {
    return device && CX10Device::IsX10Type(device->TypeID()) ? dynamic_cast<CX10Device*>(device) : nullptr;
}

CLightingDevice* CX10Controller::CreateDevice(int typeId) {
    switch (typeId) {
        case CX10Device::kSwitch:
        case CX10Device::kUnit: return new CX10Device(typeId, this);
        case CX10Device::kDimmer: return new CX10Dimmer(this);
        case CX10Device::kComposeSwitchDimmer:
        case CX10Device::kComposeMomentary:
        case CX10Device::kComposeOnOff:
        case CX10Device::kComposePanic:
        case CX10Device::kComposeDimmer: return new CComposeSceneDev(typeId, this);
        default: return CLightDeviceCtlr::CreateDevice(typeId);
    }
}

int CX10Controller::IncludeInBulk(CLightingDevice* device) {
    // Null devices and combinations are left out before the type list is consulted; a type not on
    // the list is included.
    if (!device || device->IsCombination()) return 0;
    return std::find(std::begin(kInsteonOutOfBulk), std::end(kInsteonOutOfBulk), device->TypeID()) ==
                   std::end(kInsteonOutOfBulk)
               ? 1
               : 0;
}

// Switching on or off: the virtual Compose buttons by their preset levels, all else by X10 on
// and off; a panic button also raises its event.
int CX10Controller::Switch(CLightingDevice* device, bool on) {
    CX10Device* x10 = AsX10(device);
    if (!x10) return 0;
    // The type is read once because it matters twice: a panic button takes the plain on or off
    // path here and then raises its event as well.
    const int type = x10->TypeID();
    if (type == CX10Device::kComposeMomentary || type == CX10Device::kComposeOnOff)
        X10PresetDim(x10->House(), x10->Unit(), on ? 29 : 28);
    else if (on)
        X10On(x10->House(), x10->Unit());
    else
        X10Off(x10->House(), x10->Unit());
    if (type == CX10Device::kComposePanic)
        CEventServer::RegisterEvent(x10->ID(), on ? CComposeSceneDev::kPressedOn : CComposeSceneDev::kPressedOff, 0);
    // The primitives return nothing, so the state and the result 1 mean that the command was
    // handed over, not that the device confirmed it.
    x10->QMState(on ? CLightingDevice::kOn : CLightingDevice::kOff);
    return 1;
}

int CX10Controller::ActivateDevice(CLightingDevice* device) { return Switch(device, true); }
int CX10Controller::DeactivateDevice(CLightingDevice* device) { return Switch(device, false); }

int CX10Controller::ToggleDevice(CLightingDevice* device) {
    CX10Device* x10 = AsX10(device);
    if (!x10) return 0;
    // Only kOff toggles to on; a dimmed, preset or unknown state toggles to off. The state is set
    // before the virtual call, so an override already sees the new one.
    if (x10->QMState() == CLightingDevice::kOff) {
        x10->QMState(CLightingDevice::kOn);
        return ActivateDevice(x10);
    }
    x10->QMState(CLightingDevice::kOff);
    return DeactivateDevice(x10);
}

int CX10Controller::StepLevel(CX10Device* device) {
    const int state = device->QMState();
    if (state == CLightingDevice::kOn) return kFullLevel;
    // Preset 15 becomes 15 * 100 / 31 = 48, returned as kDimmed + 48. States that are neither on
    // nor a dimmer's preset pass through unchanged.
    if (device->CanDim() && state >= CLightingDevice::kPreset && state <= CLightingDevice::kPreset + 31)
        return (state - CLightingDevice::kPreset) * 100 / 31 + CLightingDevice::kDimmed;
    return state;
}

int CX10Controller::DimDevice(CLightingDevice* device) {
    CX10Device* x10 = AsX10(device);
    if (!x10) return 0;
    if (x10->CanDim()) {
        // A dimmer that is already off gets no command. One that would reach kDimmed or less is
        // switched off below, as is a device that cannot dim.
        if (x10->QMState() == CLightingDevice::kOff) return 0;
        // Steps start from the stored, rounded level: a request for 90 percent is stored as 87, so
        // the next step asks for 77.
        const int level = std::min(StepLevel(x10) - kDimStep, kFullLevel);
        if (level > CLightingDevice::kDimmed) return DimDeviceTo(x10, level - CLightingDevice::kDimmed);
    }
    return DeactivateDevice(x10);
}

int CX10Controller::BrightDevice(CLightingDevice* device) {
    CX10Device* x10 = AsX10(device);
    if (!x10) return 0;
    // Brightening from off starts at zero percent, so the first step asks for 10, which becomes 3
    // of 31 steps and is stored as 9. A device that cannot dim is refused by DimDeviceTo.
    const int from = x10->QMState() == CLightingDevice::kOff ? CLightingDevice::kDimmed : StepLevel(x10);
    const int level = std::min(from + kDimStep, kFullLevel);
    return DimDeviceTo(x10, std::max(level - CLightingDevice::kDimmed, 0));
}

// The valid range depends on the type: 0 to 31 is sent to a dimmer as its level, while 0 to 12 on
// a Compose switch/dimmer goes through KeypadPresetLevel, where 12 becomes 14 unless an interface
// overrides it. Other types are refused before anything is sent.
int CX10Controller::ActivateDevicePreset(CLightingDevice* device, int n) {
    CX10Device* x10 = AsX10(device);
    if (!x10 || n < 0) return 0;
    if (x10->TypeID() == CX10Device::kDimmer) {
        if (n > 31) return 0;
        X10DimToLevel(x10->House(), x10->Unit(), n);
    } else if (x10->TypeID() == CX10Device::kComposeSwitchDimmer) {
        if (n > 12) return 0;
        X10PresetDim(x10->House(), x10->Unit(), KeypadPresetLevel(n));
    } else {
        return 0;
    }
    x10->QMState(CLightingDevice::kPreset + n);
    return 1;
}

int CX10Controller::DimDeviceTo(CLightingDevice* device, int percent) {
    CX10Device* x10 = AsX10(device);
    if (!x10 || !x10->CanDim()) return 0;
    // Integer division rounds down: 100 percent gives 31 steps, 50 gives 15 and 3 gives 0. The
    // clamp keeps a negative percentage at 0.
    const int steps = std::clamp(percent * 31 / 100, 0, 32);
    if (x10->TypeID() == CX10Device::kComposeDimmer) X10DimToLevel(x10->House(), x10->Unit(), steps);
    else X10ExtendedDim(x10, percent, steps);
    // The level stored is the one the steps stand for, not the one requested: 50 percent is kept
    // as 48. The primitive has run by now, so an override still saw the previous state.
    x10->QMState(steps * 100 / 31 + CLightingDevice::kDimmed);
    return 1;
}

int CX10Controller::IsDeviceState(CLightingDevice* device, int state, int flag) {
    CX10Device* x10 = AsX10(device);
    if (!x10) return CLightDeviceCtlr::IsDeviceState(device, state, flag);
    const int current = x10->QMState();
    const int type = x10->TypeID();
    if (state >= CLightingDevice::kDimmed && state <= kFullLevel) {
        // The wanted level is rounded exactly as DimDeviceTo rounds it, so a query for 50 percent
        // looks for 48 and accepts 46 to 50. The margin also covers levels from DecodeRawX10,
        // which rounds on a scale of 63.
        const int steps = (state - CLightingDevice::kDimmed) * 31 / 100;
        const int quantised = steps * 100 / 31 + CLightingDevice::kDimmed;
        return current >= quantised - 2 && current <= quantised + 2 ? 1 : 0;
    }
    if (state == CLightingDevice::kOn) {
        // A dimmer at any level above kDimmed counts as on, with or without the flag.
        if ((type == CX10Device::kDimmer || type == CX10Device::kComposeDimmer) && current > CLightingDevice::kDimmed &&
            current <= kFullLevel)
            return 1;
        // Without the flag, on has to match exactly; with it, a Compose switch/dimmer counts as on
        // in any state but off.
        if (!flag) return current == state ? 1 : 0;
        if (type == CX10Device::kComposeSwitchDimmer && current != CLightingDevice::kOff) return 1;
    }
    // With the flag, a preset query asks only whether the device is not off; the preset number is
    // ignored.
    if (flag && state >= CLightingDevice::kPreset && state <= CLightingDevice::kPreset + 31)
        return current != CLightingDevice::kOff ? 1 : 0;
    return current == state ? 1 : 0;
}

void CX10Controller::ResetSubDeviceStates() {
    for (int i = 0; CX10Device* device = X10Device(i); ++i) device->QMState(CLightingDevice::kUnknown);
}

void CX10Controller::GetDeviceGroup(CLightingDevice* device, CQMMSG* msg) {
    CX10Device* x10 = AsX10(device);
    if (!x10 || !msg) return;
    // The count goes first and has to equal the number of IDs that follow, so both use the same
    // house test. The device asked about is among them.
    msg->PutInt(NX10DevicesOfHouse(x10->House()));
    for (int i = 0; CX10Device* member = X10Device(i); ++i)
        if (member->House() == x10->House()) msg->PutInt(member->ID());
}

// The primitives from here to X10Off only log an assertion, so an interface must override those it
// can be asked for. The ramp defaults go through X10PresetDim and need that override too.
void CX10Controller::X10AllLightsOn(char) { Assert(1215); }
void CX10Controller::X10AllLightsOff(char) { Assert(1225); }
void CX10Controller::X10PresetDim(char, int, int) { Assert(1237); }
void CX10Controller::X10DimToLevel(char, int, int) { Assert(1249); }
void CX10Controller::X10On(char, int) { Assert(1260); }
void CX10Controller::X10Off(char, int) { Assert(1271); }

int CX10Controller::NX10Devices() const {
    int n = 0;
    for (int i = 0; CLightingDevice* device = SubDevice(i); ++i) n += AsX10(device) ? 1 : 0;
    return n;
}

CX10Device* CX10Controller::X10Device(int i) const {
    // The index counts X10 devices only: with an X10 device, another kind and an X10 device, index
    // 1 is the third subdevice. Null past the end is what stops the loops over this method.
    for (int k = 0; CLightingDevice* device = SubDevice(k); ++k)
        if (CX10Device* x10 = AsX10(device); x10 && i-- == 0) return x10;
    return nullptr;
}

CX10Device* CX10Controller::X10DeviceByID(int deviceId) const { return AsX10(SubDeviceByID(deviceId)); }

CX10Device* CX10Controller::X10DeviceAt(char house, int unit) const {
    // If two devices share an address, the first in subdevice order is returned.
    for (int i = 0; CX10Device* device = X10Device(i); ++i)
        if (device->House() == house && device->Unit() == unit) return device;
    return nullptr;
}

int CX10Controller::NX10DevicesOfHouse(char house) const {
    int n = 0;
    for (int i = 0; CX10Device* device = X10Device(i); ++i) n += device->House() == house ? 1 : 0;
    return n;
}

void CX10Controller::PollStatusRequests() {
    // However often this is called, a pass starts only once the timer has reached 500; that pass
    // then serves all devices that are due.
    if (m_pollTimer.Elapsed() < 500) return;
    m_pollTimer.Restart();
    for (int i = 0; CX10Device* device = X10Device(i); ++i) {
        if (!device->StatusRequestDue()) continue;
        // The request is cleared before it is sent, so one that the send itself schedules is not
        // wiped.
        device->SetStatusRequest(0);
        X10StatusRequest(device->House(), device->Unit());
    }
}

namespace {

// Reads a raw X10 bit stream most significant bit first; a pair is a bit and its complement.
class CRawBitReader {
public:
    // The bytes are borrowed, not copied, and must outlive the reader.
    CRawBitReader(const std::uint8_t* bytes, int n) : m_bytes(bytes), m_nBits(n * 8) {}
    int Bit(int assertLine) {
        // Reading past the end yields 0 instead of touching memory beyond the buffer. A pair read
        // there is 0 and 0, which counts as an error, so a truncated frame is reported as unsound.
        if (m_at >= m_nBits) {
            AssertWrap("x10ctlr", assertLine);
            return 0;
        }
        const int bit = (m_bytes[m_at / 8] >> (7 - m_at % 8)) & 1;
        ++m_at;
        return bit;
    }
    int Pair() {
        const int first = Bit(93);
        const int second = Bit(93);
        // A pair of equal bits is only counted; decoding goes on with the first bit, and the count
        // decides the final result.
        if (first == second) ++m_nErrors;
        return first;
    }
    // n pairs, the first sent being the most significant.
    int Value(int n) {
        int value = 0;
        for (int i = 0; i < n; ++i) value = value << 1 | Pair();
        return value;
    }
    int NErrors() const { return m_nErrors; }

private:
    const std::uint8_t* m_bytes;
    int m_nBits;
    int m_at = 0;
    int m_nErrors = 0;
};

}  // namespace

int CX10Controller::DecodeRawX10(const std::uint8_t* bytes, int n) {
    n = std::clamp(n, 0, kMaxRawBytes);
    std::string bits;
    for (int i = 0; i < n * 8; ++i) bits += (bytes[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
    Trace("RAWX10Data: %s", bits.c_str());
    CRawBitReader reader(bytes, n);
    int start = 0;
    // The start code is four single bits, not pairs, with the first as the lowest: 1, 1, 1, 0
    // gives 7. An empty input reads as 0 and is rejected.
    for (int i = 0; i < 4; ++i) start |= reader.Bit(52) << i;
    if (start != kRawStartCode) {
        Trace("Bad Start Code");
        return 0;
    }
    const char house = x10::CodeLetter(reader.Value(4));
    Trace("HOUSE CODE %c", house ? house : '?');
    // The reader moves forward with each call, so the fields must be read in exactly this order. A
    // full extended frame takes 4 start bits and 29 pairs, 62 bits or 8 bytes.
    if (reader.Value(5) == kRawExtendedCode) {
        const int unit = reader.Value(4);
        const int data = reader.Value(8);
        const int high = reader.Value(4);
        const int low = reader.Value(4);
        if (high == 3 && low == 1)
            for (int i = 0; CX10Device* device = X10Device(i); ++i) {
                // The frame carries four unit bits while RawUnitCode gives a five-bit code of
                // twice that value: unit 1 is 12 and matches a received 6.
                if (device->House() != house || x10::RawUnitCode(device->Unit()) != unit * 2) continue;
                // The received level runs on a scale of 63: 63 gives 100 percent and 31 gives 49.
                const int state = data * 100 / 63 + CLightingDevice::kDimmed;
                // A repeated frame with the same level leaves the scenes alone.
                if (device->QMState() != state) {
                    device->QMState(state);
                    CLightingServer::UpdateScenes(1);
                }
            }
    }
    return reader.NErrors() == 0 ? 1 : 0;
}
