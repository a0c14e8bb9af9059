#include "brevant/pages/media/nowplaying/playstatelist.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "brevant/graphics/textfit.h"
#include "common/serversend.h"
#include "common/widetext.h"

namespace {
constexpr int kRowHeightPercent = 225;
constexpr int kSmallFontPercent = 90;
constexpr int kIconOption = 1;
constexpr int kRowButtonLayout = 2;
constexpr int kRowButtonPosition = 1;
constexpr int kAutoCorners = 0x7FFF;
constexpr int kTextInset = 5;
constexpr int kLine2Slack = 55;
constexpr int kRowText = 0x11;
constexpr int kRowTextBeside = 0x811;
constexpr int kRightText = 0x14;
constexpr int kStatusFormat = 0x800012;
constexpr int kBrightnessShift = 30;
constexpr int kPlayedOpacity = 50;
constexpr int kRemainingOpacity = 25;
constexpr int kSecondLineBlend = 25;
const char* const kPlayIcon = "MAIN\\96PT\\TRANSPORT\\LIST_PLAY";
const char* const kDeleteIcon = "MAIN\\96PT\\TRANSPORT\\DELETE";

// The current row's colours: the played part and the rest (the same but in state 4004).
struct BarColours {
    COLORREF played;
    COLORREF rest;
};

BarColours ColoursOf(int state, bool unreliable, COLORREF face) {
    switch (state) {
    case CPlayStateList::kPaused: return {CTheme::CurrentColour(69), CTheme::CurrentColour(69)};
    case CPlayStateList::kPlaying:
        if (unreliable) return {BlendColorPercent(CTheme::CurrentColour(65), face, 50), CTheme::CurrentColour(65)};
        return {CTheme::CurrentColour(66), CTheme::CurrentColour(67)};
    case CPlayStateList::kPlayingStepped: return {CTheme::CurrentColour(70), CTheme::CurrentColour(70)};
    default: return {CTheme::CurrentColour(68), CTheme::CurrentColour(68)};  // no playback
    }
}

void FillRamp(CQMDC* dc, CColorMap& ramp, COLORREF colour, int x, int top, int width, int height, int opacity) {
    if (width < 1 || height < 1) return;
    COLORREF first = 0;
    COLORREF second = 0;
    ShiftColorBrightness(colour, kBrightnessShift, first, second);
    ramp.SetTwoColorRamp(colour, second, height);
    dc->DrawColorMap(&ramp, x, top, 0, 0, width, height, opacity);
}
}  // namespace

CPlayStateList::CPlayStateList(CQMWindow* parent, const CQMRect& rect, int commandId, int, CAudioZoneData* zone)
    : CTextListWnd(parent, rect, commandId), m_pZone(zone) {
    const int rowHeight = m_nFontSize * kRowHeightPercent / 100;
    SetTextHeight(rowHeight);
    SetRowHeight(rowHeight);
    SetListStyle(kListStyle, 1);
    if (m_pZone) m_pZone->AddSink(this);
    if (g_pFontServer)
        m_nTimeWidth = g_pFontServer->GetTextExtent(m_nFontSize * kSmallFontPercent / 100, CQMString("00:00:00")).width;
    // Both act on release, as the list's own row buttons do.
    for (auto [icon, command] : {std::pair{kPlayIcon, kPlayCommand}, std::pair{kDeleteIcon, kDeleteCommand}})
        AddRowButton(CQMString(icon), kIconOption, CQMString(), command, 0, kRowButtonLayout, kRowButtonPosition,
                     kAutoCorners)
            ->releaseCommandId = command;
}

CPlayStateList::~CPlayStateList() {
    if (m_pZone) m_pZone->RemoveSink(this);
}

int CPlayStateList::NotifyState(int, int bits) {
    if ((bits & CAudioZoneData::ZoneTrackInfoChanged) && IsOnScreen()) InvalidateList();
    return 1;
}

void CPlayStateList::InvalidateList() {
    if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}

void CPlayStateList::UpdateTrackList(CAudioZoneData* zone, int animate) {
    if (!zone) return;
    const int touched = GetSelectedIndex();
    const int scroll = GetScrollPos();
    const int oldCount = GetCount();
    const bool reset = m_nCurrentIndex < 0 || m_nCurrentIndex >= oldCount;
    RemoveAll(0);
    for (int i = 0; i < zone->GetTrackCount(); ++i) AddTextItem(CQMString(), zone->GetTrack(i));
    Layout();
    if (animate) {
        CQMDC dc(this);
        UpdateScrollBar(&dc, 1);
    }
    SetScrollPos(scroll);
    if (oldCount == 0 && m_nCurrentIndex >= 0) EnsureVisible(m_nCurrentIndex, 0);
    SelectIndex(touched >= 0 ? touched : 0, 0);
    if (reset && m_nCurrentIndex >= 0 && m_nCurrentIndex < GetCount()) {
        EnsureVisible(m_nCurrentIndex, 0);
        SelectIndex(m_nCurrentIndex, 0);
    }
    if (IsOnScreen()) RequestVisibleInfo();
    if (animate) InvalidateList();
}

void CPlayStateList::UpdatePlayState(CAudioZoneData* zone, int animate, int stateUnreliable) {
    if (!zone) return;
    m_bStateUnreliable = stateUnreliable;
    const int oldIndex = m_nCurrentIndex;
    const int oldProgress = m_nProgress;
    const int oldState = m_nPlayState;
    m_nPlayState = zone->GetPlayerValue(3);
    m_nCurrentIndex = zone->GetPlayerValue(4);
    // The controller's percentage: a bar never runs past its row.
    m_nProgress = m_nPlayState == kPlaying ? std::clamp(zone->GetPlayerValue(5), 0, 100) : 0;
    const bool moved = m_nCurrentIndex != oldIndex;
    if (moved && m_nCurrentIndex >= 0 && m_nCurrentIndex < GetCount()) {
        EnsureVisible(m_nCurrentIndex, animate);
        SelectIndex(m_nCurrentIndex, 0);
    }
    if (!animate || GetCount() == 0) return;
    if (!moved && m_nPlayState == oldState && m_nProgress == oldProgress) return;
    if (moved) {
        InvalidateList();
        return;
    }
    const CQMRect row = GetItemRectAt(m_nCurrentIndex);
    RedrawBand(row.y, row.y + row.height - 1);
}

void CPlayStateList::StepTo(int index) {
    if (index < 0) return;
    SelectIndex(index, 0);
    EnsureVisible(index, 0);
    InvalidateList();
    if (g_pMainWnd && GetScrollBar()) g_pMainWnd->InvalidateWindow(GetScrollBar());
}

void CPlayStateList::SelectPrevious() {
    m_nCurrentIndex = std::max(m_nCurrentIndex - 1, 0);
    m_nPlayState = kPlayingStepped;
    StepTo(m_nCurrentIndex);
}

void CPlayStateList::SelectNext() {
    m_nCurrentIndex = std::min(m_nCurrentIndex + 1, GetCount() - 1);
    m_nPlayState = kPlayingStepped;
    StepTo(m_nCurrentIndex);
    RequestVisibleInfo();
}

void CPlayStateList::RequestVisibleInfo() {
    for (CQMArrayItem* p = m_items.Head(); p; p = p->next) {
        auto* item = static_cast<CListItem*>(p);
        const CQMRect r = GetItemRect(item);
        if (r.y <= m_height && r.y + r.height >= 0)
            if (CAudioTrackData* track = TrackOf(item)) track->RequestInfo();
    }
}

void CPlayStateList::SetReady(int on) {
    CTextListWnd::SetReady(on);
    if (!on) RequestVisibleInfo();
}

void CPlayStateList::OnShow(int show, int force) {
    CTextListWnd::OnShow(show, force);
    if (show) RequestVisibleInfo();
}

void CPlayStateList::SendRowRecord(std::int16_t messageId, int row) {
    if (m_pZone) SendInts(0, messageId, {m_pZone->GetZoneID(), row});
}

// The row that is playing cannot be played again or deleted.
void CPlayStateList::SendRowButtonCommand(int id) {
    CListItem* row = GetSelectedItem();
    if (!row || !m_pZone || (IsPlayingState() && IsCurrent(row))) return;
    if (id == kPlayCommand) {
        if (m_nPlayState == kPaused && IsCurrent(row))
            SendInts(0, kMsgZoneCommand, {m_pZone->GetZoneID(), kResumeCommand, 0, 0});
        else
            SendRowRecord(kMsgPlayTrack, row->index);
        row->state = 255;
        AnimateItemState(row, 0, kFlashMs);
    } else if (id == kDeleteCommand) {
        DeleteRow(row->index);
    }
}

void CPlayStateList::DeleteRow(int index) {
    if (index < 0 || index >= GetCount()) return;
    SendRowRecord(kMsgDeleteTrack, index);
    if (index < m_nCurrentIndex) {
        --m_nCurrentIndex;
        EnsureVisible(m_nCurrentIndex, 0);
        InvalidateList();
    }
    if (index == GetCount() - 1 && index > 0) SelectIndex(index - 1, 1);
}

CQMString CPlayStateList::StatusText() const {
    if (m_nPlayState == kPaused) return CQMString("Paused", "Media");
    if (!IsPlayingState()) return CQMString();
    CQMString text;
    text.Format(WideText(CQMString("Playing\n%d of %d", "Media")).c_str(), m_nCurrentIndex + 1, GetCount());
    return text;
}

void CPlayStateList::DrawBackground(CQMDC* dc, int top, int bottom) {
    CTextListWnd::DrawBackground(dc, top, bottom);
    const CQMString status = StatusText();
    if (status.IsEmpty()) return;
    dc->SelectFont(m_nFontSize);
    dc->SetColor(BlendColorPercent(m_faceColor, m_textColor, 25));
    dc->DrawText(status, CQMRect(0, 0, m_width, m_height), kStatusFormat);
}

void CPlayStateList::DrawCurrentBar(CQMDC* dc, int top, int bottom) {
    const BarColours colours = ColoursOf(m_nPlayState, m_bStateUnreliable != 0, m_faceColor);
    const int height = bottom - top + 1;
    const int played = m_nPlayState == kPlaying ? m_width * m_nProgress / 100 : m_width;
    FillRamp(dc, m_playedRamp, colours.played, 0, top, played, height, kPlayedOpacity);
    FillRamp(dc, m_remainingRamp, colours.rest, played, top, m_width - played, height, kRemainingOpacity);
}

void CPlayStateList::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    const bool current = IsCurrent(item);
    const bool touched = IsSelected(item);
    const int h = bottom - top + 1;
    if (current)
        DrawCurrentBar(dc, top, bottom);
    else if (touched)
        if (CDIBDC* backdrop = GetItemBackdrop(m_width, h, m_nHighlightRadius)) dc->BltFrom(0, top, backdrop, 0, 0, m_width, h, 0);
    const int big = m_nFontSize;
    const int small = m_nFontSize * kSmallFontPercent / 100;
    const int offset = m_nItemHeight / 2 - (big + small) / 2;
    const bool buttons = touched && (!current || !IsPlayingState());
    item->rowButtonsShown = buttons ? 1 : 0;
    const int buttonsWidth = buttons ? 2 * m_nRowButtonWidth : 0;
    const int format = buttons ? kRowTextBeside : kRowText;
    const CAudioTrackData* track = TrackOf(item);
    if (track) {
        dc->SelectFont(big);
        dc->SetColor(m_textColor);
        const int width1 = m_width - buttonsWidth - kTextInset;
        dc->DrawText(FitTextToWidth(big, track->Title(), width1), CQMRect(kTextInset, top + offset, width1, big),
                     format);
        const COLORREF dim = BlendColorPercent(m_textColor, m_faceColor, kSecondLineBlend);
        CQMString second;
        second.Format(u"%s, %s", WideText(track->FirstText()).c_str(), WideText(track->SecondText()).c_str());
        dc->SelectFont(small);
        dc->SetColor(dim);
        const int width2 = m_width - m_nTimeWidth - buttonsWidth - kTextInset;
        dc->DrawText(FitTextToWidth(small, second, width2 - kLine2Slack),
                     CQMRect(kTextInset, top + offset + big, width2, small), kRowTextBeside);
        if (!buttons)
            dc->DrawText(track->GetTimeText(), CQMRect(kTextInset, top + offset + big, m_width - 2 * kTextInset, small),
                         kRightText);
    }
    if (buttons) {
        DrawRowButtons(dc, item, GetItemRect(item), 0);
        SelectRowFont(dc);
    }
    if (item->state) FillAlpha(dc, {0, top, m_width, h}, m_nHighlightRadius, kFlashColour, item->state);
}
