#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/graphics/dibdc.h"
#include "common/messagesink.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CQMDC;
class CTopBar;

// The present weather for the frame: a condition picture, the temperature and a text, asked for
// at start, on every link-up and whenever the controller announces a new report. The indicator
// views placed on pages are its sinks and repaint when it changes.
class CWeatherIndicator : public CMessageSink, public CSinkServer {
public:
    static constexpr std::int16_t kMsgImageRequest = 9813;
    static constexpr std::int16_t kMsgImage = 9814;
    static constexpr int kImageSide = 200;
    static constexpr int kNoTemperature = 1000000;
    // The flag of the notice the views get when the indicator goes.
    static constexpr int kGone = 0x1;
    static constexpr int kTextColour = 3;

    explicit CWeatherIndicator(CTopBar* topBar);
    ~CWeatherIndicator() override;

    // The picture at 200 x 200, then the report.
    void Request();
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    // The picture at the right of the rectangle, scaled to its height, and the temperature over
    // the text to its left.
    void Draw(CQMDC* dc, const CQMRect& rect);

    CTopBar* GetTopBar() const { return m_pTopBar; }
    CDIBDC* GetImage() const { return m_pImage.get(); }
    int GetTemperature() const { return m_nTemperature; }
    const CQMString& GetText() const { return m_strText; }

private:
    void TakeReport(CQMMSG& record);
    void TakeImage(CQMMSG& record);
    // The picture at the size, made again only when the size changes.
    CDIBDC* ScaledImage(int width, int height);

    CTopBar* m_pTopBar;
    std::unique_ptr<CDIBDC> m_pImage;
    std::unique_ptr<CDIBDC> m_pScaled;
    int m_nTemperature = kNoTemperature;
    CQMString m_strText;
};
