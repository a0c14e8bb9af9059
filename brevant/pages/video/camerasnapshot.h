#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/idletask.h"
#include "common/messagesink.h"
#include "common/qmrect.h"

class CCameraTabItem;
class CDIBDC;
class CQMDC;
class CRoundRect;

// The small JPEG stream that keeps a camera tile of the camera tab up to date while the tile is
// on screen: the newest frame waits in a buffer and is decoded by one task of the main window's
// queue, then drawn scaled into the tile with a frame around it.
class CCameraSnapshot : public CMessageSink, public CIdleTask {
public:
    static constexpr std::int16_t kMsgStart = 6018;
    static constexpr std::int16_t kMsgStop = 6022;
    static constexpr std::int16_t kMsgAck = 6001;
    static constexpr std::int16_t kMsgFrameTurned = 6077;
    static constexpr std::int16_t kMsgFrame = 6080;
    static constexpr int kLargeTile = 200;
    static constexpr int kSlack = 20000;

    // The tile's width picks the stream's size: above 200, 320 x 240, else 160 x 120.
    CCameraSnapshot(CCameraTabItem* entry, int size);
    ~CCameraSnapshot() override;

    // Shown until the first frame is decoded.
    void SetInitialImage(std::unique_ptr<CDIBDC> picture);
    void Start(int on);
    int IsRunning() const { return m_bRunning; }
    int GetRequestWidth() const { return m_nWidth; }
    // The picture scaled into the rectangle and framed; 0 when there is none yet.
    int Draw(CQMDC* dc, const CQMRect& rect);
    CDIBDC* GetPicture() const { return m_pPicture.get(); }

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;
    // The decode of the waiting frame.
    void Run(CDecodeProgress* progress) override;

private:
    CCameraTabItem* m_pEntry;
    int m_nWidth;
    int m_nHeight;
    int m_nSizeFlag;
    int m_bRunning = 0;
    std::vector<std::uint8_t> m_buffer;
    int m_nWaiting = 0;
    int m_bTurned = 0;
    std::unique_ptr<CDIBDC> m_pPicture;
    std::unique_ptr<CDIBDC> m_pScaled;
    int m_bScaledValid = 0;
    std::unique_ptr<CRoundRect> m_pFrame;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    int m_bSinkRegistered = 0;
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(1);
};
