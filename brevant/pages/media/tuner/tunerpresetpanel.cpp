#include "brevant/pages/media/tuner/tunerpresetpanel.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/pages/media/tuner/tunerpagelink.h"
#include "brevant/pages/media/tuner/tunerpreseteditpopup.h"
#include "brevant/pages/media/tuner/tunerpresetlist.h"
#include "brevant/pages/media/tuner/tunerview.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"

namespace {

constexpr int kAllBits = -1;
constexpr std::uint32_t kButtonStyle4 = 0x4;
constexpr int kIconOption = 0x33;
constexpr int kIconFaceBlend = 25;
constexpr COLORREF kWhite = RGB(255, 255, 255);

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

CTunerPresetPanel::Grid CTunerPresetPanel::GridFor(int count, int height) {
    // A panel lower than one row still gets one row per column.
    const int perColumn = std::max(1, height / kMinRowHeight);
    if (count <= perColumn) return {1, count};
    if (count == 10) return {2, 5};
    if (count == 15) return {3, 5};
    if (count == 20) return {4, 5};
    if (count < 26) {
        const int columns = CeilDiv(count, perColumn);
        return {columns, CeilDiv(count, columns)};
    }
    int least = height / CeilDiv(count, 5);
    if (least > kMinRowHeight - 1) least = kMinRowHeight;
    int rows = count;
    while (height / rows < least && rows > 1) --rows;
    return {CeilDiv(count, rows), rows};
}

CTunerPresetPanel::CTunerPresetPanel(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone,
                                     CTunerPageLink* page, CTunerPresetList* list)
    : CQMWindow(parent, rect, kKindPlain), m_pZone(zone), m_pList(list), m_pPage(page) {
    if (m_pZone) m_pZone->AddSink(this);
    if (m_pList) m_pList->AddSink(this);
    NotifyState(0, kAllBits);
    m_bCreated = 1;
}

CTunerPresetPanel::~CTunerPresetPanel() {
    // The edit popup works on the list, which goes with the page soon after the panel.
    auto* popup = g_pMainWnd ? dynamic_cast<CTunerPresetEditPopup*>(g_pMainWnd->GetPopupContent()) : nullptr;
    if (popup && popup->GetList() == m_pList) g_pMainWnd->ClosePopup(0);
    if (m_pList) m_pList->RemoveSink(this);
    if (m_pZone) m_pZone->RemoveSink(this);
}

CQMPushButton* CTunerPresetPanel::GetButton(int index) const {
    if (index < 0 || index >= GetButtonCount()) return nullptr;
    return m_buttons[static_cast<std::size_t>(index)];
}

int CTunerPresetPanel::NotifyState(int, int bits) {
    const int playing = m_pZone ? m_pZone->GetTunerValue3() : -1;
    if (!(bits & 0x200)) {
        SelectPreset(playing);
        return 1;
    }
    RebuildGrid();
    SelectPreset(playing);
    if (m_bCreated && IsOnScreen()) PaintNow(0);
    return 1;
}

void CTunerPresetPanel::DropButtons() {
    for (CQMPushButton* button : m_buttons) {
        RemoveChild(button);
        delete button;
    }
    m_buttons.clear();
}

void CTunerPresetPanel::RebuildGrid() {
    DropButtons();
    const int count = m_pList ? m_pList->GetCount() : 0;
    if (count <= 0) return;
    CQMRect area = GetClientRect();
    const Grid grid = GridFor(count, area.height);
    const int cellHeight = std::min(area.height / grid.rows, kMaxCellHeight);
    const int cellWidth = std::min(m_width / grid.columns, kMaxCellWidth);
    area.CenterDownTo(grid.columns * cellWidth, grid.rows * cellHeight);
    const int word = m_pZone ? m_pZone->GetSourceWord() : 0;
    const bool tapOnly = (word & tuner::kNumberedPresets) && (word & tuner::kStoreOnly);
    const bool style4 = (CTheme::CurrentMetric(27) & 0x8) != 0;
    const CQMString holdText =
        LoadLocalString(IsSatelliteMode(m_pZone) ? "Hold To Delete" : "Hold To Edit", "Media", 0);
    for (int i = 0; i < count; ++i) {
        const CTunerPreset* preset = m_pList->GetPreset(i);
        const CQMRect cell = area.CreateXSection(i / grid.rows, grid.columns, kCellGap)
                                 .CreateYSection(i % grid.rows, grid.rows, kCellGap);
        auto* button = new CQMPushButton(this, cell, kHoldCommand + i);
        if (style4) button->SetStyle(kButtonStyle4, 1);
        button->SetText(preset->name, 0, 0);
        if (!preset->iconName.IsEmpty()) {
            button->SetIcon(preset->iconName, kIconOption);
            button->SetFaceColor(BlendColorPercent(button->GetFaceColor(), kWhite, kIconFaceBlend));
        }
        if (tapOnly) {
            button->SetCommandId(kTapCommand + i);
        } else {
            button->SetCommands(kTapCommand + i, kNoCommand);
            button->SetFlags(button->GetFlags() | CQMButton::kGlowDelayed);
            button->m_strGlowText = holdText;
        }
        AddChild(button);
        m_buttons.push_back(button);
    }
}

void CTunerPresetPanel::SelectPreset(int id) {
    m_nSelectedID = id;
    const int index = m_pList ? m_pList->FindPreset(id) : -1;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetSelected(static_cast<int>(i) == index, 0, 1);
}

void CTunerPresetPanel::ToggleSelectMode() {
    m_bSelectMode = !m_bSelectMode;
    CTunerView* display = m_pPage ? m_pPage->GetTunerDisplay() : nullptr;
    if (m_bSelectMode) {
        for (CQMPushButton* button : m_buttons) button->SetBlinking(1);
        if (display) display->SetStatusText(LoadLocalString("Select Preset", "Media Tuner", 0));
        return;
    }
    for (CQMPushButton* button : m_buttons) button->Select(0);
    if (display) display->Refresh(0);
}

CQMWindow* CTunerPresetPanel::SendCommand(int id) {
    if (!m_pList) return this;
    if (id == kPopupClosed) {
        SelectPreset(m_nSelectedID);
    } else if (id >= kHoldCommand && id <= kLastHoldCommand) {
        const CTunerPreset* preset = m_pList->GetPreset(id - kHoldCommand);
        if (!preset) return this;
        if (IsSatelliteMode(m_pZone)) {
            m_pList->DeletePreset(preset);
            if (m_pPage) m_pPage->EnableAddButton();
        } else if (GetButton(id - kHoldCommand)) {
            OpenEditPopup(id - kHoldCommand);
        }
    } else if (const CTunerPreset* preset = m_pList->GetPreset(id - kTapCommand)) {
        if (m_bSelectMode) {
            ToggleSelectMode();
            m_pList->StorePreset(preset);
            SelectPreset(m_nSelectedID);
        } else {
            m_pList->RecallPreset(preset);
            SelectPreset(preset->id);
        }
    }
    return this;
}

void CTunerPresetPanel::OpenEditPopup(int index) {
    CQMPushButton* button = GetButton(index);
    CTunerPreset* preset = m_pList->GetPreset(index);
    if (!g_pMainWnd || !button || !preset) return;
    const CQMRect start = button->GetScreenRect();
    const int height = std::max(button->GetHeight(), kMinRowHeight);
    CQMRect place{0, start.y, g_pMainWnd->GetWidth(), height + kPopupKeyboardHeight};
    place.Inset(0, -10);
    const int bottom = g_pMainWnd->GetHeight();
    if (place.y + place.height - 1 > bottom) place.y = bottom - place.height + 1;
    CQMString format = LoadLocalString("Edit Favorite: %s", "Media", 0);
    CQMString name(preset->name);
    CQMString title;
    title.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(name));
    auto* popup = new CTunerPresetEditPopup(g_pMainWnd, place, title, m_pList, preset, m_pZone);
    g_pMainWnd->OpenPopup(popup, place, start, 1);
    popup->BeginEdit();
}
