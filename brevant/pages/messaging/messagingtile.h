#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "brevant/frame/maintab.h"
#include "brevant/pages/messaging/mailboxrecord.h"
#include "common/messagesink.h"

class CIcon;
class CQMMSG;
class CQMQuery;

// The messaging tab of the overview: one tile per mailbox, e-mail account, call settings, call
// log, intercom or layout page of the controller's list, showing the new message counts, the
// age of the newest e-mail, the call-log count and the answering setting as they change.
// An item's key is its id and its subkey the controller's item flags.
class CMessagingTile : public CMainTab, public CMessageSink {
public:
    static constexpr int kType = kTypeBase + 7;
    // Item flags.
    static constexpr int kCallSettings = 0x1000000;
    static constexpr int kCallLog = 0x2000000;
    static constexpr int kIntercom = 0x8000000;
    static constexpr int kLayoutPage = 0x40;
    static constexpr int kVoiceMailbox = 0;  // the flags of a voice mailbox's item
    // Records.
    static constexpr std::int16_t kMsgListsChanged = 5000;
    static constexpr std::int16_t kMsgSubscribeAgain = 5001;
    static constexpr std::int16_t kMsgSettingsChanged = 5016;
    static constexpr std::int16_t kMsgSubscribe = 5050;
    static constexpr std::int16_t kMsgMailboxStatus = 5051;
    static constexpr std::int16_t kMsgAskCallLogCount = 5096;
    static constexpr std::int16_t kMsgCallLogCount = 5097;
    static constexpr std::int16_t kMsgAskRings = 5116;
    static constexpr std::int16_t kMsgRings = 5117;

    enum class Unit { kNewMessages, kRecords, kMinutes, kHours, kDays };
    // The number a tile shows and what it counts.
    struct Figure {
        int value = 0;
        Unit unit = Unit::kNewMessages;
        bool age = false;  // the age of the newest e-mail
    };

    // The frame's pending request of the tab's items (5040); none or no answer gives no items.
    explicit CMessagingTile(CQMQuery* items);
    ~CMessagingTile() override;

    // The items of the reply (5041), up to the first field that is not there.
    void ReadItems(CQMMSG& reply);
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

    static int ItemFlags(const CTabItem* item);
    CMailboxRecord* FindRecord(int id) const;
    // The first item whose flags are exactly these; none without one.
    CTabItem* FindItemByFlags(int flags) const;
    const std::vector<std::unique_ptr<CMailboxRecord>>& GetRecords() const { return m_records; }
    int GetCallLogCount() const { return m_nCallLogCount; }
    int GetRingSetting() const { return m_nRingSetting; }
    const CQMString& GetAnswerText() const { return m_strAnswerText; }

    // The tile icon of the item's kind; none for a layout page or an item without record.
    CIcon* GetItemIcon(const CTabItem* item) const;
    bool HasNoIcon(const CTabItem* item) const { return GetItemIcon(item) == nullptr; }
    // The figure of a call-log or mailbox tile at the local time now; none for the others.
    std::optional<Figure> GetFigure(const CTabItem* item, const CQMTime& now) const;
    // The caption under a figure: singular for 1.
    static CQMString GetUnitText(Unit unit, int value);
    // What the answering setting reads as ("1 Ring", "3 Rings", "2/4", "Off"; empty otherwise).
    static CQMString RingText(int rings);

    // A tile without icon is a plain tile; the others show their icon and figure or text.
    int DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) override;
    // The messaging page of the item, shown when visible is set.
    CPageWnd* CreateItemPage(int index, int visible, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;

private:
    void Subscribe();
    void AskSettings();
    void SetRings(int rings);
    void SetCallLogCount(int count);
    void ShowNewMessageCount() const;
    void TakeMailboxStatus(CQMMSG& record);
    void DrawFigure(CQMDC* dc, const CQMRect& body, const Figure& figure);

    std::vector<std::unique_ptr<CMailboxRecord>> m_records;
    CIcon* m_pCallIcon = nullptr;  // the icons are the icon cache's
    CIcon* m_pEmailIcon = nullptr;
    CIcon* m_pCallSettingsIcon = nullptr;
    CIcon* m_pCallLogIcon = nullptr;
    CIcon* m_pIntercomIcon = nullptr;
    int m_nCallLogCount = 0;
    int m_nRingSetting = 0;
    CQMString m_strAnswerText;
    bool m_bRegistered = false;
};

// Makes the frame build messaging tabs for tab kind 7.
void RegisterMessagingTab();
