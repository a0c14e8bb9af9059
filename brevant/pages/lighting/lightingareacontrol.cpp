/*
 * Shows one lighting area's buttons and turns presses into server messages. The layout comes from
 * the query cache or from a server reply, and either way Build makes the buttons. SendCommand and
 * OnIdle together tell a short press from a held one through m_nPendingHold. A button's index ties
 * everything together: it is the offset in its commands, the number sent to the server and its
 * place in a states record. States count only once the layout is built, because ShowStates ignores
 * a record with a different count.
 */
#include "brevant/pages/lighting/lightingareacontrol.h"

#include <algorithm>
#include <memory>

#include "brevant/pages/lighting/lightingarealayout.h"
#include "brevant/pages/lighting/lightingcodes.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/queryitem.h"
#include "common/serversend.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {
constexpr int kSmallestGivenFont = 8;
constexpr int kFitMargin = 4;
constexpr int kLargestFittedFont = 40;
constexpr std::uint32_t kHoldSelection = CQMPushButton::kTapNeverSelects | CQMPushButton::kTapNeverDeselects;

// 6 (UP) for a caption beginning with RAISE, 7 (DOWN) for LOWER, else 0.
int SymbolFor(const CQMString& caption) {
    // Both words have five letters, so "Raise Shades" is cut to "Raise" and matches whatever its
    // case.
    const CQMString start = caption.Left(5);
    if (start.CompareNoCase("RAISE") == 0) return lighting::kSymbolUp;
    if (start.CompareNoCase("LOWER") == 0) return lighting::kSymbolDown;
    return 0;
}

// The sender is 0, so that the cache key is the same whichever control asks; the constructor fills
// in its own ID only before sending.
CQMMSG LayoutRequest(std::int32_t areaId) { return IntRecord(0, CLightingAreaControl::kMsgLayoutRequest, {areaId}); }

// Without a main window nothing counts as covered.
bool IsCovered(CQMWindow* window) { return g_pMainWnd && g_pMainWnd->IsWindowBlocked(window); }
}  // namespace

CLightingAreaControl::CLightingAreaControl(CQMWindow* parent, const CQMRect& rect, std::int32_t areaId, int,
                                           int fontSize, std::int32_t styleFlags, COLORREF textColor,
                                           COLORREF faceColor)
    : CQMWindow(parent, rect, kKindPlain),
      m_nAreaId(areaId),
      m_nFontSize(fontSize),
      m_nStyleFlags(styleFlags),
      m_textColor(textColor),
      m_buttonFace(faceColor) {
    CQMServer* server = GetServer();
    if (server) server->AddSink(this);
    SetFocusWnd(this);
    // Before Build, because MakeButtons hands this colour to the buttons as their background.
    if (parent) SetFaceColor(parent->GetFaceColor());
    CQMMSG request = LayoutRequest(m_nAreaId);
    if (CQueryItem* cached = QueryListFind(request)) {
        Build(cached->m_pReply);
    } else {
        request.SetSenderID(ID());
        SendToServer(request);
    }
    Subscribe(kMsgSubscribe);
    // Requested after the layout, since states cannot be shown until the buttons exist.
    CQMMSG states = IntRecord(ID(), kMsgStatesRequest, {m_nAreaId});
    SendToServer(states);
}

CLightingAreaControl::~CLightingAreaControl() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    Subscribe(kMsgUnsubscribe);
    // The base gives the keyboard focus back and deletes the buttons with the other children.
}

CQMPushButton* CLightingAreaControl::GetButton(int index) const {
    if (index < 0 || index >= GetButtonCount()) return nullptr;
    return m_buttons[index];
}

void CLightingAreaControl::Subscribe(std::int16_t messageId) {
    CQMMSG record = IntRecord(0, messageId, {m_nAreaId, ID()});
    SendToServer(record);
}

void CLightingAreaControl::OnMessage(CQMMSG* record) {
    record->ResetRead();
    switch (record->MessageID()) {
        case kMsgLayout: Build(record); break;
        case kMsgStates:
        case kMsgStatesReply: ShowStates(record); break;
        default: break;
    }
}

void CLightingAreaControl::OnConnectionChanged(int state) {
    // Subscribes again only when the connection is up, the area id is not -1 and no other window
    // blocks this one.
    if (!state || m_nAreaId == -1 || IsCovered(this)) return;
    Subscribe(kMsgSubscribe);
}

void CLightingAreaControl::DeleteButtons() {
    // The pending index belongs to the old buttons; left set, OnIdle could report a hold on a
    // button of the next layout.
    m_nPendingHold = -1;
    for (CQMPushButton* button : m_buttons) delete button;
    m_buttons.clear();
}

void CLightingAreaControl::Build(CQMMSG* reply) {
    DeleteButtons();
    reply->ResetRead();
    CAreaLayout layout;
    // The old buttons are already gone here, so an unreadable layout leaves the control empty and
    // is not cached.
    if (!layout.Read(reply)) return;
    MakeButtons(layout);
    InvalidateIfNoPopup();
    CQMMSG request = LayoutRequest(m_nAreaId);
    // Already cached, as when the constructor built from the cache; no second copy is added.
    if (QueryListFind(request)) return;
    auto* cachedRequest = request.CreateCopy();
    auto* cachedReply = reply->CreateCopy();
    // On success the cache keeps both copies. If it refuses them, they still belong to this
    // method.
    if (!QueryListAdd(cachedRequest, cachedReply)) {
        delete cachedRequest;
        delete cachedReply;
    }
}

void CLightingAreaControl::MakeButtons(const CAreaLayout& layout) {
    const std::vector<CAreaButtonPlace> places = PlaceAreaLayout(layout, m_width, m_height);
    // Places and definitions are matched by index, so unequal counts mean no buttons at all.
    if (places.size() != layout.buttons.size()) return;
    CFontFitter fitter(this);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const CAreaButtonDef& def = layout.buttons[i];
        const int index = static_cast<int>(i);
        // A tap button sends one command, kCmdTap plus its index. A hold button has no tap command
        // and reports press and release separately; taps leave its selection alone, so ShowStates
        // decides whether it is lit.
        auto* button = new CQMPushButton(this, places[i].rect, def.IsHold() ? kNoCommand : kCmdTap + index);
        if (def.IsHold()) {
            button->SetCommands(kCmdPress + index, kCmdRelease + index);
            button->SetSelectionMode(kHoldSelection);
        }
        if (!(m_nStyleFlags & kThemeFace)) button->SetFaceColor(m_buttonFace);
        if (!(m_nStyleFlags & kThemeText)) button->SetTextColor(m_textColor);
        button->SetBackColor(GetFaceColor());
        button->SetCornerRadius(places[i].radius);
        // A symbol replaces the caption, which therefore takes no part in the font fitting.
        if (const int symbol = SymbolFor(def.caption)) {
            button->SetSymbol(symbol);
        } else {
            button->SetText(def.caption, 0, 0);
            CQMRect inner = places[i].rect;
            inner.Inset(kFitMargin, kFitMargin);
            fitter.AddText(def.caption, inner);
        }
        AddChild(button);
        m_buttons.push_back(button);
    }
    // One size for all buttons: a given 12 is used as it is, while a given 0 takes the size that
    // fits every caption, up to 40.
    const int size = m_nFontSize >= kSmallestGivenFont ? m_nFontSize : fitter.FitFont(true, true, kLargestFittedFont);
    for (CQMPushButton* button : m_buttons) button->SetFontSize(size);
}

CQMWindow* CLightingAreaControl::SendCommand(int id) {
    if (id >= kCmdTap && id < kCmdTap + 100) {
        SendButton(kMsgTap, id - kCmdTap);
    } else if (id >= kCmdPress && id < kCmdPress + 100) {
        // Nothing is sent yet, because only time or the release shows which kind of press this is.
        m_nPendingHold = id - kCmdPress;
        m_dwHoldTick = platform::TickCount();
    } else if (id >= kCmdRelease && id < kCmdRelease + 100) {
        const int index = id - kCmdRelease;
        // Still pending means OnIdle has not reported a hold, so the press was short. Otherwise
        // the hold was already sent and this message ends it.
        if (index == m_nPendingHold) {
            m_nPendingHold = -1;
            SendButton(kMsgQuickRelease, index);
        } else {
            SendButton(kMsgHeldRelease, index);
        }
    }
    // Ids outside the three ranges also end here and are not passed to the base class.
    return this;
}

int CLightingAreaControl::OnIdle(int busy) {
    const int result = CQMWindow::OnIdle(busy);
    if (m_nPendingHold < 0 || TicksSince(m_dwHoldTick) < kHoldMs) return result;
    const int index = m_nPendingHold;
    // Cleared before sending, so that a hold is reported once and the later release counts as a
    // held one.
    m_nPendingHold = -1;
    SendButton(kMsgHeld, index);
    return result;
}

void CLightingAreaControl::SendButton(std::int16_t messageId, int index) {
    CQMMSG record = IntRecord(ID(), messageId, {m_nAreaId, index});
    SendToServer(record);
    // Every button message is followed by a states request, whose reply brings the lights up to
    // date.
    CQMMSG states = IntRecord(ID(), kMsgStatesRequest, {m_nAreaId});
    SendToServer(states);
}

void CLightingAreaControl::ShowStates(CQMMSG* record) {
    std::int32_t count = 0;
    // A different count belongs to another layout, or the buttons are not built yet; matching it
    // by index would light the wrong ones.
    if (!record->GetInt(&count) || count != GetButtonCount()) return;
    const bool onScreen = IsOnScreen() != 0;
    bool changed = false;
    for (CQMPushButton* button : m_buttons) {
        std::int32_t state = 0;
        // A record that ends early leaves the remaining buttons as they were.
        if (!record->GetInt(&state)) break;
        const bool lit = state != 0;
        // Unchanged buttons are skipped to avoid needless painting. On screen each changed button
        // is painted at once; off screen a single invalidation after the loop covers them all.
        if ((button->IsSelected() != 0) == lit) continue;
        button->SetSelected(lit, 0, 0);
        changed = true;
        if (onScreen) button->PaintNow(0);
    }
    if (changed && !onScreen) InvalidateIfNoPopup();
}
