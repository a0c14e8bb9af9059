/*
 * Gives a lighting device its default behaviour: a numeric address with a text form, readable
 * names for its actions, and saving and loading of its fields. The text setter parses and then
 * goes through the virtual SetDeviceAddress, so a subclass can still refuse or convert the number.
 * ReadData and WriteData have to keep the same field order.
 */
#include "varkel/lighting/lightingdevice.h"

#include <cstdlib>

#include "common/qmfile.h"
#include "varkel/runtime/narrowtext.h"

CLightingDevice::CLightingDevice(int typeId, CLightDeviceCtlr* controller)
    : m_nTypeID(typeId), m_pController(controller) {}

int CLightingDevice::SetDeviceAddress(int address) {
    m_nAddress = address;
    return 1;
}

CQMString CLightingDevice::DeviceID() {
    CQMString text(CQMSTRING_CHAR);
    text.Format("%d", DeviceAddress());
    return text;
}

// The whole text must be a number from 0 to 65535: "12" is passed on as 12, while "12a", "-1",
// "65536" and an empty text answer 0.
int CLightingDevice::DeviceID(const CQMString& text) {
    const std::string narrow = NarrowText(text);
    char* end = nullptr;
    const long value = std::strtol(narrow.c_str(), &end, 10);
    if (narrow.empty() || *end != '\0' || value < 0 || value > 0xFFFF) return 0;
    return SetDeviceAddress(static_cast<int>(value));
}

CQMString CLightingDevice::AlphaPresetText(int n) {
    CQMString text(CQMSTRING_CHAR);
    text.Format("Scene %c", n >= 0 && n < 26 ? 'A' + n : '?');
    return text;
}

CQMString CLightingDevice::NumericPresetText(int n) {
    CQMString text(CQMSTRING_CHAR);
    text.Format("Preset %d", n);
    return text;
}

// 103 goes to the virtual PresetText as 3, 175 becomes "25%", and a value outside the known
// ranges, such as 140, reads "Action 140".
CQMString CLightingDevice::ActionText(int action) {
    CQMString text(CQMSTRING_CHAR);
    if (action == kOn) text = "On";
    else if (action == kOff) text = "Off";
    else if (action >= kPreset && action < kPreset + 32) text = PresetText(action - kPreset);
    else if (action >= kDimmed && action <= kDimmed + 100) text.Format("%d%%", action - kDimmed);
    else text.Format("Action %d", action);
    return text;
}

int CLightingDevice::ReadData(CQMFile* file, int) {
    CQMString name;
    std::int32_t state, flags, option, capabilities, address, slaveOf, combination;
    if (!file->ReadString(name) || !file->ReadInt(state) || !file->ReadInt(flags) || !file->ReadInt(option) ||
        !file->ReadInt(capabilities) || !file->ReadInt(address) || !file->ReadInt(slaveOf) ||
        !file->ReadInt(combination))
        return 0;
    // Fields are set only after every read has succeeded, so a failed load leaves the device
    // unchanged. The values bypass the virtual setters. The type isn't in the data; it comes from
    // the constructor or SetTypeID.
    m_name = name;
    m_nState = state;
    m_nFlags = flags;
    m_nOptionWord = option;
    m_nCapabilities = capabilities;
    m_nAddress = address;
    m_nSlaveOf = slaveOf;
    m_bCombination = combination ? 1 : 0;
    return 1;
}

int CLightingDevice::WriteData(CQMFile* file, int) {
    return file->WriteString(m_name) && file->WriteInt(m_nState) && file->WriteInt(m_nFlags) &&
                   file->WriteInt(m_nOptionWord) && file->WriteInt(m_nCapabilities) && file->WriteInt(m_nAddress) &&
                   file->WriteInt(m_nSlaveOf) && file->WriteInt(m_bCombination)
               ? 1
               : 0;
}
