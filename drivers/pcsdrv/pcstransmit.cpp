// Keypad buttons pressed from the controller: the packet the button would send, sent and applied.
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "drivers/pcsdrv/upbpacket.h"

namespace {

constexpr int kNoLink = 0xFF;
constexpr int kTransmitOptions = 0x8E;

bool IsSixButton(int type) { return type == 8026 || type == 8095 || type == 8107 || type == 8139 || type == 8141; }
bool IsEightButton(int type) { return type == 8027 || type == 8108 || type == 8138 || type == 8140; }

}  // namespace

int CPCSController::ActivateDevicePreset(CLightingDevice* lighting, int preset) {
    CPCSDevice* device = AsUPBDevice(lighting);
    return device ? PressButton(device, preset, 0) : 0;
}

int CPCSController::ExecuteMomentaryDevice(CLightingDevice* lighting, int preset, int phase) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device) return 0;
    // Press, hold and release use selectors 3, 2 and 0 of the button.
    static constexpr int kSelectors[] = {3, 2, 0};
    if (phase >= 0 && phase <= 2) PressButton(device, preset, kSelectors[phase]);
    return 1;
}

int CPCSController::PressButton(CPCSDevice* device, int preset, int selector) {
    const int type = device->TypeID();
    if (!pcs::IsKeypadType(type)) return 0;
    int button;
    if (IsSixButton(type)) button = preset == 4 ? 0 : preset == 5 ? 1 : preset + 2;
    else if (IsEightButton(type)) button = preset - 4;
    else button = preset;
    if (button < 0 || button > 15) return 0;
    int record;
    int flag = device->Led(button);
    if (type == 8026 || type == 8027 || type == 8095 || type == 8107 || type == 8108) {
        record = 0x48 + 5 * button;
    } else if (type == 8041) {
        record = (0x90 + 5 * button) % 256;
        flag = 1;
    } else if (pcs::IsSwitchKeypadType(type)) {
        record = button == 0 ? 0x70 : button == 1 ? 0x75 : (0xC0 + 5 * button) % 256;
        flag = 1;
    } else {
        record = (0xA0 + 5 * button) % 256;
    }
    return TransmitAsDevice(device, record, flag, selector);
}

int CPCSController::TransmitAsDevice(CLightingDevice* lighting, int r, int flag, int selector) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device || r < 0 || selector < 0 || r + selector > 254 || selector > 3) return 0;
    const bool rocker = pcs::IsSwitchKeypadType(device->TypeID());
    int link = device->Register(r);
    const int selectorByte = device->Register(r + selector + 1);
    if (link == 0) link = m_nLastLinkId ? m_nLastLinkId : kNoLink;
    if (link == kNoLink && !rocker) return 1;
    const int index = flag ? selectorByte & 0x0F : selectorByte >> 4;
    const int entry = device->CommandTable() + 3 * index;
    const std::uint8_t mdid = device->Register(entry);
    const std::uint8_t data[2] = {device->Register(entry + 1), device->Register(entry + 2)};
    int options = device->Register(kTransmitOptions);
    if (link == kNoLink) {
        // A rocker without a link speaks to the device itself.
        link = device->UnitId();
        options &= ~0x80;
    }
    const std::uint16_t control = upb::BuildControlWord(options & 0x80, 0, 2, options & 0x10, options & 0x20,
                                                        options & 0x40, ((options >> 2) & 3) + 1, 0);
    auto* command = new CPCSCommand(CPCSCommand::kTransmit, AckLetter(options & 0x10));
    command->SetHeader(control, NetworkId(), static_cast<std::uint8_t>(link),
                       static_cast<std::uint8_t>(device->UnitId()), mdid);
    command->Push(data[0]);
    command->Push(data[1]);
    command->acknowledged = 1;
    Queue(command);
    HandleUPBMessage(CUPBResponse(control, NetworkId(), static_cast<std::uint8_t>(link),
                                  static_cast<std::uint8_t>(device->UnitId()), mdid, data, 2));
    return 1;
}

int CPCSController::KeypadFlags(int deviceId) {
    CLightingDevice* device = SubDeviceByID(deviceId);
    if (!device) return 0;
    switch (device->TypeID()) {
        case 8026: case 8027: case 8095: case 8107: case 8108: return static_cast<int>(0x80000000u);
        default: return 0;
    }
}
