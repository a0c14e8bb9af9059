#include "brevant/frame/sidecontrols/keypadlist.h"

#include <algorithm>
#include <limits>

#include "brevant/frame/sidecontrols/keypadpage.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr char kGoIcon[] = "TRANSPORT\\ICON32RIGHT";
constexpr int kGoIconOption = 0x35;

}  // namespace

CKeypadList::CKeypadList(CQMWindow* parent, const CQMRect& rect, int keypadId, int fontSize, int rows)
    : CTextListWnd(parent, rect, kCmdRow), m_nKeypadId(keypadId) {
    if (fontSize > 0) {
        SetFontSize(fontSize);
        m_nItemFontSize = fontSize;
    }
    if (rows > 0) {
        const int border = GetEdgeWidth();
        const int line = (m_height - 2 * border) / rows;
        SetTextHeight(line);
        SetRowHeight(line);
        SetRect({m_x, m_y, m_width, rows * line + 2 * border});
    }
    if (CQMServer* server = GetServer()) server->AddSink(this);
    AskForList();
}

CKeypadList::~CKeypadList() {
    SendInts(ID(), kMsgClose, {m_nKeypadId, ID()});
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CKeypadList::AskForList() {
    SendInts(ID(), kMsgOpen, {m_nKeypadId, ID()});
    SendInts(ID(), kMsgAskList, {m_nKeypadId});
}

void CKeypadList::OnConnectionChanged(int state) {
    if (state) AskForList();
}

void CKeypadList::OnMessage(CQMMSG* record) {
    // The controller may send every keypad's pages to every list.
    if (record->MessageID() != kMsgPage || record->SenderID() != ID()) return;
    CKeypadPage page;
    if (ReadKeypadPage(record, &page)) ShowPage(page);
    record->ResetRead();
}

void CKeypadList::ShowPage(const CKeypadPage& page) {
    if (page.count < 0 || page.count > kMaxCount) {
        QMAssert("keypadlist", __LINE__, 1);
        return;
    }
    if (page.count != GetCount()) Rebuild(page.count);
    // The first row is the controller's: any int, so the arithmetic is wide.
    const std::int64_t first = page.firstRow;
    int next = 0;
    for (std::int64_t row = first; row < first + CKeypadPage::kRows; ++row) {
        if (row < 0 || row >= GetCount()) continue;
        static_cast<CListTextItem*>(GetItemAt(static_cast<int>(row)))->SetText(page.texts[next++]);
    }
    Layout();
    if (GetTopRow() != page.firstRow) {
        const std::int64_t position = std::clamp<std::int64_t>(first * m_nItemHeight, 0, std::numeric_limits<int>::max());
        SetScrollPos(static_cast<int>(position));
    }
    Redraw();
}

void CKeypadList::Rebuild(int count) {
    RemoveAll(0);
    for (int i = 0; i < count; ++i) AddTextItem(CQMString(""), nullptr);
    m_pHeldButton = nullptr;
    m_rowButtons.clear();
    // A tap on "Go" presses the selected row's button, as its key shortcut does.
    CListRowButton* go = AddRowButton(CQMString(kGoIcon), kGoIconOption, CQMString("Go", "Keypad"), kCmdGo, 0, 0, 0, 0x7FFF);
    go->releaseCommandId = kCmdGo;
}

int CKeypadList::GetTopRow() const { return m_nItemHeight > 0 ? m_nScrollPos / m_nItemHeight : 0; }

void CKeypadList::ScrollTo(CQMDC* dc, int position) {
    CTextListWnd::ScrollTo(dc, position);
    m_bPageRequestPending = 1;
    m_dwLastScroll = platform::TickCount();
}

int CKeypadList::OnIdle(int arg) {
    arg = CTextListWnd::OnIdle(arg);
    if (m_bPageRequestPending && !IsTracking() && TicksSince(m_dwLastScroll) > kPageDelayMs) {
        m_bPageRequestPending = 0;
        SendInts(ID(), kMsgAskPage, {m_nKeypadId, GetTopRow()});
    }
    return arg;
}

CQMWindow* CKeypadList::SendCommand(int id) {
    if (id == kCmdGo || id == kCmdRow) SendInts(ID(), kMsgPress, {m_nKeypadId, GetSelectedIndex(), id == kCmdGo ? 1 : 0});
    return this;
}
