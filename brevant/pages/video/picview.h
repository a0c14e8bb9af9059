#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/popupwnd.h"
#include "common/messagesink.h"
#include "common/qmstring.h"
#include "common/receiveprogress.h"

class CDIBDC;
class CQMMSG;

// A picture on a layout page, fetched from the controller at the control's size: a named image
// (type 110) or the current picture of a source (116, and 176, which also carries a web link).
// The controller tells it when the picture changed, and it asks again every five minutes. A tap
// asks for the picture at screen size and shows it in a popup once it has arrived and decoded.
class CPictureControl : public CPopupWnd, public CMessageSink, public CReceiveProgress {
public:
    static constexpr int kTypeNamed = 110;
    static constexpr int kTypeSource = 116;
    static constexpr int kTypeLinked = 176;
    static constexpr std::int16_t kMsgNamedPicture = 11026;
    static constexpr std::int16_t kMsgSourcePicture = 11050;
    static constexpr std::int16_t kMsgLinkedPicture = 11056;
    static constexpr std::int16_t kMsgAskLink = 9920;
    static constexpr std::int16_t kMsgLink = 9921;
    static constexpr std::int16_t kMsgPicture = 11000;
    static constexpr std::int16_t kMsgRepaint = 11001;
    static constexpr std::int16_t kMsgChanged = 11002;
    static constexpr std::int16_t kMsgImage = 9814;
    static constexpr int kFormatJpeg = 2;
    static constexpr int kFormatPng = 5;
    static constexpr int kFrameColour = 4;
    static constexpr int kScaleSlack = 20;
    // The web tab opens a link without its navigation bar.
    static constexpr int kLinkFlags = 2;
    static constexpr std::uint32_t kRefreshMs = 300000;
    // A full-screen request without an answer by then is given up, so taps work again.
    static constexpr std::uint32_t kFullScreenWaitMs = 30000;

    CPictureControl(CQMWindow* parent, const CQMRect& rect, const CQMString& name, int type, int sourceId, int frame);
    ~CPictureControl() override;

    void Request(int width, int height);
    CDIBDC* GetImage() const { return m_pImage.get(); }
    int GetImageFormat() const { return m_nImageFormat; }
    const CQMString& GetLink() const { return m_link; }
    // (0, 0, 10, 10) without a picture; else a 20-pixel bar inside the bottom of the picture.
    CQMRect ProgressRect() const;
    // The control that waits for its full-screen picture; null when none does.
    static CPictureControl* FullScreenRequester() { return s_pRequester; }

    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;

    void OnMessage(CQMMSG* record) override;
    void OnReceiveProgress(std::int16_t messageId, std::int16_t senderId, std::int32_t received,
                           std::int32_t total) override;

private:
    void RequestAtOwnSize();
    void RequestFullScreen();
    void OpenLink();
    void OnPicture(CQMMSG* record);
    void ShowFullScreen(const std::uint8_t* jpeg, int size, int width, int height);
    void ShowInPlace(const std::uint8_t* jpeg, int size, int width, int height);
    void ReadImageRecord(CQMMSG* record);
    void ReadLink(CQMMSG* record);
    // The full-screen request ends: no requester, no progress listener.
    static void EndFullScreenRequest();
    // A request unanswered for kFullScreenWaitMs ends.
    static void EndStaleRequest();

    int m_bFrame;
    int m_nImageFormat = -1;
    std::unique_ptr<CDIBDC> m_pImage;
    std::uint32_t m_dwCreated;
    std::uint32_t m_dwLastRequest = 0;
    int m_nType;
    int m_nSourceId;
    int m_bPressed = 0;
    CQMString m_name;
    CQMString m_link;

    static inline CPictureControl* s_pRequester = nullptr;
    static inline std::uint32_t s_dwRequestTick = 0;
};
