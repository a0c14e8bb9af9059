#include "drivers/pk7drv/pk7securitypage.h"

#include <array>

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
    if (CSecPartition* partition = PageDevice() ? PageDevice()->CurrentPartition() : nullptr)
        partition->RemoveSink(static_cast<CObjectSink*>(this));
}

void CPK7SecurityPage::BuildLayout(int state) {
    DeleteContent();
    m_armingButtons.clear();
    m_pStatus = nullptr;
    m_pad.SetState(0);
    CSecPartition* partition = PageDevice() ? PageDevice()->CurrentPartition() : nullptr;
    if (!partition) return;
    CQMRect area = ClientRect();
    area.Inset(kMargin, kMargin);
    if (state != 0) BuildCodePad(area);
    else BuildArmingList(area, *partition);
    m_pad.SetState(state);
}

void CPK7SecurityPage::BuildCodePad(const CQMRect& area) {
    const std::array<CSecurityCodePad::Key, 12> keys = CSecurityCodePad::Keys();
    for (int k = 0; k < 12; ++k) {
        const CSecurityCodePad::Key& key = keys[static_cast<std::size_t>(k)];
        AddChild(std::make_unique<CPK7Button>(this, CSecurityCodePad::KeyCell(area, k), key.label, key.command, nullptr, 0, 0));
    }
}

void CPK7SecurityPage::BuildArmingList(CQMRect area, const CSecPartition& partition) {
    m_pStatus = AddText(area.BreakOffTop(kStatusHeight, 0), kStatusFont, 18, CPK7TextWindow::kShorten);
    const std::vector<CSecuritySystem::CArmingMode>& modes = partition.System().ArmingModes();
    const std::vector<int> listed = CSecurityCodePad::ListedModes(partition);
    if (listed.empty()) return;
    const Grid grid = GridFor(static_cast<int>(listed.size()));
    area.CenterDownTo(grid.columns * kCellWidth, grid.rows * kCellHeight);
    for (int cell = 0; cell < static_cast<int>(listed.size()); ++cell) {
        const int i = listed[static_cast<std::size_t>(cell)];
        // The grid holds nine: further modes get no button.
        if (cell >= kGridCells) {
            PageDevice()->Trace("security page: arming mode %d has no room", i);
            continue;
        }
        const CQMRect place = area.CreateYSection(cell % grid.rows, grid.rows, 2).CreateXSection(cell / grid.rows, grid.columns, 2);
        m_armingButtons.push_back(
            AddChild(std::make_unique<CPK7Button>(this, place, modes[static_cast<std::size_t>(i)].name, kFirstMode + i, nullptr, 0, 1)));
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

bool CPK7SecurityPage::OnCommand(int id, int down) {
    CSecPartition* partition = PageDevice() ? PageDevice()->CurrentPartition() : nullptr;
    if (!down || !partition) return false;
    if (m_pad.State() != 0) m_bPadTouched = true;
    switch (m_pad.OnCommand(*partition, id, *PageDevice())) {
        case CSecurityCodePad::Outcome::kNotTaken: return false;
        case CSecurityCodePad::Outcome::kTaken: return true;
        case CSecurityCodePad::Outcome::kOpenPad:
            BuildLayout(id - kFirstMode + 1);
            PageDevice()->RequestDrawing(CPK7Device::kRedraw);
            return true;
        case CSecurityCodePad::Outcome::kBackToList: BackToList(); return true;
    }
    return false;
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
