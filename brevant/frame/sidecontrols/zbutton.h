#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmpushbutton.h"

class CControlDef;
class CListTextItem;
class CTextEntryPopup;

// A layout button that reports itself to the controller: type 185 sends its id and value on a
// press (4728); type 199 first asks for a short text in a popup with the keyboard and sends it
// with them (4732) when the entry is done.
class CZButton : public CQMPushButton {
public:
    static constexpr int kTypePress = 185;
    static constexpr int kTypeText = 199;
    static constexpr std::int16_t kMsgPress = 4728;
    static constexpr std::int16_t kMsgText = 4732;
    static constexpr int kOwnCommand = 1000;
    static constexpr int kCommandTextDone = 1001;
    static constexpr int kCommandPopupClosed = 100000;
    static constexpr int kMaxTextLength = 10;
    static constexpr std::uint32_t kPopupTimeoutMs = 20000;
    static constexpr int kPopupAbove = 10;
    static constexpr int kPopupBelow = 260;

    CZButton(CQMWindow* parent, const CQMRect& rect, const CControlDef& def);
    ~CZButton() override;

    int GetValue() const { return m_nValue; }
    CTextEntryPopup* GetPopup() const { return m_pPopup; }
    // Where the text-entry popup opens for a button at the screen rectangle.
    static CQMRect PopupRect(const CQMRect& button, int mainWidth, int mainHeight);

    CQMWindow* SendCommand(int id) override;

private:
    void OpenTextEntry();
    void SendText();

    CQMString m_strPopupTitle;
    int m_nType;
    int m_nId;
    int m_nValue;
    std::unique_ptr<CListTextItem> m_pTextItem;
    CTextEntryPopup* m_pPopup = nullptr;  // the main window's while open
};
