/*
 * Lays out captioned weather values once, at construction, and later changes just the value texts.
 * The constructor measures the font and one caption, picks two or three columns by how many rows
 * fit, and builds the labels through AddRows. After that it registers with the server and asks for
 * a report. Report messages reach Update, which finds the labels by field number, so the layout
 * chosen does not matter to it.
 */
#include "brevant/pages/weather/currentweatherwnd.h"

#include "brevant/core/weatherreport.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

constexpr int kColumnInset = 6;
constexpr int kMiddleInset = 8;
constexpr int kWideInsetMin = 7;
constexpr int kCaptionGap = 5;

}  // namespace

CCurrentWeatherWnd::CCurrentWeatherWnd(CQMWindow* parent, const CQMRect& rect)
    : CQMWindow(parent, rect, kKindPlain), m_nFont(CTheme::CurrentMetric(kFontMetric)) {
    // The width of the temperature caption is the unit both layouts measure with, so it must be
    // set before either of them runs.
    m_nCaptionWidth = Extent(CWeatherTexts::Caption(CWeatherTexts::kTemperature));
    const CQMRect client = GetClientRect();
    // With a font of 20, a client 99 high holds 4 rows and gets three columns, while 100 holds 5
    // and gets two. A font of 0 counts as 0 rows, which avoids the division and also leads to
    // three columns.
    const int rows = m_nFont > 0 ? client.height / m_nFont : 0;
    if (rows < kThreeColumnRows)
        LayOutThreeColumns(client);
    else
        LayOutTwoColumns(client);
    if (CQMServer* server = GetServer()) server->AddSink(this);
    CWeatherReport::Request(ID());
}

CCurrentWeatherWnd::~CCurrentWeatherWnd() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

int CCurrentWeatherWnd::Extent(const CQMString& text) const {
    return g_pFontServer ? g_pFontServer->GetTextExtent(m_nFont, text).width : 0;
}

void CCurrentWeatherWnd::LayOutTwoColumns(CQMRect client) {
    m_bTwoColumns = 1;
    const int w = client.width;
    const int cw = m_nCaptionWidth;
    int d = kColumnInset;
    // The wider inset leaves a column exactly three captions wide. With w 600 and cw 40 it is (600
    // - 240) / 4 = 90, and 300 - 2 * 90 = 120. With w 260 it would be 5, below the minimum, so
    // kColumnInset stays.
    if (3 * cw < w / 2 && (w - 6 * cw) / 4 >= kWideInsetMin) d = (w - 6 * cw) / 4;
    AddRows(client.BreakOffLeft(w / 2, 0).Inset(d, 0), {CWeatherTexts::kCondition, CWeatherTexts::kTemperature,
                                                        CWeatherTexts::kHumidity, CWeatherTexts::kDewPoint,
                                                        CWeatherTexts::kWindChill});
    AddRows(client.BreakOffLeft(w / 2, 0).Inset(d, 0), {CWeatherTexts::kWind, CWeatherTexts::kBarometer,
                                                        CWeatherTexts::kVisibility, CWeatherTexts::kSunrise,
                                                        CWeatherTexts::kSunset});
}

CQMRect CCurrentWeatherWnd::Narrowed(CQMRect column) const {
    column.Inset(kColumnInset, 0);
    // Cutting the width leaves x alone, so a narrowed column keeps its left edge and gives up
    // space on the right.
    if (column.width > 3 * m_nCaptionWidth) column.width = 3 * m_nCaptionWidth;
    return column;
}

void CCurrentWeatherWnd::LayOutThreeColumns(CQMRect client) {
    const int w = client.width;
    const int wide = 3 * m_nCaptionWidth;
    // The shares are taken from w, the full width, because client shrinks with each piece broken
    // off.
    AddRows(Narrowed(client.BreakOffLeft(w * 35 / 100, 0)), {CWeatherTexts::kCondition, CWeatherTexts::kTemperature,
                                                             CWeatherTexts::kHumidity, CWeatherTexts::kDewPoint});
    CQMRect middle = client.BreakOffLeft(w * 40 / 100, 0);
    // Centres the middle column at three captions wide: 240 pixels with a caption of 60 are inset
    // by 30 on both sides, leaving 180. A column too narrow for that gets the fixed inset.
    middle.Inset(middle.width > wide ? (middle.width - wide) / 2 : kMiddleInset, 0);
    AddRows(middle, {CWeatherTexts::kWindChill, CWeatherTexts::kWind, CWeatherTexts::kBarometer,
                     CWeatherTexts::kVisibility});
    AddRows(Narrowed(client.BreakOffLeft(w * 25 / 100, 0)), {CWeatherTexts::kSunrise, CWeatherTexts::kSunset});
}

void CCurrentWeatherWnd::AddRows(CQMRect column, std::initializer_list<int> fields) {
    for (int field : fields) {
        CQMRect row = column.BreakOffTop(m_nFont, 0);
        const CQMString caption = CWeatherTexts::Caption(field);
        m_captions[field] = CreateLabel(row, caption, m_nFont);
        // The two texts of their own length leave their values the rest of the row.
        const bool ownWidth = field == CWeatherTexts::kCondition || field == CWeatherTexts::kWind;
        // The caption label was given the whole row; its part is cut off afterwards, so that the
        // value label starts to its right.
        row.BreakOffLeft(ownWidth ? Extent(caption) + kCaptionGap : m_nCaptionWidth, 0);
        m_values[field] = CreateLabelEx(row, CQMString(), m_nFont, 0, kValueFormat, 1);
    }
}

void CCurrentWeatherWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() == CWeatherReport::kMsgChanged) CWeatherReport::Request(ID());
    if (record->MessageID() == CWeatherReport::kMsgReport) Update(*record);
}

void CCurrentWeatherWnd::Update(CQMMSG& record) {
    CWeatherTexts texts;
    if (!texts.Read(record)) return;
    // Texts are set off screen too, but without a redraw.
    const int redraw = IsOnScreen();
    for (int i = 0; i < CWeatherTexts::kCount; ++i)
        if (m_values[i]) m_values[i]->SetText(texts.text[i], 0, redraw);
}
