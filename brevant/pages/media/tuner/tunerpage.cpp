/*
 * Puts a tuner page together from a tab strip, a display, up to two buttons and one side panel at
 * a time. Build creates all of it for the current mode, AM/FM or satellite, and registers the page
 * with the zone and the preset list. Commands arrive in SendCommand, which switches panels,
 * handles the two buttons and passes the rest to the AM/FM display. State arrives in NotifyState,
 * which updates the add button or, when the mode has changed, calls ChangeShape to tear down and
 * build again. The page owns the panels and the preset list; the display and buttons belong to the
 * strip.
 */
#include "brevant/pages/media/tuner/tunerpage.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/satellitedisplay.h"
#include "brevant/pages/media/tuner/tunercontrols.h"
#include "brevant/pages/media/tuner/tunerdisplay.h"
#include "brevant/pages/media/tuner/tunergenrepanel.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/pages/media/tuner/tunerpresetlist.h"
#include "brevant/pages/media/tuner/tunerpresetpanel.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/stripbutton.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"
#include "common/qmoblist.h"

namespace {

constexpr int kMarginMetric = 40;
constexpr int kBandFontMetric = 41;
constexpr int kNoSideInset = 0x1000;
constexpr int kTabIconLayout = 0x36;
constexpr std::uint32_t kButtonStyle4 = 0x4;
constexpr int kSnapshotMode = 6;
constexpr int kSlideForward = 2;
constexpr int kSlideBack = 3;

int Word(const CAudioZoneData* zone) { return zone ? zone->GetSourceWord() : 0; }

CQMString Upper(const char* key) {
    CQMString text = LoadLocalString(key, "Media Tuner", 0);
    text.MakeUpper();
    return text;
}

CStripButton* AddStripButton(CScrollStrip* strip, CQMRect place, int command, CQMWindow* owner,
                             const CQMString& text, bool rounded) {
    // The rectangle is a copy, so this gap around the button does not change the caller's layout.
    place.Inset(2, 2);
    auto* button = new CStripButton(strip, place, command, owner);
    button->SetText(text, 0, 0);
    if (rounded) {
        button->SetStyle(kButtonStyle4, 1);
        button->SetCornerRadius(strip->GetCornerRadius());
    }
    strip->AddChild(button);
    return button;
}

}  // namespace

CTunerPage::CTunerPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, int kind)
    : CQMWindow(parent, rect, kind), m_pZone(zone) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetBackColor());
    const int margin = std::max(0, CTheme::CurrentMetric(kMarginMetric));
    // A theme can switch off the side inset; the margin above and below stays in any case.
    const int side = g_pTheme && (g_pTheme->GetFlags() & kNoSideInset) ? 0 : margin;
    CQMRect inset = GetClientRect();
    inset.Inset(side, margin);
    const int stripHeight = CTabStripPanel::StripHeight() + (HasInfoLines(Word(m_pZone)) ? kInfoLinesExtra : 0);
    const int bandText =
        g_pFontServer ? g_pFontServer->GetTextExtent(CTheme::CurrentMetric(kBandFontMetric), CQMString("ALL STATIONS")).width
                      : 0;
    // Wide enough for the measured text, but never under the minimum, which also covers a page
    // without a font server.
    m_nBandWidth = std::max(kMinBandButtonWidth, bandText);
    m_pTabs = new CTabStripPanel(this, inset, -1, stripHeight, 1, inset.width - 2 * m_nBandWidth, 0, 0);
    AddChild(m_pTabs);
    Build();
}

CTunerPage::~CTunerPage() {
    // The sinks go first, so that neither the zone nor the preset list can call a page that is
    // being destroyed.
    if (m_pZone) m_pZone->RemoveSink(this);
    DropPanels();
}

// The shown panel is taken out of the content window before it is freed, because the content holds
// it as a child while this page owns it. The preset list goes last: the preset panel was given a
// bare pointer to it. Resetting m_nShownID to -1 makes the next ShowSidePanel start from nothing.
void CTunerPage::DropPanels() {
    if (m_pShown && m_pTabs->GetContentPanel()) m_pTabs->GetContentPanel()->RemoveChild(m_pShown);
    m_pShown = nullptr;
    m_nShownID = -1;
    if (m_pPresets) m_pPresets->RemoveSink(this);
    m_pControls.reset();
    m_pPresetPanel.reset();
    m_pChannels.reset();
    m_pPresets.reset();
}

void CTunerPage::Build() {
    m_pPresets = std::make_unique<CTunerPresetList>(m_pZone);
    m_pPresets->AddSink(this);
    const int word = Word(m_pZone);
    // Remembered so that NotifyState can tell when the zone has moved to the other mode.
    m_bSatellite = IsSatelliteMode(m_pZone);
    const CQMString keypadIcon("MAIN\\96PT\\MEDIALIB\\KEYPAD");
    CQMObList tabs;
    tabs.AddTail(new CChoiceItem(LoadLocalString("Favorites", "Media", 0), kPresetsPanel,
                                 CQMString("MAIN\\96PT\\MEDIALIB\\FAVORITES"), kTabIconLayout, 0, 0));
    if (m_bSatellite)
        tabs.AddTail(new CChoiceItem(LoadLocalString("Stations", "Media Tuner", 0), kChannelsPanel, keypadIcon,
                                     kTabIconLayout, 0, 0));
    else
        tabs.AddTail(new CChoiceItem(LoadLocalString("Keypad", "Media Tuner", 0), kControlsPanel, keypadIcon,
                                     kTabIconLayout, 0, 0));
    m_pTabs->SetTabs(&tabs, 1, -1, nullptr);

    CScrollStrip* strip = m_pTabs->GetStrip();
    // The row right of the tabs: the strip's side column.
    CQMRect row = strip->GetClientRect();
    // Cuts off the part that holds the tabs: with a strip 800 wide and a side column of 500, the
    // left 300 go and the rest is shared out from the right.
    row.BreakOffLeft(strip->GetWidth() - strip->GetSideColumnWidth(), 0);
    // The add button is left out only for a tuner with numbered presets that does not ask for it
    // with kShowAddButton.
    const bool addShown = !(word & tuner::kNumberedPresets) || (word & tuner::kShowAddButton);
    const CQMString addText = Upper(HasSatelliteBands(word) ? "Save" : "Add Station");
    // Cleared first because either button may be absent in this mode, and the code below and
    // elsewhere tests these pointers.
    m_pAddButton = m_pBandButton = nullptr;
    if (HasSatelliteBands(word) || HasBandButton(word))
        m_pBandButton = AddStripButton(strip, row.BreakOffRight(m_nBandWidth, 0), kBandCommand, this, Upper("Band"), true);
    if (addShown) {
        CQMRect place = row.BreakOffRight(kAddButtonWidth, 0);
        if (m_pBandButton) place.x += 2;
        // Only the button at the right end of the strip is rounded, so the add button is rounded
        // just when no band button follows it.
        m_pAddButton = AddStripButton(strip, place, kAddCommand, this, addText, !m_pBandButton);
        m_pAddButton->SetIcon(CQMString("MAIN\\96PT\\MEDIALIB\\FAVORITES_ADD"), kTabIconLayout);
    }
    // The display is created last and gets the width that the buttons have left.
    if (m_bSatellite)
        m_pDisplay = new CSatelliteDisplay(strip, row, m_pZone);
    else
        m_pDisplay = new CTunerDisplay(strip, row, m_pZone);
    strip->AddChild(m_pDisplay);
    SendCommand(kPresetsPanel);
    if (m_pZone) m_pZone->AddSink(this);
    // While this is 0, IsVisible is false, so the first state update sets the add button without
    // painting. m_bSatellite was read above, so the call normally finds no change of mode and does
    // not build again.
    m_bCreated = 0;
    NotifyState(0, CTunerView::kAllBits);
    m_bCreated = 1;
}

int CTunerPage::IsVisible() { return m_bCreated && IsOnScreen(); }

// Tells whether the current station can be stored: there must be a zone, the station must not be
// among the presets already and, if asked for, a frequency must be tuned. The result is 0 or 1 so
// that callers can compare it with IsEnabled.
int CTunerPage::AddAllowed(bool needsFrequency) const {
    if (!m_pZone) return 0;
    if (m_pPresets && m_pPresets->FindPreset(m_pZone->GetTunerValue3()) >= 0) return 0;
    return !needsFrequency || m_pZone->GetTunerFrequency() != 0;
}

void CTunerPage::EnableAddButton() {
    if (m_pAddButton) m_pAddButton->Enable(1, IsVisible());
}

// Panels are created on first use and kept until DropPanels, so going back to a tab finds its
// panel as it was left. The result stays owned by the page.
CQMWindow* CTunerPage::SidePanel(int id) {
    CRRegionWnd* content = m_pTabs->GetContentPanel();
    if (!content) return nullptr;
    switch (id) {
        case kPresetsPanel:
            if (!m_pPresetPanel)
                m_pPresetPanel = std::make_unique<CTunerPresetPanel>(content, content->GetInnerRect(), m_pZone, this,
                                                                     m_pPresets.get());
            return m_pPresetPanel.get();
        case kControlsPanel:
            if (!m_pControls) m_pControls = std::make_unique<CTunerControls>(content, content->GetInnerRect(), m_pZone);
            return m_pControls.get();
        case kChannelsPanel:
            if (!m_pChannels)
                m_pChannels = std::make_unique<CTunerGenrePanel>(content, content->GetClientRect(), m_pZone);
            return m_pChannels.get();
        default: return nullptr;
    }
}

// Exchanges the shown panel, with a slide if the page is visible. The order is fixed by the two
// snapshots: one is taken before the old panel leaves, the other after the new one is in place.
void CTunerPage::ShowSidePanel(int id) {
    CRRegionWnd* content = m_pTabs->GetContentPanel();
    if (!content) return;
    std::unique_ptr<CDIBDC> before;
    if (m_pShown) {
        // Choosing the current tab again does nothing, which also spares a slide from a panel to
        // itself.
        if (id == m_nShownID) return;
        // A page off screen changes its panel without a slide.
        if (IsVisible()) before = m_pTabs->SnapshotContent(kSnapshotMode);
        content->RemoveChild(m_pShown);
        m_pShown->Show(0, 1);
    }
    if (m_pAddButton) {
        const int allowed = AddAllowed(false);
        if (allowed != m_pAddButton->IsEnabled()) m_pAddButton->Enable(allowed, before ? 1 : 0);
    }
    m_pShown = SidePanel(id);
    if (m_pShown) {
        content->AddChild(m_pShown);
        m_pShown->Show(1, 0);
    }
    if (before) {
        std::unique_ptr<CDIBDC> after = m_pTabs->SnapshotContent(kSnapshotMode);
        // The direction follows the order of the panel ids, so m_nShownID must still hold the old
        // one here and is updated only afterwards.
        m_pTabs->AnimateContent(before.get(), after.get(), id < m_nShownID ? kSlideBack : kSlideForward, m_pSlideHook);
        content->InvalidateIfOnScreen();
    }
    m_nShownID = id;
}

CQMWindow* CTunerPage::SendCommand(int id) {
    switch (id) {
        case kPresetsPanel:
        case kControlsPanel:
        case kChannelsPanel:
            ShowSidePanel(id);
            // The panel id is used up. The display knows no command -1 and so does nothing with it
            // beyond clearing its hold flag.
            id = -1;
            break;
        case kAddCommand:
            // With numbered presets the user has to choose a place, so the preset panel is brought
            // up and its select mode toggled; showing it first also makes sure that it exists.
            // Otherwise the station is simply added to the list.
            if (!m_pZone || (Word(m_pZone) & tuner::kNumberedPresets)) {
                SendCommand(kPresetsPanel);
                if (m_pPresetPanel) m_pPresetPanel->ToggleSelectMode();
            } else {
                if (m_pPresets) m_pPresets->AddCurrentStation();
                // Disabled at once, without waiting for the next state notice to work it out
                // again.
                if (m_pAddButton) m_pAddButton->Enable(0, IsVisible());
            }
            return this;
        case kBandCommand:
            if (m_pZone)
                m_pZone->SendZoneCommand(kZoneBand, CTunerFrequencyEntry::NextBand(m_pZone->GetTunerBand(), Word(m_pZone)), 0);
            // Puts the strip's selection back on the tab of the panel still shown, since the band
            // button opens no panel.
            if (CScrollStrip* strip = m_pTabs->GetStrip()) strip->SelectIndex(strip->IndexOfCommand(m_nShownID), 0, 1);
            return this;
        default: break;
    }
    // Only the AM/FM display takes commands; the satellite display would hand them back up here.
    if (auto* display = dynamic_cast<CTunerDisplay*>(m_pDisplay)) display->SendCommand(id);
    return this;
}

// Asks for fresh source data each time the page is shown; nothing is asked for when it is hidden.
void CTunerPage::OnShow(int show, int) {
    if (show && m_pZone) m_pZone->RequestSourceInfo();
}

// Rebuilds the page for the other mode. Visibility and the old picture are taken first, as both
// belong to the state that is about to go. The zone sink is removed because Build adds it again,
// and would otherwise register the page twice.
void CTunerPage::ChangeShape() {
    const int visible = IsVisible();
    std::unique_ptr<CDIBDC> before;
    if (m_pShown && visible) before = m_pTabs->SnapshotContent(kSnapshotMode);
    DropPanels();
    if (m_pZone) m_pZone->RemoveSink(this);
    // The tabs, the display and both buttons go with the strip's children.
    m_pAddButton = m_pBandButton = nullptr;
    m_pDisplay = nullptr;
    if (CScrollStrip* strip = m_pTabs->GetStrip()) strip->RemoveAllButtons();
    Build();
    if (!visible) return;
    // The strip is painted directly, because the slide below covers only the content panel.
    if (CScrollStrip* strip = m_pTabs->GetStrip()) strip->PaintNow(0);
    // With no earlier picture there is nothing to slide from, so the whole page is painted.
    if (!before) {
        PaintNow(0);
        return;
    }
    std::unique_ptr<CDIBDC> after = m_pTabs->SnapshotContent(kSnapshotMode);
    m_pTabs->AnimateContent(before.get(), after.get(), m_bSatellite ? kSlideForward : kSlideBack, m_pSlideHook);
}

int CTunerPage::NotifyState(int, int bits) {
    // The preset list's own notice never rebuilds: the rebuild deletes the list that is calling.
    if (bits != CTunerPresetList::kListChanged && HasSatelliteBands(Word(m_pZone)) &&
        IsSatelliteMode(m_pZone) != (m_bSatellite != 0)) {
        // Everything the page held has been replaced by now, and Build has already set the add
        // button, so there is nothing left to update.
        ChangeShape();
        return 0;
    }
    if (m_pAddButton) {
        // Here a tuned frequency is required, so the button goes off when the tuner reports 0 and
        // also when the station is already a preset.
        const int allowed = AddAllowed(true);
        if (allowed != m_pAddButton->IsEnabled()) m_pAddButton->Enable(allowed, IsVisible());
    }
    return 1;
}
