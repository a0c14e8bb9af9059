/*
 * Draws a remote-control face for one zone and exchanges messages with the server for it. The
 * constructor builds the widgets before it registers as a sink and asks for the current page,
 * because a reply is written into the labels without null checks. Presses arrive in SendCommand
 * and go out as zone commands that carry the stored page key and index. Replies arrive in
 * OnMessage, and ShowPage puts them into that stored state and the labels.
 */
#include "brevant/pages/media/tuner/tvchannelpage.h"

#include <cstdint>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/channelreplies.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

constexpr int kBodyRadius = 40;
constexpr int kBodyEdge = 20;
constexpr double kBoxRatio = 1.3;
// The reciprocal of kBoxRatio, 1 / 1.3, to five places; change the two together, or the box gets a
// different shape depending on which side limits it.
constexpr double kBoxRatioInverse = 0.76923;
constexpr int kTitleStrip = 55;
constexpr int kBottomStrip = 45;
constexpr double kChannelAreaShare = 0.77;
constexpr int kRows = 6;
constexpr int kNameFontSize = 30;
constexpr int kTitleFontSize = 35;
constexpr int kKeyWidth = 90;
constexpr int kKeyHeight = 45;
constexpr double kPanelFaceScale = 1.2;

// The controller's index plus one, wrapping as the controller's own counter would.
int NextIndex(int index) { return static_cast<int>(static_cast<std::uint32_t>(index) + 1u); }

// Prints the number as given; a caller with the controller's zero-based index passes it through
// NextIndex first.
CQMString PageText(int index) {
    CQMString text;
    text.Format(u"Page %d", index);
    return text;
}

CRRegionWnd* AddPanel(CQMWindow* parent, const CQMRect& rect, COLORREF face) {
    auto* panel = new CRRegionWnd(parent, rect, CRRegionWnd::kStyleAll);
    panel->SetFaceColor(ScaleColor(kPanelFaceScale, face));
    parent->AddChild(panel);
    return panel;
}

}  // namespace

CTvChannelPage::CTvChannelPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, int kind)
    : CQMWindow(parent, rect, kind), m_pZone(zone) {
    Build();
    if (CQMServer* server = GetServer()) server->AddSink(this);
    RequestPage(kCurrentPage, 0);
}

CTvChannelPage::~CTvChannelPage() {
    // The server is looked up again rather than remembered, so a page that outlives the connection
    // object skips the removal.
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CTvChannelPage::Build() {
    m_pBody = new CRRegionWnd(this, {5, 5, m_width - 9, m_height - 9}, CRRegionWnd::kStyleAll);
    m_pBody->SetShape(kBodyRadius, kBodyEdge, 0);
    AddChild(m_pBody);
    const CQMRect content = m_pBody->GetContentRect();
    CQMRect box = content;
    // Fits a box of ratio 1.3 into the content with 40 pixels to spare on the limiting side, and
    // the test on the height also keeps the division from zero. Content of 1000 by 545 is wide
    // enough, so the box becomes 505 high and 656 wide (656.5 cut off).
    if (content.height > 0 && static_cast<double>(content.width) / content.height >= kBoxRatio) {
        box.height = content.height - 40;
        box.width = static_cast<int>(static_cast<float>(kBoxRatio) * static_cast<float>(box.height));
    } else {
        box.width = content.width - 40;
        box.height = static_cast<int>(static_cast<float>(box.width) * static_cast<float>(kBoxRatioInverse));
    }
    box.x = content.x + (content.width - box.width) / 2;
    box.y = content.y + (content.height - box.height) / 2;
    const int bottomStripTop = box.y + box.height - kBottomStrip;

    CQMRect area{box.x, box.y + kTitleStrip + 4, static_cast<int>(kChannelAreaShare * box.width), 0};
    // The channel area runs from below the title strip to the bottom strip. A box 656 by 505 gives
    // a width of 505 and a height of 505 - 45 - 59 + 1 = 402, so a row step s of 67 and a button
    // width b of 57 * 3 / 2 = 85.
    area.height = bottomStripTop - area.y + 1;
    const int s = area.height / kRows;
    const int b = (s - 10) * 3 / 2;
    for (int k = 0; k < kChannels; ++k) {
        const int row = k % 5;
        // Channels 0 to 4 go down the right column and 5 to 9 down the left; the name labels below
        // use the same split, so each name stays beside its button.
        const int x = k < 5 ? area.x + area.width - b : area.x;
        m_buttons[static_cast<std::size_t>(k)] =
            m_pBody->AddTextButton({x, area.y + 7 + row * s, b, s - 10}, kFirstChannelCommand + k, CQMString(u" "));
    }
    m_buttons[0]->MakeRound();

    const int panelX = area.x + b + 10;
    // The panel fills the gap between the button columns, 10 pixels clear of both: 505 - 2 * 95 =
    // 315 in the example above.
    const int panelWidth = area.width - 2 * (b + 10);
    const COLORREF face = m_pBody->GetFaceColor();
    CRRegionWnd* names = AddPanel(m_pBody, {panelX, area.y, panelWidth, area.height}, face);
    const CQMRect inner = names->GetContentRect();
    const int labelWidth = inner.width * 45 / 100;
    const char16_t* initial[kChannels] = {u"TEST1", u"TEST2", u"TEST3", u"TEST4", u"TEST5",
                                          u"TEST6", u"TEST7", u"TEST8", u"TEST9", u"TEST0"};
    for (int k = 0; k < kChannels; ++k) {
        const int row = k % 5;
        // Two columns of 45 percent each leave a tenth of the width free between them. The row
        // step s is the buttons' own, which keeps names and buttons level.
        const int x = k < 5 ? inner.x + inner.width * 55 / 100 : inner.x;
        m_names[static_cast<std::size_t>(k)] = names->CreateLabelAligned(
            {x, inner.y + 5 + row * s, labelWidth, s - 10}, CQMString(initial[k]), kNameFontSize, 0);
    }
    // The page label takes the sixth row, the one kRows counts beyond the five channel rows. It
    // reads "Page 0" until the first reply arrives.
    m_pPageLabel = names->CreateLabelEx({inner.x, inner.y + 5 + 5 * s, inner.width, s - 10}, PageText(0),
                                        kNameFontSize, 0, 0x12, 1);

    CRRegionWnd* title = AddPanel(m_pBody, {panelX, box.y, panelWidth, kTitleStrip}, face);
    const CAudioSourceEntry* source = m_pZone ? m_pZone->GetCurrentSource() : nullptr;
    m_pTitle = title->CreateLabelEx(title->GetContentRect(), source ? source->name : LoadLocalString("Off", "Media", 0),
                                    kTitleFontSize, 0, 0x11, 1);

    const int pageX = static_cast<int>(0.2 * box.width) + static_cast<int>(0.22 * box.width);
    m_pBody->AddTextButton({pageX, bottomStripTop + 10, kKeyWidth, kKeyHeight}, kPageCommand, CQMString(u"PAGE"));
    const int keyX = box.x + box.width - kKeyWidth;
    const int upY = box.y + static_cast<int>(0.25 * box.height) + 90;
    m_pBody->AddTextButton({keyX, upY, kKeyWidth, kKeyHeight}, kChannelUpCommand, CQMString(u"CH +"));
    m_pBody->AddTextButton({keyX, upY + 50, kKeyWidth, kKeyHeight}, kChannelDownCommand, CQMString(u"CH -"));
}

// The first value is either one of the request codes, such as kCurrentPage, sent with 0, or a page
// key, sent with the index wanted. The order zone, a, b is the message's layout.
void CTvChannelPage::RequestPage(int a, int b) {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG request(ID(), kMsgPageRequest);
    request.PutInt(m_pZone ? m_pZone->GetZoneID() : 0);
    request.PutInt(a);
    request.PutInt(b);
    server->Send(&request);
}

void CTvChannelPage::SendZoneCommand(int command) {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG request(ID(), kMsgZoneCommand);
    request.PutInt(m_pZone ? m_pZone->GetZoneID() : 0);
    request.PutInt(command);
    // The key and index tell the controller which page the pressed button belongs to, since the
    // command number alone is the same on every page.
    request.PutInt(m_nPageKey);
    request.PutInt(m_nPageIndex);
    server->Send(&request);
}

CQMWindow* CTvChannelPage::SendCommand(int id) {
    if (id >= kFirstChannelCommand && id < kFirstChannelCommand + kChannels) {
        // Maps the button's command to the controller's key: 1003 becomes 5020 + 1003 - 1001 =
        // 5022.
        SendZoneCommand(kFirstChannelKey + id - kFirstChannelCommand);
    } else if (id == kChannelKeyCommand) {
        SendZoneCommand(kChannelKey);
    } else if (id == kChannelUpCommand) {
        SendZoneCommand(kChannelUp);
    } else if (id == kChannelDownCommand) {
        SendZoneCommand(kChannelDown);
    } else if (id == kPageCommand) {
        // The index moves on before the reply, so a second press made while waiting asks for the
        // page after that. The reply then overwrites it with the controller's own index; the label
        // changes only at that point.
        m_nPageIndex = NextIndex(m_nPageIndex);
        RequestPage(m_nPageKey, m_nPageIndex);
    } else if (id == kPreviousPagesCommand) {
        RequestPage(kPreviousPages, 0);
    } else if (id == kNextPagesCommand) {
        RequestPage(kNextPages, 0);
    }
    return this;
}

void CTvChannelPage::OnMessage(CQMMSG* record) {
    if (!record) return;
    // A zone state message serves only as a trigger here; the names themselves come with the page
    // reply that this request brings.
    if (record->MessageID() == kMsgZoneState)
        RequestPage(kCurrentPage, 0);
    else if (record->MessageID() == kMsgPage)
        ShowPage(record);
}

void CTvChannelPage::ShowPage(CQMMSG* record) {
    CTvChannelNames page;
    // The record is read into a local first, so one that cannot be read leaves the labels, key and
    // index as they were.
    if (!ReadTvChannelNames(record, &page)) return;
    const int now = IsOnScreen();
    m_pTitle->SetText(page.title, 0, now);
    m_nPageKey = page.pageKey;
    m_nPageIndex = page.pageIndex;
    // The stored index counts from zero and the label from one: index 0 shows as "Page 1".
    m_pPageLabel->SetText(PageText(NextIndex(m_nPageIndex)), 0, now);
    // The reply must hold no more names than m_names has labels, as the loop runs to the reply's
    // size.
    for (std::size_t k = 0; k < page.names.size(); ++k) m_names[k]->SetText(page.names[k], 0, now);
}
