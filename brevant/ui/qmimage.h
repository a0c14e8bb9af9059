#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/messagesink.h"
#include "common/qmoblist.h"
#include "common/qmstring.h"
#include "common/qmtypes.h"

class CDIBDC;
class CQMMSG;
class CQMWindow;

// A picture of the installation, asked of the controller by name when it is made. The reply's
// GIF, JPEG or PNG bytes become its image; a caller waits for it, or leaves a window that is told
// when it has come.
class CQMImage : public CMessageSink {
public:
    static constexpr std::int16_t kMsgRequestByName = 9102;
    static constexpr std::int16_t kMsgRequestKind4 = 9124;
    static constexpr std::int16_t kMsgRequestSized = 11026;
    static constexpr std::int16_t kMsgRequestKind6 = 9128;
    // The request kind that asks by name alone (9102).
    static constexpr int kKindByName = 1;
    static constexpr int kSizedRequestWidth = 320;
    static constexpr int kSizedRequestHeight = 240;
    static constexpr int kFetchTimeoutMs = 15000;
    static constexpr int kFetchStepMs = 10;

    // Picture types of the typed replies.
    static constexpr int kTypeGif = 1;
    static constexpr int kTypeJpeg = 2;
    static constexpr int kTypePng = 5;

    CQMImage(const CQMString& name, COLORREF colour, int keyB, int requestKind, int keyD, int param);
    ~CQMImage() override;

    // The first image of the list that matches the six values, else a new one (requested at
    // once) appended to it.
    static CQMImage* FindOrCreate(std::vector<std::unique_ptr<CQMImage>>& list, const CQMString& name,
                                  COLORREF colour, int keyB, int requestKind, int keyD, int param);

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

    // False when the connection refuses to send.
    bool Request();
    // The image (scaled when a positive size differs), or none while it is not there: an observer
    // is told later, without one the call waits for it.
    CDIBDC* Fetch(CQMWindow* observer, int width, int height);
    // Row length and height; 0 without an image.
    int GetWidth() const;
    int GetHeight() const;
    bool MatchName(const CQMString& name, COLORREF colour, int keyB, int requestKind, int keyD, int param) const;

    int IsPending() const { return m_bPending; }
    const CQMString& GetName() const { return m_strName; }
    // Set by the window that placed the picture: the image may be discarded.
    int m_bUsed = 0;

private:
    void SetPending(int pending);
    std::unique_ptr<CDIBDC> DecodeReply(CQMMSG* record) const;
    void NotifyObservers();
    CDIBDC* WaitForImage(int width, int height);

    CQMString m_strName;
    COLORREF m_colour;
    int m_nKeyB;
    int m_nRequestKind;
    int m_nParam;
    int m_nKeyD;
    std::unique_ptr<CDIBDC> m_pImage;
    int m_bPending = 0;
    int m_bGifAlpha = 1;
    CQMObList m_observers;  // windows, not owned
};
