/*
 * Asks the server for one day's icon and turns the reply into an image of the wanted size. Request
 * sends the day index, width and height in that order; OnReply reads the answer, stores its type
 * and caption and replaces the image. Draw paints whatever image is held, and nothing without one.
 */
#include "brevant/pages/weather/forecasticon.h"

#include "brevant/frame/imagerecord.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/icon.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

constexpr int kFullLevel = 16;

}  // namespace

void CForecastIcon::Request(std::int16_t sinkId, int dayIndex) const {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG request(sinkId, kMsgRequest);
    request.PutInt(dayIndex);
    request.PutInt(m_nWidth);
    request.PutInt(m_nHeight);
    server->Send(&request);
}

bool CForecastIcon::OnReply(CQMMSG& record) {
    record.ResetRead();
    CImageRecord reply;
    const bool whole = ReadImageRecord(record, reply);
    // Type -1 means that no reply has come, so a reply carrying -1 is stored as 0 and still counts
    // as arrived.
    m_nType = reply.type == -1 ? 0 : reply.type;
    m_strCaption = reply.caption;
    // The old image is dropped before the checks, so a failed reply leaves none.
    m_pImage.reset();
    if (!whole || !reply.image || m_nWidth <= 0 || m_nHeight <= 0) return false;
    CDIBDC* image = reply.image.get();
    const bool sized = image->m_width == m_nWidth && image->m_height == m_nHeight;
    // A JPEG already of the right size is taken over without copying.
    if (reply.type == CImageRecord::kTypeJpeg)
        m_pImage = sized ? std::move(reply.image) : image->CreateScaledCopy(m_nWidth, m_nHeight, 0);
    else
        m_pImage = ScaleIconImage(image, m_nWidth, m_nHeight);
    return m_pImage != nullptr;
}

void CForecastIcon::Draw(CQMDC* dc, int x, int y) const {
    if (!m_pImage) return;
    if (auto* alpha = static_cast<CAlphaDIBDC*>(m_pImage->GetAlphaDIB()))
        alpha->DrawInto(dc, x, y, 0, 0, m_nWidth, m_nHeight, kFullLevel);
    else
        dc->BltFrom(x, y, m_pImage.get(), 0, 0, m_nWidth, m_nHeight, 0);
}
