#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/pages/email/messagerecords.h"
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CBusySpinner;
class CEmailPage;
class CFlatListWnd;
class CMessageItem;
class CQM3DButton;
class CTextLabel;

// One e-mail of the mailbox: stand-alone (layout 0) a Back button and the sender, date and
// subject lines over the body, inside the messaging page (layout 1) the body alone. The view asks
// the controller for the body itself and shows a busy spinner until it is laid out: the text
// wrapped into lines and the JPEG pictures at their own size, in a body that scrolls when it is
// taller than the view.
class CMessageView : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgBodyRequest = 9964;
    static constexpr std::int16_t kMsgBody = 9965;
    static constexpr std::uint32_t kBodyWaitMs = 5000;
    static constexpr int kPumpMs = 50;
    static constexpr int kSpinnerSize = 40;
    static constexpr int kHeaderHeight = 70;
    static constexpr int kLineLookBack = 10;
    // Larger pictures are left out rather than allocated.
    static constexpr std::int64_t kMaxPicturePixels = 4 * 1024 * 1024;
    static constexpr const char* kBackIcon = "MAIN\\96PT\\TRANSPORT\\LEFT";

    CMessageView(CQMWindow* parent, const CQMRect& rect, CEmailPage* page, const CMessageItem& item, int layout);
    ~CMessageView() override;

    // Pumps the link for the body until it is laid out or 5000 ms have passed.
    void WaitForBody();
    // Fills the body; false when it overflows a body without a scroll bar.
    bool LayoutBody(const std::vector<CMessageBodyPart>& parts);
    // One label per wrapped line from y on in the column; the y below the last line.
    int LayoutParagraph(CFlatListWnd* body, const CQMString& text, int y, const CQMRect& column);

    int OnIdle(int busy) override;
    void OnMessage(CQMMSG* record) override;

    CFlatListWnd* GetBody() const { return m_pBody; }
    CBusySpinner* GetSpinner() const { return m_pSpinner.get(); }
    CQM3DButton* GetBackButton() const { return m_pBack; }
    CTextLabel* GetHeaderLine(int i) const { return i >= 0 && i < 3 ? m_pHeader[i] : nullptr; }
    int GetItemId() const { return m_nItemId; }

private:
    void MakeHeader(CQMRect& r, const CMessageItem& item);
    // The picture in a window of its size at y; none when it cannot be shown.
    CQMWindow* MakePicture(const std::vector<std::uint8_t>& bytes, int x, int y);

    CEmailPage* m_pPage;  // not owned
    int m_nLayout;
    int m_nItemId;
    int m_nFont;
    CFlatListWnd* m_pBody = nullptr;  // a child
    std::unique_ptr<CBusySpinner> m_pSpinner;
    CQM3DButton* m_pBack = nullptr;
    CTextLabel* m_pHeader[3] = {};
};
