// How a message row is painted.
#include <optional>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/graphics/textfit.h"
#include "brevant/pages/email/messagelist.h"
#include "brevant/ui/icon.h"

namespace {

constexpr int kRowInset = 2;
constexpr int kContentInset = 8;
constexpr int kIconMax = 32;
constexpr int kSenderGap = 10;
constexpr int kDateExtra = 10;
constexpr int kDateGap = 5;
constexpr int kSubjectLines = 2;
constexpr int kWrapLookBack = 12;
constexpr int kGreyPercent = 20;
// Left, centred down.
constexpr int kTextFormat = 0x11;

// Each wrapped line shortened to the width on its own.
CQMString FitLines(int size, const CQMString& wrapped, int width) {
    CQMString text = wrapped;
    const std::u16string all(static_cast<const char16_t*>(text));
    std::u16string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = all.find(u'\n', start);
        CQMString line = FitTextToWidth(size, CQMString(all.substr(start, end - start).c_str()), width);
        if (start > 0) result += u'\n';
        result += static_cast<const char16_t*>(line);
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return CQMString(result.c_str());
}

}  // namespace

void CMessageList::DrawItem(CQMDC* dc, CListItem* listItem, int top, int bottom) {
    auto* item = static_cast<CMessageItem*>(listItem);
    const bool selected = IsSelected(item);
    CQMRect r(kRowInset, top + kRowInset, m_width - 2 * kRowInset, bottom - top + 1 - 2 * kRowInset);
    if (r.IsEmpty()) return;
    if (!selected) {
        dc->FillRect(BlendColorPercent(m_faceColor, kRowGrey, kGreyPercent), r.x, r.y, r.width, r.height);
    } else if (CDIBDC* backdrop = GetItemBackdrop(r.width, r.height, m_nHighlightRadius)) {
        dc->BltFrom(r.x, r.y, backdrop, 0, 0, r.width, r.height, 0);
    }
    CRoundRect frame(r.width, r.height, 0, 1, kRowGrey, 0, 0, 0, CRoundRect::kAdditive);
    frame.Draw(dc, r.x, r.y);

    r.Inset(kContentInset, kContentInset);
    CQMRect icon = r.BreakOffLeft(r.height * 125 / 100, 0);
    icon.CenterDownTo(kIconMax, kIconMax);
    if (item->IsUnread() && m_pUnreadIcon) {
        if (selected)
            m_pUnreadIcon->Draw(this, dc, 0, icon, 0, std::nullopt, 100);
        else
            m_pUnreadIcon->Draw(this, dc, kRowGrey, icon, CIcon::kDrawOnKeyColour, std::nullopt, 100);
    }
    const CQMRect sender = r.BreakOffLeft(m_nSenderWidth, kSenderGap);
    const CQMRect date = r.BreakOffRight(m_nDateWidth + kDateExtra, kDateGap);

    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColor);
    dc->DrawText(FitTextToWidth(m_nFontSize, item->GetSender(), sender.width), sender, kTextFormat);
    dc->DrawText(item->GetDateText(), date, kTextFormat);
    int lines = kSubjectLines;
    const CQMString subject = WrapText(m_nFontSize, item->GetSubject(), r.width, kWrapLookBack, &lines);
    dc->DrawText(FitLines(m_nFontSize, subject, r.width), r, kTextFormat);
}
