#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CQM3DButton;
class CSpinEditWnd;

// Layout control 151: a level bar 0..100 with minus and plus buttons that sets one level of one
// controller object, as a rule a zone's volume. It asks for the object's levels once, shows the
// level its key names and sends the user's changes, throttled: at most one record per 100 ms
// while a button repeats and a last one once the user has stopped for 250 ms.
class CVolumeWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgLevelRequest = 4119;
    static constexpr std::int16_t kMsgLevels = 4120;
    static constexpr std::int16_t kMsgSetLevel = 4121;
    static constexpr std::int16_t kMsgObjectState = 4016;
    static constexpr int kBarCommand = 1000;
    static constexpr int kMinusCommand = 1001;
    static constexpr int kPlusCommand = 1002;
    static constexpr std::uint32_t kStepMs = 100;
    static constexpr std::uint32_t kRestMs = 250;

    // The colours go unused: the window takes its parent's face.
    CVolumeWnd(CQMWindow* parent, const CQMRect& rect, int levelKey, const CQMString& caption, int fontSize,
               COLORREF textColor, COLORREF faceColor, int controlID);
    ~CVolumeWnd() override;

    void SetOpacity(int percent) override;
    int OnCommand(int id, int argument) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnMessage(CQMMSG* record) override;

    void SendLevel(int value);
    void ShowLevel(int value);

    CSpinEditWnd* GetBar() const { return m_pBar; }
    int GetControlID() const { return m_nControlID; }
    int GetLevelKey() const { return m_nLevelKey; }
    bool IsSendPending() const { return m_bSendPending != 0; }

private:
    int m_nControlID;
    int m_nLevelKey;
    CSpinEditWnd* m_pBar = nullptr;  // a child
    CQM3DButton* m_pMinus = nullptr;  // the bar's
    CQM3DButton* m_pPlus = nullptr;
    std::uint32_t m_nLastRecord;
    int m_bSendPending = 0;
};
