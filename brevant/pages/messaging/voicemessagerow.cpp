// How a voice message row is painted.
#include <optional>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/messaging/voicemessagelist.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/theme.h"

namespace {

// The two pixels are taken off on each side, so a row 60 high gets a box 56 high.
constexpr int kRowInset = 2;
constexpr int kGreyPercent = 20;
constexpr int kMarkSide = 32;
constexpr int kLengthWidth = 100;
constexpr int kContentMarginMetric = 40;
constexpr int kTextFormat = 17;  // left, centred down

// A band of the height centred down the rectangle.
CQMRect CentredBand(const CQMRect& rect, int height) {
    // A band taller than the rectangle sticks out evenly: height 30 in a rectangle 20 high starts
    // 5 above it.
    return {rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

}  // namespace

// Columns are cut from the row in turn: mark, texts, then length from the right, with the dates
// keeping what is left. A row 475 by 60 gives 75 for the mark, 133 for the texts, 100 for the
// length and 167 for the dates.
void DrawVoiceMessageRow(const CVoiceMessage& message, CQMDC* dc, const CQMRect& rect, CIcon* icon, COLORREF iconColour,
                         CQMWindow* window) {
    const int large = CTheme::CurrentMetric(4);
    const int small = CTheme::CurrentMetric(2);
    CQMRect rest = rect;
    CQMRect mark = rest.BreakOffLeft(rect.height * 125 / 100, 0);
    mark.CenterDownTo(kMarkSide, kMarkSide);
    // The mark's column is already cut off, so the texts line up whether or not the message is
    // new. kNoIconColour draws the icon without the key colour flag.
    if (message.IsNew() && icon) {
        const bool keyed = iconColour != kNoIconColour;
        icon->Draw(window, dc, keyed ? iconColour : 0, mark, keyed ? CIcon::kDrawOnKeyColour : 0, std::nullopt, 100);
    }
    const CQMRect text = rest.BreakOffLeft(rest.width / 3, 0);
    const CQMRect length = rest.BreakOffRight(kLengthWidth, 0);
    const CQMRect& date = rest;

    dc->SelectFont(small);
    CQMRect dateBand = CentredBand(date, 2 * small);
    // Breaking off the time line leaves dateBand holding just the upper line, for the date.
    const CQMRect timeLine = dateBand.BreakOffBottom(small, 0);
    dc->DrawText(message.GetDateText(), dateBand, kTextFormat);
    dc->DrawText(message.GetTimeText(), timeLine, kTextFormat);
    dc->DrawText(message.GetLengthText(), length, kTextFormat);

    CQMRect textBand = CentredBand(text, small + large);
    const CQMRect upperLine = textBand.BreakOffTop(large, 0);
    // The first text goes on the lower line, while the small font is still selected; the second
    // goes above it in the large one.
    dc->DrawText(message.GetFirstText(), textBand, kTextFormat);
    dc->SelectFont(large);
    dc->DrawText(message.GetSecondText(), upperLine, kTextFormat);
}

void CVoiceMessageList::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    const CVoiceMessage* message = static_cast<const CVoiceMessage*>(item->data);
    if (!message) return;
    const bool selected = IsSelected(item);
    const CQMRect box(kRowInset, top + kRowInset, m_width - 2 * kRowInset, bottom - top - 2 * kRowInset);
    if (box.width < 1 || box.height < 1) return;
    if (!selected) {
        dc->FillRect(BlendColorPercent(m_faceColor, kRowGrey, kGreyPercent), box.x, box.y, box.width, box.height);
    } else if (CDIBDC* backdrop = GetItemBackdrop(box.width, box.height, m_nHighlightRadius)) {
        dc->BltFrom(box.x, box.y, backdrop, 0, 0, box.width, box.height, 0);
    }
    CRoundRect frame(box.width, box.height, 0, 1, kRowGrey, 0, 0, 0, CRoundRect::kAdditive);
    frame.Draw(dc, box.x, box.y);

    const int margin = CTheme::CurrentMetric(kContentMarginMetric);
    dc->SetColor(m_textColor);
    DrawVoiceMessageRow(*message, dc, {margin, top, m_width - 2 * margin, bottom - top}, m_pMarkIcon,
                        selected ? kNoIconColour : kRowGrey, this);
}
