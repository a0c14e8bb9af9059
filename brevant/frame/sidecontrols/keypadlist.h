#pragma once
#include <cstdint>

#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"

struct CKeypadPage;

// A device keypad's button names, a page of six at a time as the controller sends them, with a
// "Go" button that presses the selected one. Scrolling asks for the page at the new top row once
// the list rests.
class CKeypadList : public CTextListWnd, public CMessageSink {
public:
    static constexpr std::int16_t kMsgOpen = 4720;
    static constexpr std::int16_t kMsgClose = 4722;
    static constexpr std::int16_t kMsgAskList = 4634;
    static constexpr std::int16_t kMsgPage = 4635;
    static constexpr std::int16_t kMsgAskPage = 4636;
    static constexpr std::int16_t kMsgPress = 4638;
    static constexpr int kCmdGo = 1000;
    static constexpr int kCmdRow = 1001;
    static constexpr std::uint32_t kPageDelayMs = 250;
    static constexpr int kMaxCount = 32767;

    CKeypadList(CQMWindow* parent, const CQMRect& rect, int keypadId, int fontSize, int rows);
    ~CKeypadList() override;

    int GetKeypadId() const { return m_nKeypadId; }
    // The row at the top of the list.
    int GetTopRow() const;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    void ScrollTo(CQMDC* dc, int position) override;
    int OnIdle(int arg) override;
    CQMWindow* SendCommand(int id) override;

protected:
    void SendRowButtonCommand(int id) override { SendCommand(id); }

private:
    void AskForList();
    void ShowPage(const CKeypadPage& page);
    // count rows of empty text and the "Go" button.
    void Rebuild(int count);

    int m_nKeypadId;
    int m_bPageRequestPending = 0;
    std::uint32_t m_dwLastScroll = 0;
};
