#include "drivers/korbixdrv/ukosecuritypage.h"

#include <algorithm>

#include "common/localstring.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/securitysystem.h"

namespace {

constexpr int kMargin = 4;
constexpr int kGridCells = 9;
// A button takes at most these shares of the keypad's screen.
constexpr int kMaxWidthPercent = 40, kMaxHeightPercent = 25;

struct Grid {
    int rows;
    int columns;
};

Grid GridFor(int modes) {
    if (modes <= 3) return {1, modes};
    if (modes == 4) return {2, 2};
    if (modes <= 6) return {2, 3};
    return {3, 3};
}

// The cell less half its excess over the largest button on each side.
CQMRect Capped(CQMRect cell, int maxWidth, int maxHeight) {
    const int dx = std::max(0, cell.width - maxWidth), dy = std::max(0, cell.height - maxHeight);
    cell.x += dx / 2;
    cell.y += dy / 2;
    cell.width -= dx;
    cell.height -= dy;
    return cell;
}

}  // namespace

CUKOSecurityPage::CUKOSecurityPage(CUKOQM& keypad) : CUKOQMPage(keypad, kSecurity) {
    CreateTitle(LoadLocalString("Security", "Main Tab", 0), CQMString("SECURITY"));
    BuildLayout(0);
    UpdateStatus(false);
    if (CSecPartition* partition = keypad.Partition()) partition->AddSink(static_cast<CObjectSink*>(this));
}

CUKOSecurityPage::~CUKOSecurityPage() {
    if (CSecPartition* partition = Keypad().Partition()) partition->RemoveSink(static_cast<CObjectSink*>(this));
}

void CUKOSecurityPage::BuildLayout(int state) {
    DeleteContent();
    m_armingButtons.clear();
    m_pStatus = nullptr;
    m_pad.SetState(0);
    if (!Keypad().Partition()) return;
    CQMRect area = PageRect();
    area.BreakOffTop(TitleBarRect().height, 0);
    area.Inset(kMargin, kMargin);
    if (state != 0) BuildCodePad(area);
    else BuildArmingList(area);
    m_pad.SetState(state);
}

void CUKOSecurityPage::BuildCodePad(const CQMRect& area) {
    const std::array<CSecurityCodePad::Key, 12> keys = CSecurityCodePad::Keys();
    for (int k = 0; k < 12; ++k) {
        const CSecurityCodePad::Key& key = keys[static_cast<std::size_t>(k)];
        AddChild(std::make_unique<CUKOButton>(&Keypad(), CSecurityCodePad::KeyCell(area, k), key.label, this, key.command, nullptr));
    }
}

void CUKOSecurityPage::BuildArmingList(CQMRect area) {
    const CSecPartition& partition = *Keypad().Partition();
    m_pStatus = AddTitleText(area.BreakOffTop(kStatusHeight, 0), false);
    const std::vector<CSecuritySystem::CArmingMode>& modes = partition.System().ArmingModes();
    const std::vector<int> listed = CSecurityCodePad::ListedModes(partition);
    if (listed.empty()) return;
    const Grid grid = GridFor(static_cast<int>(listed.size()));
    const int maxWidth = Keypad().ScreenWidth() * kMaxWidthPercent / 100;
    const int maxHeight = Keypad().ScreenHeight() * kMaxHeightPercent / 100;
    for (int cell = 0; cell < static_cast<int>(listed.size()); ++cell) {
        const int i = listed[static_cast<std::size_t>(cell)];
        // The grid holds nine: further modes get no button.
        if (cell >= kGridCells) {
            Keypad().Trace("security page: arming mode %d has no room", i);
            continue;
        }
        const CQMRect place = area.CreateYSection(cell % grid.rows, grid.rows, 2).CreateXSection(cell / grid.rows, grid.columns, 2);
        m_armingButtons.push_back(AddChild(std::make_unique<CUKOButton>(&Keypad(), Capped(place, maxWidth, maxHeight),
                                                                        modes[static_cast<std::size_t>(i)].name, this,
                                                                        CSecurityCodePad::kFirstMode + i, nullptr)));
    }
}

void CUKOSecurityPage::UpdateStatus(bool redraw) {
    const CSecPartition* partition = Keypad().Partition();
    if (!partition) return;
    if (m_pStatus) m_pStatus->SetText(partition->UKOText(), redraw);
    const int mode = partition->ArmingMode();
    for (std::size_t p = 0; p < m_armingButtons.size(); ++p) m_armingButtons[p]->SetLatched(static_cast<int>(p) == mode, redraw);
}

int CUKOSecurityPage::NotifyState(int, int) {
    m_bNoticed = true;
    return 1;
}

void CUKOSecurityPage::Tick() {
    if (m_bNoticed.exchange(false)) UpdateStatus(true);
    CUKOQMPage::Tick();
}

void CUKOSecurityPage::BackToList() {
    BuildLayout(0);
    UpdateStatus(false);
    Keypad().SetRedraw();
}

bool CUKOSecurityPage::OnCommand(int id, bool pressed) {
    CSecPartition* partition = Keypad().Partition();
    if (!pressed || !partition) return false;
    switch (m_pad.OnCommand(*partition, id, Keypad())) {
        case CSecurityCodePad::Outcome::kNotTaken: return false;
        case CSecurityCodePad::Outcome::kTaken: return true;
        case CSecurityCodePad::Outcome::kOpenPad:
            BuildLayout(id - CSecurityCodePad::kFirstMode + 1);
            Keypad().SetRedraw();
            return true;
        case CSecurityCodePad::Outcome::kBackToList: BackToList(); return true;
    }
    return false;
}
