#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/pages/messaging/voicemessage.h"
#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"

class CIcon;

// The messages of one voice mailbox, one row each: asked for at construction and whenever the
// voice mail page asks again, never twice at once. Every reply replaces the rows, keeping the
// selected message and the scroll position, and tells the parent (command 2002).
class CVoiceMessageList : public CTextListWnd, public CMessageSink {
public:
    static constexpr std::int16_t kMsgAskMessages = 5064;
    static constexpr std::int16_t kMsgMessages = 5065;
    static constexpr int kListedCommand = 2002;
    static constexpr std::uint32_t kListStyle = 0x20012;
    static constexpr int kRowHeight = 60;
    static constexpr std::uint32_t kShowWaitMs = 5000;
    static constexpr int kShowStepMs = 50;
    static constexpr int kLoadTimeoutMs = 30000;
    static constexpr std::int32_t kNoSelection = 32767;
    static constexpr COLORREF kRowGrey = 0x505050;
    static constexpr const char* kMarkIcon = "MAIN\\96PT\\SIDEBAR\\MARK MSSG";
    // Request states.
    static constexpr int kIdle = 0;
    static constexpr int kWaiting = 1;
    static constexpr int kAnswered = 2;

    CVoiceMessageList(CQMWindow* parent, const CQMRect& rect, int commandId, std::int32_t mailbox);
    ~CVoiceMessageList() override;

    // Asks for the messages unless an answer is still awaited.
    void SendRequest();
    // Asks and waits for the answer, up to 30 s.
    void LoadListNow();
    // Coming into view, waits up to 5 s for an answer still due.
    void OnShow(int show, int force) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

    // The items of new (1) or old (2) messages.
    int CountOfKind(int kind) const;
    // The list index of the n-th item of the kind; 0 without one.
    int IndexOfKind(int kind, int n) const;
    // The nearest item of the kind above index; 0 without one, or for an index off the list.
    int PreviousOfKind(int kind, int index) const;
    CVoiceMessage* GetMessageAt(int index) const { return static_cast<CVoiceMessage*>(GetItemData(index)); }
    CVoiceMessage* GetSelectedMessage() const { return static_cast<CVoiceMessage*>(GetSelectedData()); }
    // An old message becomes new at once, counts and row, before the controller has heard of it.
    void MarkNew(CVoiceMessage* message);

    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;

    std::int32_t GetMailbox() const { return m_nMailbox; }
    int GetNewCount() const { return m_nNewCount; }
    int GetOldCount() const { return m_nOldCount; }
    int GetRequestState() const { return m_nRequestState; }

private:
    void Reload(CQMMSG& reply);
    void DeleteRecords() { m_records.clear(); }

    std::vector<std::unique_ptr<CVoiceMessage>> m_records;  // in reply order
    std::int32_t m_nMailbox;
    int m_nNewCount = 0;
    int m_nOldCount = 0;
    int m_nRequestState = kIdle;
    CIcon* m_pMarkIcon = nullptr;  // the icon cache's
};
