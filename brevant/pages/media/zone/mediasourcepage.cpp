/*
 * Lays out push buttons for an audio zone's sources and, where the zone has two TV outputs, a pair
 * of output buttons. A tap arrives in SendCommand as a command id, which is turned back into a
 * source index or an output number and passed to the shared CAudioZoneData. The page is a sink of
 * that zone from the end of its constructor to its destructor, so changes come back through
 * NotifyState and reselect the buttons. Both kinds of choice end by asking the owner's view to
 * close the page.
 */
#include "brevant/pages/media/zone/mediasourcepage.h"

#include <algorithm>

#include "brevant/frame/tabview.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/zoneitemwnd.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/localstring.h"
#include "common/serversend.h"
#include "platform/clock.h"

namespace {

constexpr int kTvStripWidth = 180;
constexpr int kTvIconFlags = 0x23;
constexpr int kIconOptionFew = 0x25;
constexpr int kIconOptionMany = 0x24;
constexpr int kFewSources = 8;
constexpr int kCellGap = 4;
constexpr std::uint32_t kLargeButton = 0x10000;
constexpr std::uint32_t kPressShowMs = 100;
// A source with bit 28 of its word has no view of its own.
constexpr int kNoSourceView = 0x10000000;

}  // namespace

CMediaSourcePage::CMediaSourcePage(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone,
                                   CMediaSideBar* sideBar, CZoneItemWnd* zoneRow)
    : CMediaPageHeader(parent, rect, sideBar, zone, LoadLocalString("Source", "Media", 0),
                       CQMString("MAIN\\96PT\\SIDEBAR\\SOURCE"), zoneRow != nullptr),
      m_pZoneRow(zoneRow) {
    // Comes before AddTvButtons, which reads the selection once; a change after that reaches the
    // buttons through NotifyState.
    zone->RequestTvSelection();
    if (zone->GetZoneFlags() & kTwoTvOutputs) AddTvButtons();
    AddSourceButtons();
    CFontFitter fitter(this);
    fitter.FitChildren(this, kKindButton, -1);
    // Registered last, so the zone does not call NotifyState on a page that is still being built.
    zone->AddSink(this);
}

// The zone is used here, so it has to outlive the page.
CMediaSourcePage::~CMediaSourcePage() { GetZone()->RemoveSink(this); }

void CMediaSourcePage::AddTvButtons() {
    CQMRect strip{0, 0, m_width, GetHeaderHeight()};
    strip = strip.BreakOffRight(kTvStripWidth, 0);
    strip.Inset(4, 4);
    auto* buttons = new CButtonStrip(this, strip, 2, 0);
    AddChild(buttons);
    const CQMString icon("MEDIA\\TV");
    m_pTv1 = buttons->AddPushButton(0, 2, kCmdTv1, icon, kTvIconFlags, CQMString("TV 1"));
    m_pTv2 = buttons->AddPushButton(1, 2, kCmdTv2, icon, kTvIconFlags, CQMString("TV 2"));
    for (CQMPushButton* button : {m_pTv1, m_pTv2}) button->SetSelectionMode(CQMPushButton::kTapNeverDeselects);
    // GetTvSelection counts from 0 while the outputs count from 1: 0 selects TV 1, 1 selects TV 2,
    // and with another value neither is selected.
    m_pTv1->SetSelected(GetZone()->GetTvSelection() == 0, 0, 0);
    m_pTv2->SetSelected(GetZone()->GetTvSelection() == 1, 0, 0);
}

void CMediaSourcePage::AddSourceButtons() {
    CAudioZoneData* zone = GetZone();
    CQMRect area;
    GetContentRect(&area);
    const int count = zone->GetSourceCount();
    // As many cells as fit, no more than there are sources, and at least one so that the divisions
    // below hold with no sources. An area 600 wide with 6 sources gives min(6, 600 / 140) = 4
    // columns and (6 + 3) / 4 = 2 rows.
    const int columns = std::max(1, std::min(count, area.width / kCell));
    const int rows = std::max(1, (count + columns - 1) / columns);
    area.CenterDownTo(columns * kCell, rows * kCell);
    const int current = zone->GetCurrentSourceIndex();
    for (int i = 0; i < count; ++i) {
        const CAudioSourceEntry* source = zone->GetSource(i);
        // The cells fill row by row: with 4 columns, source 5 stands in column 1 of row 1. The
        // column section gives x and width, the row section y and height.
        CQMRect cell = area.CreateXSection(i % columns, columns, kCellGap);
        const CQMRect row = area.CreateYSection(i / columns, rows, kCellGap);
        cell.y = row.y;
        cell.height = row.height;
        cell.CenterDownTo(kButtonSide, kButtonSide);
        // SendCommand subtracts kCmdFirstSource again to get the index; its range of 1010 to 1110
        // covers indexes 0 to 100.
        auto* button = new CQMPushButton(this, cell, kCmdFirstSource + i);
        AddChild(button);
        button->SetFlags(button->GetFlags() | kLargeButton);
        CQMString name = source->name;
        name.MakeUpper();
        button->SetText(name, 0, 0);
        button->SetIcon(source->iconName, count <= kFewSources ? kIconOptionFew : kIconOptionMany);
        button->SetSelected(i == current, 0, 0);
        button->SetSelectionMode(CQMPushButton::kTapNeverDeselects);
        // A button's position here equals its source index, which GetSourceButton and
        // SelectCurrentSource rely on.
        m_buttons.push_back(button);
    }
}

CQMPushButton* CMediaSourcePage::GetSourceButton(int index) const {
    return index >= 0 && index < GetSourceButtonCount() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

CQMWindow* CMediaSourcePage::SendCommand(int id) {
    if (id >= kCmdFirstSource && id <= kCmdLastSource)
        ChooseSource(id - kCmdFirstSource);
    else if (id == kCmdTv1 || id == kCmdTv2)
        ChooseTvOutput(id == kCmdTv1 ? 1 : 2);
    else if (id == kCmdClose && m_pZoneRow)
        CloseByOwner();
    return this;
}

void CMediaSourcePage::ChooseSource(int index) {
    // The touched button's press shows before anything moves.
    const std::uint32_t start = platform::TickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // is 32.
    while (platform::TickCount() - start < kPressShowMs) {
        OnIdle(0);
        platform::Sleep(1);
    }
    CAudioZoneData* zone = GetZone();
    CAudioSourceEntry* source = zone->GetSource(index);
    // With no entry for the index the page stays open and nobody is notified.
    if (!source) return;
    // Becomes true only when the current source is tapped again and its word has bit 28 clear; the
    // page then skips its own notification below.
    bool givesWay = false;
    if (source == zone->GetCurrentSource()) {
        zone->SetSource(source);
        givesWay = !(source->word & kNoSourceView);
    } else {
        zone->SelectSource(source);
    }
    if (m_pZoneRow) m_pZoneRow->NotifyState(0, CAudioZoneData::ZoneSourceChanged);
    if (!givesWay) NotifyState(0, CAudioZoneData::ZoneSourceChanged);
    CloseByOwner();
}

// Needs both TV buttons, so AddTvButtons must have run. The output is 1 or 2.
void CMediaSourcePage::ChooseTvOutput(int output) {
    CAudioZoneData* zone = GetZone();
    SendInts(0, kMsgTvOutput, {zone->GetZoneID(), output, zone->GetCurrentSource() ? 1 : 0});
    zone->SetTvSelection(output == 2 ? 1 : 0);
    m_pTv1->SetSelected(output == 1, 0, 1);
    m_pTv2->SetSelected(output == 2, 0, 1);
    CloseByOwner();
}

// Does nothing when the owner is not a CTabView.
void CMediaSourcePage::CloseByOwner() {
    if (auto* view = dynamic_cast<CTabView*>(GetOwner())) view->CloseItemPage();
}

// The zone id is ignored, since the page listens to one zone; ChooseSource passes 0. Several bits
// may be set at once, and the TV buttons are null in a zone without two outputs.
int CMediaSourcePage::NotifyState(int, int bits) {
    if (bits & CAudioZoneData::ZoneSourceChanged) SelectCurrentSource();
    if ((bits & CAudioZoneData::ZoneTvSelectionChanged) && m_pTv1 && m_pTv2) {
        m_pTv1->SetSelected(GetZone()->GetTvSelection() == 0, 0, 1);
        m_pTv2->SetSelected(GetZone()->GetTvSelection() == 1, 0, 1);
    }
    return 1;
}

// An index that matches no button, as when the zone is off, leaves them all unselected.
void CMediaSourcePage::SelectCurrentSource() {
    const int current = GetZone()->GetCurrentSourceIndex();
    for (int i = 0; i < GetSourceButtonCount(); ++i) m_buttons[static_cast<std::size_t>(i)]->SetSelected(i == current, 0, 1);
}
