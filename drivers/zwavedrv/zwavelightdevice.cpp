/*
 * Builds, looks up and stores the buttons of a lighting sub-device, on top of the base device's
 * own data. Construction gives controllers and areas their buttons, and reading from a file may
 * replace them with the stored set. ReadData and WriteData depend on the same field order, since
 * nothing written here marks where a field begins.
 */
#include "drivers/zwavedrv/zwavelightdevice.h"

#include "common/qmfile.h"

namespace {
// Data versions from this one hold the button block.
constexpr int kButtonsVersion = 215;
// Node numbers are 1-232; a list this long is damage.
constexpr std::int32_t kMaxNodes = 256;
constexpr std::int32_t kMaxButtons = 256;
}  // namespace

CZWaveLightDevice::CZWaveLightDevice(int typeId, CLightDeviceCtlr* controller) : CLightingDevice(typeId, controller) {
    if (typeId == kController) MakeButtons(kControllerButtons);
    if (typeId == kArea) {
        MakeButtons(1);
        SetFlags(Flags() | kAreaFlags);
    }
}

void CZWaveLightDevice::MakeButtons(int count) {
    // Clearing destroys the old buttons, so a pointer obtained from Button before this call is no
    // longer valid.
    m_buttons.clear();
    for (int i = 0; i < count; ++i) m_buttons.push_back(std::make_unique<CZWaveLightButton>());
}

CZWaveLightButton* CZWaveLightDevice::Button(int index) const {
    return index >= 0 && index < NButtons() ? m_buttons[static_cast<std::size_t>(index)].get() : nullptr;
}

void CZWaveLightDevice::RebuildButtons() {
    if (TypeID() == kController) MakeButtons(kControllerButtons);
}

int CZWaveLightDevice::ReadData(CQMFile* file, int version) {
    std::uint16_t node = 0;
    if (!CLightingDevice::ReadData(file, version) || !file->ReadWORD(node)) return 0;
    SetDeviceAddress(node);
    if (version >= kButtonsVersion) {
        std::int32_t count = 0;
        if (!file->ReadInt(count) || count < 0 || count > kMaxButtons) return 0;
        // The buttons gather in a local list, so a read that fails among them leaves the earlier
        // buttons in place; the address is already set by then.
        std::vector<std::unique_ptr<CZWaveLightButton>> buttons;
        for (int i = 0; i < count; ++i) {
            std::int32_t scene = 0, nodes = 0;
            if (!file->ReadInt(scene) || !file->ReadInt(nodes) || nodes < 0 || nodes >= kMaxNodes) return 0;
            auto button = std::make_unique<CZWaveLightButton>();
            button->SetScene(scene);
            for (int n = 0; n < nodes; ++n) {
                std::int32_t member = 0;
                if (!file->ReadInt(member)) return 0;
                // AddNode drops a repeated number, so stored nodes 7, 7, 8 give a button holding 7
                // and 8.
                button->AddNode(member);
            }
            buttons.push_back(std::move(button));
        }
        m_buttons = std::move(buttons);
    }
    // A stored count of zero would leave an area without the button that holds its nodes.
    if (TypeID() == kArea && m_buttons.empty()) MakeButtons(1);
    return 1;
}

int CZWaveLightDevice::WriteData(CQMFile* file, int version) {
    if (!CLightingDevice::WriteData(file, version) || !file->WriteWORD(static_cast<std::uint16_t>(Node())) ||
        !file->WriteInt(NButtons()))
        return 0;
    for (const auto& button : m_buttons) {
        if (!file->WriteInt(button->Scene()) || !file->WriteInt(static_cast<std::int32_t>(button->Nodes().size()))) return 0;
        for (int node : button->Nodes())
            if (!file->WriteInt(node)) return 0;
    }
    return 1;
}
