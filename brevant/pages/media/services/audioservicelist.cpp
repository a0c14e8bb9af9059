#include "brevant/pages/media/services/audioservicelist.h"

#include <bit>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/textfit.h"
#include "brevant/pages/media/services/audioserviceitem.h"
#include "brevant/pages/media/services/audioservicerecords.h"
#include "brevant/pages/media/services/audioservicewnd.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kMarginMetric = 26;
constexpr int kFlashColour = 15;
constexpr int kPlainTextFormat = 17;
constexpr int kHeadingTextFormat = 18;
constexpr int kWrapBreak = 10;
constexpr COLORREF kHeadingTop = 0x323232;
constexpr COLORREF kHeadingBottom = 0x464646;
constexpr COLORREF kHeadingText = 0xB4B4B4;
constexpr COLORREF kOutline = 0xC80000;
constexpr COLORREF kPlayOutline = 0x960000;
constexpr COLORREF kWorkingText = 0xC8C8C8;
constexpr int kWorkingFontSize = 30;
constexpr int kSelectedShadowBorder = -1;
constexpr int kKeyAdd = 'A';
constexpr int kKeyPlay = 'P';

constexpr std::uint32_t kSpaceBits = CAudioServiceItem::kSpaceAbove | CAudioServiceItem::kSpaceBelow;

int CornerMask(std::uint32_t flags) {
    const bool above = flags & CAudioServiceItem::kSpaceAbove;
    const bool below = flags & CAudioServiceItem::kSpaceBelow;
    return above && below ? 15 : above ? 6 : below ? 9 : 0;
}

}  // namespace

CAudioServiceList::CAudioServiceList(CAudioServiceWnd* page, const CQMRect& rect)
    : CTextListWnd(page, rect, kListCommand), m_pPage(page) {
    AddRowButtons();
    SetRowButtonWidth(kRowButtonWidth);
    SetTextHeight(kRowHeight);
    SetRowHeight(kRowHeight);
    StartBusy();
}

CAudioServiceList::~CAudioServiceList() {
    m_pSpinner.reset();
    RemoveAll(0);
}

void CAudioServiceList::AddRowButtons() {
    AddRowButton(CQMString(""), 0, CQMString("Go", "Media"), kGoCommand, 0, 0, 4, 0x7FFF)->SentByTap();
    AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_PLUS"), 0, CQMString(""), kAddCommand, 0, 0, 4, 0x7FFF)->SentByTap();
    AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_PLAY"), 0, CQMString(""), kPlayCommand, 0, 0, 4, 0x7FFF)->SentByTap();
    AddRowButton(CQMString("MAIN\\96PT\\MEDIALIB\\KEYPAD"), 0, CQMString(""), kKeypadCommand, 0, 0, 4, 0x7FFF)->SentByTap();
}

CAudioServiceItem* CAudioServiceList::GetRow(int index) const {
    return static_cast<CAudioServiceItem*>(GetItemAt(index));
}

CAudioServiceItem* CAudioServiceList::GetCurrentRow() const {
    return static_cast<CAudioServiceItem*>(GetSelectedItem());
}

int CAudioServiceList::TextMargin() const {
    int left = 0;
    int right = 0;
    GetSideMargins(&left, &right);
    return left + right;
}

void CAudioServiceList::ShowRows(const std::vector<CAudioServiceRow>& rows) {
    RemoveAll(0);
    const int count = static_cast<int>(rows.size());
    bool tall = false;
    for (int i = 0; i < count; ++i) {
        const CAudioServiceRow& source = rows[static_cast<std::size_t>(i)];
        const int indent = static_cast<int>(static_cast<std::uint32_t>(source.flags) >> 16);
        auto* row = new CAudioServiceItem(this, source.text, source.id, indent);
        const std::uint32_t flags = CAudioServiceItem::TranslateFlags(source.flags & 0xFFFF, i, count);
        row->SetFlags(flags);
        tall = tall || (flags & CAudioServiceItem::kImage);
        AddItem(row);
        // Plain text (the last row's space below it included) is wrapped to the width once, at
        // most ten lines.
        if ((flags & ~kSpaceBits) != 0 || m_nFontSize <= 0) continue;
        int lines = kMaxLines;
        const int width = m_width - 2 * GetEdgeWidth() - m_nFontSize * indent - TextMargin();
        const CQMString wrapped = WrapTextEx(m_nFontSize, source.text, width, kWrapBreak, &lines);
        if (lines > 1) {
            row->SetLineCount(lines);
            row->SetText(wrapped);
        }
    }
    const int height = tall ? kTallRowHeight : kRowHeight;
    SetTextHeight(height);
    SetRowHeight(height);
}

void CAudioServiceList::StartBusy() {
    if (m_pSpinner) return;
    m_pSpinner = std::make_unique<CBusySpinner>(
        CQMRect(m_width / 2 - kSpinnerSize / 2, m_height / 2 - kSpinnerSize / 2, kSpinnerSize, kSpinnerSize), this, 0);
}

void CAudioServiceList::StopBusy() { m_pSpinner.reset(); }

void CAudioServiceList::Flash(CAudioServiceItem* row) {
    row->state = 255;
    AnimateItemState(row, 0, kFlashMs);
}

int CAudioServiceList::IsItemSelectable(CListItem* item) {
    const std::uint32_t passive =
        CAudioServiceItem::kSpaceAbove | CAudioServiceItem::kSpaceBelow | CAudioServiceItem::kHeading;
    return (static_cast<CAudioServiceItem*>(item)->GetFlags() & ~passive) != 0;
}

void CAudioServiceList::SelectItem(CListItem* item, int redraw) {
    CListItem* old = GetSelectedItem();
    if (item == old) return;
    const bool heightsMayDiffer = old && item &&
        static_cast<CAudioServiceItem*>(old)->GetFlags() != static_cast<CAudioServiceItem*>(item)->GetFlags();
    if (!heightsMayDiffer) {
        CTextListWnd::SelectItem(item, redraw);
        return;
    }
    // Rows of other flags may be of other heights: every row below may move.
    const int top = std::min(GetItemRect(old).y, GetItemRect(item).y);
    CTextListWnd::SelectItem(item, 0);
    if (!redraw) return;
    int from = std::max(0, top);
    int to = m_height;
    ClampBand(&from, &to);
    RedrawBand(from, to);
}

int CAudioServiceList::GetItemHeight(int, CListItem* item) const {
    const auto* row = static_cast<const CAudioServiceItem*>(item);
    const std::uint32_t flags = row->GetFlags();
    const bool current = item == m_pSelected;
    int start = m_nItemHeight;
    if (flags & CAudioServiceItem::kImage) {
        start = kTallRowHeight;
    } else if (current) {
        start = m_nSelectedHeight;
    } else if (row->GetLineCount() > 1) {
        return row->GetLineCount() * m_nItemHeight;
    }
    if (current) return start;
    if (flags & CAudioServiceItem::kHeading) return m_nFontSize;
    if (flags & CAudioServiceItem::kSpaceAbove) start += kSpacing;
    if (flags & CAudioServiceItem::kSpaceBelow) start += kSpacing;
    return start;
}

void CAudioServiceList::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    auto* row = static_cast<CAudioServiceItem*>(item);
    const std::uint32_t flags = row->GetFlags();
    const bool current = IsSelected(item);
    if (!current && (flags & CAudioServiceItem::kSpaceAbove)) top += kSpacing;
    if (!current && (flags & CAudioServiceItem::kSpaceBelow)) bottom -= kSpacing;
    const int h = bottom - top;
    const int o = row->GetIndent() * m_nFontSize / 2;
    const int m = CTheme::CurrentMetric(kMarginMetric);
    CQMRect text(m + o, top, m_width - 2 * m - o, h);
    CDIBDC* image = (flags & CAudioServiceItem::kImage) ? row->GetImage(2 * h - 2, h - 2) : nullptr;
    if (flags & CAudioServiceItem::kHeading) {
        DrawHeading(dc, row, text, top, h);
        return;
    }
    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColor);
    if (current) {
        DrawCurrent(dc, row, text, CQMRect(m, top, m_width - 2 * m, h), flags & CAudioServiceItem::kImage);
    } else {
        if (flags & CAudioServiceItem::kImage) text.BreakOffLeft(kImageStrip, 0);
        text.BreakOffLeft(o + kSpacing, 0);
        dc->DrawText(row->GetText(), text, kPlainTextFormat);
    }
    if (!image) return;
    // The picture sits in its outline at the row's left, centred on the row.
    const int y = top + (h - image->m_height) / 2;
    dc->BltFrom(1, y, image, 0, 0, image->m_width, image->m_height, 0);
    dc->DrawFrame((flags & CAudioServiceItem::kPlay) ? kPlayOutline : kOutline, 0, y - 1, image->m_width + 2,
                  image->m_height + 2);
}

void CAudioServiceList::DrawHeading(CQMDC* dc, CAudioServiceItem* row, const CQMRect& text, int top, int h) {
    const CQMRect band(0, top + (h - m_nFontSize) / 2, m_width, m_nFontSize);
    WithImage(dc, band, [](CDIBDC* image, const CQMRect& r) {
        image->FillGradient(r, kHeadingTop, kHeadingBottom, 1, nullptr);
    });
    CQMRect label = text;
    label.BreakOffLeft(row->GetIndent() * m_nFontSize / 2 + kSpacing, 0);
    dc->SelectFont(m_nFontSize);
    dc->SetColor(kHeadingText);
    dc->DrawText(row->GetText(), label, kHeadingTextFormat);
}

void CAudioServiceList::DrawCurrent(CQMDC* dc, CAudioServiceItem* row, CQMRect text, const CQMRect& box,
                                    bool withImage) {
    const int h = box.height;
    if (CDIBDC* backdrop = GetItemBackdrop(box.width, h, m_nHighlightRadius, 0, 0, row))
        dc->BltFrom(box.x, box.y, backdrop, 0, 0, box.width, h, 0);
    const int buttons = std::popcount(row->GetFlags() & CAudioServiceItem::kRowButtons);
    text.width -= kRowButtonWidth * buttons;
    if (withImage) text.BreakOffLeft(kImageStrip, 0);
    text.BreakOffLeft(kSpacing, 0);
    int lines = 0;
    dc->DrawText(WrapTextEx(m_nFontSize, row->GetText(), text.width, kWrapBreak, &lines), text, kPlainTextFormat);
    if (row->state) DrawFlash(dc, box, row->state);
    DrawRowButtons(dc, row, box, 0);
    if (CAlphaDIBDC* shadow =
            GetSelectionShadow(box.width, h, m_nHighlightRadius, CornerMask(row->GetFlags()), kSelectedShadowBorder))
        shadow->DrawInto(dc, box.x, box.y, 0, 0, box.width, h, 16);
}

void CAudioServiceList::DrawFlash(CQMDC* dc, const CQMRect& box, int level) {
    FillAlpha(dc, box, m_nHighlightRadius, CTheme::CurrentColour(kFlashColour), level);
}

void CAudioServiceList::Draw(CQMDC* dc) {
    CTextListWnd::Draw(dc);
    if (!m_pSpinner) return;
    dc->SelectFont(kWorkingFontSize);
    dc->SetColor(kWorkingText);
    dc->DrawText(CQMString("Working...", ""), CQMRect(m_width / 2 + 20, m_height / 2 - 20, m_width / 2 - 40, 40),
                 kPlainTextFormat);
}

bool CAudioServiceList::DecodeVisibleImages() {
    if (IsTracking() || IsAnimating() || GetCount() == 0) return false;
    bool decoded = false;
    const int last = GetLastVisibleIndex();
    for (int i = std::max(0, GetFirstVisibleIndex()); i <= last && i < GetCount(); ++i) {
        CAudioServiceItem* row = GetRow(i);
        if (row->HasImageData() && row->DecodeImage()) decoded = true;
    }
    return decoded;
}

int CAudioServiceList::OnIdle(int busy) {
    const int onScreen = IsOnScreen();
    if (m_pSpinner && onScreen) m_pSpinner->Step();
    if (DecodeVisibleImages()) {
        if (onScreen && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        busy = 1;
    }
    return CTextListWnd::OnIdle(busy);
}

void CAudioServiceList::OnKeyDown(int key) {
    if (key != kKeyAdd && key != kKeyPlay) {
        CTextListWnd::OnKeyDown(key);
        return;
    }
    CAudioServiceItem* row = GetCurrentRow();
    if (row && (row->GetFlags() & CAudioServiceItem::kPlay) && m_pParent)
        m_pParent->SendCommand(key == kKeyAdd ? kAddCommand : kPlayCommand);
}

void CAudioServiceList::SetReady(int on) {
    CTextListWnd::SetReady(on);
    // A moving list hides the spinner; it runs again when the list rests.
    if (m_pSpinner) m_pSpinner->SetActive(this, on ? 0 : 1);
}
