#pragma once
#include <cstdint>
#include <memory>

#include "brevant/graphics/dibdc.h"
#include "common/qmstring.h"

class CQMDC;
class CQMMSG;

// The icon of one forecast day as the controller answers a forecast row's or tile's request:
// brought to the size asked for. A PNG icon keeps its alpha and shows its caption; a JPEG icon
// is a plain picture without one.
class CForecastIcon {
public:
    static constexpr std::int16_t kMsgRequest = 9809;
    static constexpr std::int16_t kMsgReply = 9810;

    CForecastIcon(int width, int height) : m_nWidth(width), m_nHeight(height) {}

    // Asks for day index's icon at the wanted size, answered to the sink of the id.
    void Request(std::int16_t sinkId, int dayIndex) const;
    // Takes a reply; true when it made an icon. Any reply counts as arrived.
    bool OnReply(CQMMSG& record);

    bool HasArrived() const { return m_nType != -1; }
    int GetType() const { return m_nType; }
    const CQMString& GetCaption() const { return m_strCaption; }
    CDIBDC* GetImage() const { return m_pImage.get(); }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // An icon with an alpha plane, the only kind that shows its caption.
    bool HasAlpha() const { return m_pImage && m_pImage->GetAlphaDIB(); }
    // At (x, y): through its alpha when it has one, else as a plain picture.
    void Draw(CQMDC* dc, int x, int y) const;

private:
    int m_nWidth;
    int m_nHeight;
    int m_nType = -1;  // of the reply; -1 until one came
    CQMString m_strCaption;
    std::unique_ptr<CDIBDC> m_pImage;
};
