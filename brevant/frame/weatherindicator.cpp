/*
 * Keeps the latest temperature, condition text and weather picture from the server and draws them
 * against the right edge of a given rectangle. Requests go out at construction, on connection and
 * when the server reports a change; the replies come back through OnMessage. Each reply taken in
 * ends in a broadcast, while drawing happens only when Draw is called.
 */
#include "brevant/frame/weatherindicator.h"

#include <algorithm>

#include "brevant/core/temperaturetext.h"
#include "brevant/core/weatherreport.h"
#include "brevant/frame/imagerecord.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

constexpr int kLargePercent = 70;
constexpr int kTemperaturePercent = 80;
constexpr int kTextFormat = 18;
constexpr int kImageFlags = 16;
constexpr int kFullLevel = 16;
constexpr const char* kWidestTemperature = "100.0  ";

int Extent(int size, const CQMString& text) {
    return g_pFontServer && size > 0 ? g_pFontServer->GetTextExtent(size, text).width : 0;
}

}  // namespace

CWeatherIndicator::CWeatherIndicator(CTopBar* topBar) : m_pTopBar(topBar) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    Request();
}

// Leaves the server's sink list first, so that no record reaches an object that is going away.
CWeatherIndicator::~CWeatherIndicator() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    Broadcast(0, kGone);
}

void CWeatherIndicator::Request() {
    if (CQMServer* server = GetServer()) {
        CQMMSG image(ID(), kMsgImageRequest);
        image.PutInt(kImageSide);
        image.PutInt(kImageSide);
        server->Send(&image);
    }
    CWeatherReport::Request(ID());
}

void CWeatherIndicator::OnConnectionChanged(int state) {
    // Requests sent before the connection stood may have had no answer, so both are sent again.
    if (state == 1) Request();
}

void CWeatherIndicator::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case CWeatherReport::kMsgChanged:
            Request();
            break;
        case CWeatherReport::kMsgReport:
            TakeReport(*record);
            break;
        case kMsgImage:
            TakeImage(*record);
            break;
        default:
            break;
    }
}

// A report that cannot be read changes nothing. The report's own "no value" is no temperature
// too: the controller sends it before it has a report, and "10000°" is no reading.
void CWeatherIndicator::TakeReport(CQMMSG& record) {
    record.ResetRead();
    CWeatherReport report;
    if (!report.Read(record)) return;
    m_nTemperature = report.GetTemperature() == CWeatherReport::kNoValue ? kNoTemperature : report.GetTemperature();
    m_strText = report.GetCondition();
    Broadcast(0, 0);
}

void CWeatherIndicator::TakeImage(CQMMSG& record) {
    // The scaled copy is dropped with its source, or ScaledImage would go on returning the old
    // picture at an unchanged size. An unreadable record leaves no picture.
    m_pImage.reset();
    m_pScaled.reset();
    record.ResetRead();
    CImageRecord picture;
    // A PNG is cut to what it shows, so that its picture sits at the bar's edge.
    if (ReadImageRecord(record, picture)) m_pImage = CropToVisible(std::move(picture.image));
    Broadcast(0, 0);
}

// Keeps one scaled copy and rebuilds it when the size differs. The member owns the result, so
// callers must not delete it or hold it past the next picture.
CDIBDC* CWeatherIndicator::ScaledImage(int width, int height) {
    if (!m_pImage || width <= 0 || height <= 0) return nullptr;
    if (!m_pScaled || m_pScaled->m_width != width || m_pScaled->m_height != height)
        m_pScaled = ScaleIconImage(m_pImage.get(), width, height);
    return m_pScaled.get();
}

void CWeatherIndicator::Draw(CQMDC* dc, const CQMRect& rect) {
    const int h = rect.height;
    if (h <= 0) return;
    const int right = rect.x + rect.width - 1;
    int s = 0;
    if (m_pImage && m_pImage->m_height > 0) {
        // Width follows from the height by the picture's proportions: 120 x 60 at a height of 40
        // gives 80. Without a picture s stays 0 and the text moves to the right edge.
        s = m_pImage->m_width * h / m_pImage->m_height;
        if (CDIBDC* image = ScaledImage(s, h)) {
            if (auto* alpha = static_cast<CAlphaDIBDC*>(image->GetAlphaDIB()))
                alpha->DrawInto(dc, right - s - 1, rect.y, 0, 0, s, h, kFullLevel);
            else
                dc->BltFrom(right - s - 1, rect.y, image, 0, 0, s, h, kImageFlags);
        }
    }
    const int large = h * kLargePercent / 100;
    // Taken as the remainder so that both lines fill the height exactly: 40 splits into 28 and 12.
    const int small = h - large;
    // The fixed sample text sets a least width, so the column does not shift with each new
    // reading; a longer condition text widens it to the left.
    const int column = std::max(Extent(large, CQMString(kWidestTemperature)), Extent(small, m_strText));
    const int x = right - column - s;
    dc->SetColor(CTheme::CurrentColour(kTextColour));
    if (m_nTemperature != kNoTemperature) {
        dc->SelectFont(large);
        dc->DrawText(FormatWholeTemperature(m_nTemperature), CQMRect(x, rect.y, column, large * kTemperaturePercent / 100),
                     kTextFormat);
    }
    dc->SelectFont(small);
    dc->DrawText(m_strText, CQMRect(x, rect.y + large, column, small), kTextFormat);
}
