// How a messaging tile is drawn: its icon, then the answer text, or a figure with its caption.
#include <algorithm>

#include "brevant/frame/tabitem.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/messaging/messagingtile.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/theme.h"

namespace {

// Joined to the flags handed to the base class for a tile without an icon, so the caller's own
// flags still reach it.
constexpr int kPlainTileFlag = 0x200;
constexpr int kTileInset = 4;
constexpr int kBodyInset = 2;
// CaptionWidth measures at this size and DrawFigure draws at it. With two different sizes the
// caption column would no longer match its text.
constexpr int kCaptionFontSize = 20;
constexpr int kCaptionExtra = 10;
constexpr int kCaptionGap = 5;
constexpr int kNumberHeightPercent = 90;
constexpr int kReceivedBand = 20;
constexpr int kTextFormatLeft = 17;
constexpr int kTextFormatCentred = 18;
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;

// Without a font server the width counts as 0, which leaves the caption column just kCaptionExtra
// wide.
int CaptionWidth(const CQMString& caption) {
    return g_pFontServer ? g_pFontServer->GetTextExtent(kCaptionFontSize, caption).width : 0;
}

}  // namespace

CQMString CMessagingTile::GetUnitText(Unit unit, int value) {
    const bool one = value == 1;
    switch (unit) {
        case Unit::kNewMessages: return CQMString(one ? "New\nMessage" : "New\nMessages", "Messaging");
        case Unit::kRecords: return CQMString(one ? "Record" : "Records", "Messaging");
        case Unit::kMinutes: return CQMString(one ? "Minute\nAgo" : "Minutes\nAgo", "Messaging");
        case Unit::kHours: return CQMString(one ? "Hour\nAgo" : "Hours\nAgo", "Messaging");
        case Unit::kDays: return CQMString(one ? "Day\nAgo" : "Days\nAgo", "Messaging");
    }
    return CQMString();
}

// The order of the tests matters: call settings, call log and intercom are settled by their flag
// before a mailbox record is looked up. An e-mail tile without messages shows the count, since
// there is no newest mail to date.
std::optional<CMessagingTile::Figure> CMessagingTile::GetFigure(const CTabItem* item, const CQMTime& now) const {
    const int flags = ItemFlags(item);
    if (flags & kCallSettings) return std::nullopt;
    if (flags & kCallLog) return Figure{m_nCallLogCount, Unit::kRecords, false};
    if (flags & kIntercom) return std::nullopt;
    const CMailboxRecord* record = FindRecord(item->GetKey());
    if (!record) return std::nullopt;
    const bool email = item->GetKey() != -1 && flags != 0;
    if (!email || record->messageCount <= 0) return Figure{record->messageCount, Unit::kNewMessages, false};
    // A newest time ahead of the panel's clock reads as just now.
    const CQMTimeSpan span = now - record->newestTime;
    // The minutes are capped before the cast, so a very old or unset time cannot overflow the int.
    // Whole units are then cut, not rounded: 59 stays 59 minutes, 90 gives 1 hour, 1439 gives 23
    // hours and 2880 gives 2 days.
    const int minutes = span.IsNegative() ? 0 : static_cast<int>(std::min<std::int64_t>(span.TotalMinutes(), INT32_MAX));
    if (minutes >= kMinutesPerDay) return Figure{minutes / kMinutesPerDay, Unit::kDays, true};
    if (minutes >= kMinutesPerHour) return Figure{minutes / kMinutesPerHour, Unit::kHours, true};
    return Figure{minutes, Unit::kMinutes, true};
}

int CMessagingTile::DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    CIcon* icon = GetItemIcon(item);
    if (!icon) return CMainTab::DrawItem(view, dc, item, flags | kPlainTileFlag);
    const CMailboxRecord* record = FindRecord(item->GetKey());
    const int active = record && record->messageCount != 0;

    CQMRect tile = GetItemLabelRect(view, item, flags);
    tile.Inset(kTileInset, kTileInset);
    DrawTileFrame(view, dc, tile, active, flags);
    DrawIcon(dc, icon, GetIconRect(tile));

    CQMRect body = GetItemBodyRect(tile);
    body.Inset(0, kBodyInset);
    dc->SetColor(CTheme::CurrentColour(3));
    if (ItemFlags(item) & kCallSettings) {
        dc->SelectFont(CTheme::CurrentMetric(2));
        dc->DrawText(m_strAnswerText, body, kTextFormatCentred);
        return 1;
    }
    // An intercom tile has an icon but no figure, so it ends with its frame and icon alone.
    if (const std::optional<Figure> figure = GetFigure(item, CQMTime())) DrawFigure(dc, body, *figure);
    return 1;
}

void CMessagingTile::DrawFigure(CQMDC* dc, const CQMRect& body, const Figure& figure) {
    const CQMString caption = GetUnitText(figure.unit, figure.value);
    CQMRect numberBox = body;
    // The column never exceeds the body, and the gap never exceeds the column. A 50 wide caption
    // in a 200 wide body takes 60; BreakOffRight cuts that from numberBox, which keeps the rest
    // for the number.
    const int unitWidth = std::min(CaptionWidth(caption) + kCaptionExtra, body.width);
    const CQMRect unitBox = numberBox.BreakOffRight(unitWidth, std::min(kCaptionGap, unitWidth));

    CQMString number;
    number.Format("%d", figure.value);
    CFontFitter fitter(nullptr);
    fitter.AddText(number, numberBox);
    const int numberSize = fitter.FitFont(true, true, body.height * kNumberHeightPercent / 100);
    const COLORREF textColour = CTheme::CurrentColour(3);

    dc->SetColor(textColour);
    dc->SelectFont(kCaptionFontSize);
    dc->DrawText(caption, unitBox, kTextFormatLeft);
    if (figure.age) {
        // Places the band above the centred number, taking four tenths of the font size as half
        // its height. With y 0, height 100 and size 60 the top is 50 - 24 - 20 = 6. The text is
        // drawn while the caption font is still selected.
        const int top = body.y + body.height / 2 - numberSize * 4 / 10 - kReceivedBand;
        dc->DrawText(CQMString("Received", "Messaging Email"), CQMRect(body.x, top, body.width, kReceivedBand),
                     kTextFormatCentred);
    }
    // A zero is drawn in the shade colour, be it a count or an age of 0 minutes.
    dc->SetColor(figure.value == 0 ? TileShadeColor() : textColour);
    dc->SelectFont(numberSize);
    dc->DrawText(number, numberBox, kTextFormatCentred);
}
