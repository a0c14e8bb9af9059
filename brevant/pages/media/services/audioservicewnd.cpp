#include "brevant/pages/media/services/audioservicewnd.h"

#include "brevant/pages/media/services/audioserviceitem.h"
#include "brevant/pages/media/services/audioservicekeypad.h"
#include "brevant/pages/media/services/audioservicelist.h"
#include "brevant/pages/media/services/audioservicerecords.h"
#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

CAudioServiceWnd::CAudioServiceWnd(CQMWindow* parent, const CQMRect& rect, int serviceId, const CQMString& rootTitle,
                                   const CQMString& iconName)
    : CLibraryPage(parent, nullptr, rect, nullptr), m_strIconName(iconName), m_nServiceId(serviceId) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    m_pList = new CAudioServiceList(this, GetContentRect());
    AddChild(m_pList);
    Layout();
    GetHeader()->SetLevel(0, 0, rootTitle, m_strIconName, nullptr, nullptr, nullptr, 1);
    SendBrowse(0, 0, kServiceOpen, CQMString(u""), 0);
}

CAudioServiceWnd::~CAudioServiceWnd() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    CloseKeypad();
    RemoveChild(m_pList);
    delete m_pList;
}

void CAudioServiceWnd::Layout() {
    CLibraryPage::Layout();
    if (!m_pList) return;
    const CQMRect client = GetClientRect();
    const int top = GetDivider()->GetBottom() + 1 + 1;
    m_pList->SetRect({client.x, top, client.width, client.y + client.height - top});
}

int CAudioServiceWnd::CurrentRowId() const {
    const CAudioServiceItem* row = m_pList->GetCurrentRow();
    return row ? row->GetId() : 0;
}

void CAudioServiceWnd::SendBrowse(int levelId, int rowId, int action, const CQMString& text, int currentRowId) {
    CQMServer* server = GetServer();
    if (!server) return;
    const CAudioServiceRequest request{m_nServiceId, levelId, rowId, action, text, currentRowId};
    std::unique_ptr<CQMMSG> record = request.Build(ID());
    server->Send(record.get());
}

std::unique_ptr<CQMMSG> CAudioServiceWnd::BuildItemRequest(const CAudioServiceItem* row, int action) const {
    const CAudioServiceRequest request{m_nServiceId, m_nCurrentLevel, row->GetId(), action, CQMString(u""), row->GetId()};
    return request.Build(ID());
}

// Commands.

CQMWindow* CAudioServiceWnd::SendCommand(int id) {
    CAudioServiceItem* row = m_pList ? m_pList->GetCurrentRow() : nullptr;
    switch (id) {
    case CAudioServiceList::kListCommand:
        if (row && (row->GetFlags() & CAudioServiceItem::kOpens)) {
            CQMButton::PlayClickSound();
            SendRowAction(kServiceOpen);
        } else if (row && (row->GetFlags() & CAudioServiceItem::kOpensKeypad)) {
            CQMButton::PlayClickSound();
            OpenKeypad();
        }
        break;
    case CAudioServiceList::kGoCommand: SendRowAction(kServiceOpen); break;
    case CAudioServiceList::kPlayCommand: SendRowAction(kServicePlay); break;
    case CAudioServiceList::kAddCommand: SendRowAction(kServiceAdd); break;
    case CLibraryPage::kHeaderCommand: GoToHeaderLevel(); break;
    case CAudioServiceList::kKeypadCommand: OpenKeypad(); break;
    case CAudioServiceKeypad::kClearCommand: m_pList->SelectIndex(-1, 1); break;
    case CAudioServiceKeypad::kFinishedCommand: FinishKeypad(); break;
    case kPopupClosedCommand:
        m_pList->Redraw();
        m_pKeypad = nullptr;
        break;
    default: break;
    }
    return nullptr;
}

void CAudioServiceWnd::SendRowAction(int action) {
    CAudioServiceItem* row = m_pList->GetCurrentRow();
    const int rowId = row ? row->GetId() : 0;
    // Typed text (a search, or a code in a masked entry) goes with the open request only, once.
    const CQMString text = row && action == kServiceOpen ? row->TakeSearchText() : CQMString(u"");
    SendBrowse(m_nCurrentLevel, rowId, action, text, rowId);
    if (action == kServiceOpen) {
        m_pList->StartBusy();
        m_nTransition = kDeeper;
        m_nCurrentLevel = rowId;
    } else if (row) {
        m_pList->Flash(row);
    }
}

void CAudioServiceWnd::GoToHeaderLevel() {
    m_nCurrentLevel = GetHeader()->GetTargetLevel();
    SendBrowse(m_nCurrentLevel, 0, kServiceOpen, CQMString(u""), CurrentRowId());
    m_pList->StartBusy();
    m_nTransition = kBack;
}

void CAudioServiceWnd::OpenKeypad() {
    CAudioServiceItem* row = m_pList->GetCurrentRow();
    if (!row || !g_pMainWnd) return;
    CQMRect box = m_pList->GetItemRect(row);
    box.Translate(m_pList->ToScreenX(0), m_pList->ToScreenY(0));
    const CQMRect place =
        CAudioServiceKeypad::PlaceFor(box.y, box.height, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight());
    m_pKeypad = new CAudioServiceKeypad(g_pMainWnd, place, row->GetText(), this, row);
    g_pMainWnd->OpenPopup(m_pKeypad, place, box, 1);
    m_pKeypad->BeginEdit();
}

// The keypad holds its row: it goes before the row does, leaving the main window's slot first.
void CAudioServiceWnd::CloseKeypad() {
    CAudioServiceKeypad* keypad = m_pKeypad;
    m_pKeypad = nullptr;
    if (keypad && g_pMainWnd && g_pMainWnd->GetPopupContent() == keypad) g_pMainWnd->ClosePopup(0);
}

void CAudioServiceWnd::FinishKeypad() {
    const bool cancelled = !m_pKeypad || m_pKeypad->GetEntryField()->IsCancelled();
    m_pKeypad = nullptr;
    if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    if (cancelled)
        m_pList->SelectIndex(-1, 1);
    else
        SendRowAction(kServiceOpen);
}

// Listings.

void CAudioServiceWnd::OnMessage(CQMMSG* record) {
    if (!record || record->MessageID() != kMsgAudioServiceReply) return;
    record->ResetRead();
    CAudioServiceListing listing;
    const bool read = listing.Read(record);
    m_pList->StopBusy();
    if (!read || listing.status != 0) {
        // The level on screen stays the one the next requests name.
        m_nCurrentLevel = m_nShownLevel;
        return;
    }
    ShowListing(listing);
}

void CAudioServiceWnd::ShowListing(const CAudioServiceListing& listing) {
    // The opened row lends the header its picture and, when it can be both, its Play and Add.
    CAudioServiceItem* opened = m_pList->GetCurrentRow();
    std::unique_ptr<CDrillImage> image;
    std::unique_ptr<CQMMSG> play;
    std::unique_ptr<CQMMSG> add;
    if (opened) {
        if (CDrillImage* picture = opened->RequestImage()) image = CDrillImage::Copy(*picture);
        const std::uint32_t both = CAudioServiceItem::kPlay | CAudioServiceItem::kAdd;
        if ((opened->GetFlags() & both) == both) {
            play = BuildItemRequest(opened, kServicePlay);
            add = BuildItemRequest(opened, kServiceAdd);
        }
    }
    const bool shown = IsDrawnVisible();
    std::unique_ptr<CDIBDC> snapshot;
    if (m_nTransition != kNoTransition && shown) snapshot = TakeSnapshot();
    CloseKeypad();
    m_pList->RemoveAll(0);
    CDrillWnd* header = GetHeader();
    const int levels = static_cast<int>(listing.levels.size());
    for (int i = 0; i < levels; ++i) {
        const CAudioServiceLevel& level = listing.levels[static_cast<std::size_t>(i)];
        const bool last = i == levels - 1;
        header->SetLevel(i, level.id, level.name, i == 0 ? m_strIconName : CQMString(u""),
                         last ? std::move(image) : nullptr, last ? std::move(play) : nullptr,
                         last ? std::move(add) : nullptr, i == 0);
    }
    // A listing without a path leaves the header as it is.
    if (levels > 0) {
        header->TrimTo(levels);
        m_nCurrentLevel = listing.levels.back().id;
    }
    m_nShownLevel = m_nCurrentLevel;
    m_pList->ShowRows(listing.rows);
    if (snapshot) SlideFrom(std::move(snapshot), m_nTransition);
    SetHeaderHeight(header->LastHasImage());
    if (shown) m_pList->Redraw();
    m_nTransition = kNoTransition;
}
