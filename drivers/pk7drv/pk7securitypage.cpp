#include "drivers/pk7drv/pk7securitypage.h"

#include <algorithm>
#include <string>

#include "common/localstring.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/securitysystem.h"

namespace {

constexpr int kMargin = 4;
constexpr int kStatusHeight = 48;
constexpr int kStatusFont = 24;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 70;
constexpr int kGridCells = 9;
// A digit command adds the character of its id + 52: '0' for 1020.
constexpr int kDigitOffset = 52;

struct Grid {
    int rows;
    int columns;
};

Grid GridFor(int modes) {
    if (modes <= 4) return {modes, 1};
    if (modes <= 6) return {4, 2};
    return {3, 3};
}

}  // namespace

CPK7SecurityPage::CPK7SecurityPage(CPK7Device* device, const CQMRect& rect, int previousId, const CTabLayout& partitions)
    : CPK7BaseWindow(device, rect, kSecurity, previousId, LoadLocalString("Security", "Main Tab", 0), CQMString("SECURITY")),
      m_partitions(partitions) {
    SetPageCountMode(m_partitions.NTabs());
    BuildLayout(0);
    UpdateStatus(false);
    if (CSecPartition* partition = device ? device->CurrentPartition() : nullptr) {
        partition->AddSink(static_cast<CObjectSink*>(this));
        SetTopTitle(partition->Name());
    }
}

CPK7SecurityPage::~CPK7SecurityPage() {
    ClearCode();
    if (CSecPartition* partition = PageDevice() ? PageDevice()->CurrentPartition() : nullptr)
        partition->RemoveSink(static_cast<CObjectSink*>(this));
}

void CPK7SecurityPage::ClearCode() {
    m_code.fill(0);
    m_nCodeLength = 0;
}

void CPK7SecurityPage::BuildLayout(int state) {
    DeleteContent();
    m_armingButtons.clear();
    m_pStatus = nullptr;
    ClearCode();
    CSecPartition* partition = PageDevice() ? PageDevice()->CurrentPartition() : nullptr;
    if (!partition) return;
    CQMRect area = ClientRect();
    area.Inset(kMargin, kMargin);
    if (state != 0) BuildCodePad(area);
    else BuildArmingList(area, *partition);
    m_nPadState = state;
}

void CPK7SecurityPage::BuildCodePad(const CQMRect& area) {
    for (int k = 0; k < 12; ++k) {
        const CQMRect cell = area.CreateYSection(k / 3, 4, 4).CreateXSection(k % 3, 3, 4);
        CQMString label;
        int id;
        if (k < 9) {
            label = CQMString(std::to_string(k + 1).c_str());
            id = kDigitZero + k + 1;
        } else if (k == 9) {
            label = LoadLocalString("Cancel", "Keypad", 0);
            id = kCancel;
        } else if (k == 10) {
            label = "0";
            id = kDigitZero;
        } else {
            label = LoadLocalString("Enter", "Keypad", 0);
            id = kEnter;
        }
        AddChild(std::make_unique<CPK7Button>(this, cell, label, id, nullptr, 0, 0));
    }
}

void CPK7SecurityPage::BuildArmingList(CQMRect area, const CSecPartition& partition) {
    m_pStatus = AddText(area.BreakOffTop(kStatusHeight, 0), kStatusFont, 18, CPK7TextWindow::kShorten);
    const std::vector<CSecuritySystem::CArmingMode>& modes = partition.System().ArmingModes();
    const int listed = static_cast<int>(std::count_if(modes.begin(), modes.end(), [](const auto& m) { return m.shown != 0; }));
    if (listed == 0) return;
    const Grid grid = GridFor(listed);
    area.CenterDownTo(grid.columns * kCellWidth, grid.rows * kCellHeight);
    int cell = 0;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
        if (modes[static_cast<std::size_t>(i)].shown == 0) continue;
        // The grid holds nine: further modes get no button.
        if (cell >= kGridCells) {
            PageDevice()->Trace("security page: arming mode %d has no room", i);
            continue;
        }
        const CQMRect place = area.CreateYSection(cell % grid.rows, grid.rows, 2).CreateXSection(cell / grid.rows, grid.columns, 2);
        m_armingButtons.push_back(
            AddChild(std::make_unique<CPK7Button>(this, place, modes[static_cast<std::size_t>(i)].name, kFirstMode + i, nullptr, 0, 1)));
        ++cell;
    }
}

void CPK7SecurityPage::UpdateStatus(bool redraw) {
    CSecPartition* partition = PageDevice() ? PageDevice()->CurrentPartition() : nullptr;
    if (!partition) return;
    if (m_pStatus) m_pStatus->SetText(partition->UKOText(), redraw);
    const int mode = partition->ArmingMode();
    for (std::size_t p = 0; p < m_armingButtons.size(); ++p) m_armingButtons[p]->SetLatched(static_cast<int>(p) == mode, redraw);
}

int CPK7SecurityPage::NotifyState(int, int) {
    UpdateStatus(true);
    return 1;
}

void CPK7SecurityPage::BackToList() {
    BuildLayout(0);
    UpdateStatus(false);
    PageDevice()->RequestDrawing(CPK7Device::kRedraw);
}

void CPK7SecurityPage::SubmitCode(CSecPartition& partition) {
    std::string code(m_code.data(), static_cast<std::size_t>(m_nCodeLength));
    // The panels' components take only codes the core calls valid.
    if (!CSecuritySystem::IsValidCode(code)) PageDevice()->Trace("security page: the code typed is not one a panel takes");
    else if (m_nPadState == 1) partition.System().DisarmPartition(&partition, code);
    else partition.System().ArmPartition(&partition, m_nPadState - 1, code);
    std::fill(code.begin(), code.end(), '\0');
}

bool CPK7SecurityPage::OnCommand(int id, int down) {
    CSecPartition* partition = PageDevice() ? PageDevice()->CurrentPartition() : nullptr;
    if (!down || !partition) return false;
    CSecuritySystem& system = partition->System();
    if (m_nPadState == 0) {
        const int index = id - kFirstMode;
        const std::vector<CSecuritySystem::CArmingMode>& modes = system.ArmingModes();
        if (index < 0 || index >= static_cast<int>(modes.size())) return false;
        if (modes[static_cast<std::size_t>(index)].codeLength < 0) {
            system.AutoArmPartition(partition, index);
            return true;
        }
        BuildLayout(index + 1);
        PageDevice()->RequestDrawing(CPK7Device::kRedraw);
        return true;
    }
    m_bPadTouched = true;
    if (id == kCancel) {
        BackToList();
        return true;
    }
    if (id == kEnter) {
        SubmitCode(*partition);
        BackToList();
        return true;
    }
    if (id < kDigitZero || id > kDigitZero + 9) return false;
    if (m_nCodeLength < kMaxCode) m_code[static_cast<std::size_t>(m_nCodeLength++)] = static_cast<char>(id + kDigitOffset);
    const std::vector<CSecuritySystem::CArmingMode>& modes = system.ArmingModes();
    const auto mode = static_cast<std::size_t>(m_nPadState - 1);
    const int length = mode < modes.size() ? modes[mode].codeLength : 0;
    if (length >= 1 && m_nCodeLength >= length) {
        SubmitCode(*partition);
        BackToList();
    }
    return true;
}

bool CPK7SecurityPage::OnPenUp() {
    const bool taken = CPK7BaseWindow::OnPenUp();
    m_bPadTouched = false;
    return taken;
}

bool CPK7SecurityPage::OnKeyDown(int code) {
    CPK7Device* device = PageDevice();
    const std::optional<int> index = StepTab(CPK7Device::kPartitionTabs, code);
    if (!index) return false;
    if (*index != device->CurrentIndex(CPK7Device::kPartitionTabs)) {
        if (CSecPartition* partition = device->CurrentPartition()) partition->RemoveSink(static_cast<CObjectSink*>(this));
        device->SetCurrentIndex(CPK7Device::kPartitionTabs, *index);
        CSecPartition* partition = device->CurrentPartition();
        SetTopTitle(partition ? partition->Name() : CQMString());
        if (partition) partition->AddSink(static_cast<CObjectSink*>(this));
        UpdateStatus(false);
        device->RequestDrawing(CPK7Device::kRedraw);
    }
    return true;
}
