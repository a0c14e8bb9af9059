#pragma once
#include <array>
#include <cstdint>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CQMMSG;
class CTextLabel;

// Layout control 161: mirrors the text display of one controller component (an audio keypad, a
// dock): four lines in four equal rows, and a short transient text in the right quarter of the
// first row for a little more than a second. Subscribed from construction to destruction, and
// again after each reconnection.
class CAudioTextView : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgSubscribe = 4720;
    static constexpr std::int16_t kMsgUnsubscribe = 4722;
    static constexpr std::int16_t kMsgTextRequest = 4724;
    static constexpr std::int16_t kMsgText = 4725;
    static constexpr int kLines = 4;
    static constexpr int kTransientMs = 1000;

    // The text record (kind 0); missing items read as empty texts and 0.
    struct Text {
        std::array<CQMString, kLines> lines;
        std::int32_t transientFlag = 0;
        CQMString transient;
    };
    // False for a record of another kind, whose read position goes back to its start so that
    // other readers see it whole.
    static bool ReadText(CQMMSG* record, Text& text);

    // Font size 0 keeps the labels' default.
    CAudioTextView(CQMWindow* parent, int controlID, const CQMRect& rect, int fontSize);
    ~CAudioTextView() override;

    void OnTimer() override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

    CTextLabel* GetLine(int i) const { return m_pLines[static_cast<std::size_t>(i)]; }
    CTextLabel* GetTransient() const { return m_pTransient; }

private:
    void Subscribe();

    int m_nControlID;
    std::array<CTextLabel*, kLines> m_pLines{};  // children
    CTextLabel* m_pTransient = nullptr;           // a child
};
