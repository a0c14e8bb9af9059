#pragma once
#include <cstdint>
#include <memory>

#include "brevant/pages/media/kit/librarypage.h"
#include "common/messagesink.h"

class CAudioServiceItem;
class CAudioServiceKeypad;
class CAudioServiceList;
struct CAudioServiceListing;

// The browser of one audio service of the controller (an internet-radio directory, a streaming
// service, a media server's menu tree), one level at a time: every step is one browse request
// and every level arrives whole in one listing with its path from the root, which the header
// shows with Back, Play and Add. Opening slides forward, going up slides back; play and add
// leave the level as it is. Rows that ask for text open a keypad popup first.
class CAudioServiceWnd : public CLibraryPage, public CMessageSink {
public:
    static constexpr int kNoTransition = -1;
    static constexpr int kPopupClosedCommand = 100000;

    CAudioServiceWnd(CQMWindow* parent, const CQMRect& rect, int serviceId, const CQMString& rootTitle,
                     const CQMString& iconName);
    ~CAudioServiceWnd() override;

    int GetServiceId() const { return m_nServiceId; }
    int GetCurrentLevel() const { return m_nCurrentLevel; }
    int GetTransition() const { return m_nTransition; }
    CAudioServiceList* GetList() const { return m_pList; }
    CAudioServiceKeypad* GetKeypad() const { return m_pKeypad; }

    void SendBrowse(int levelId, int rowId, int action, const CQMString& text, int currentRowId);
    // The header's Play (1) or Add (2) request for the row, built and not sent.
    std::unique_ptr<CQMMSG> BuildItemRequest(const CAudioServiceItem* row, int action) const;

    void Layout() override;
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;

private:
    void SendRowAction(int action);
    void GoToHeaderLevel();
    void OpenKeypad();
    void FinishKeypad();
    void CloseKeypad();
    void ShowListing(const CAudioServiceListing& listing);
    int CurrentRowId() const;

    CQMString m_strIconName;
    int m_nServiceId;
    int m_nCurrentLevel = 0;
    // The level on screen: a refused request leaves it there.
    int m_nShownLevel = 0;
    int m_nTransition = kNoTransition;
    CAudioServiceList* m_pList = nullptr;
    CAudioServiceKeypad* m_pKeypad = nullptr;
};
