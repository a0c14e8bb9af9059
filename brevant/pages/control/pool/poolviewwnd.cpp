/*
 * Keeps the table from view id to the function that makes that view, and builds the widgets the
 * pool views share. RegisterPoolView fills or clears an id's entry; MakePoolView later looks it up
 * and passes parent, rectangle and model on to the maker. An id therefore has to be registered
 * before its view is asked for.
 */
#include "brevant/pages/control/pool/poolviewwnd.h"

#include <map>

#include "brevant/ui/qmbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kValueFontMetric = 7;
constexpr int kTitleMetric = 4;
constexpr int kValueTextFormat = 18;
constexpr int kTallScreen = 600;

// The map is built on the first call, so a registration that runs during static initialisation
// finds it ready.
std::map<int, PoolViewMaker>& Makers() {
    static std::map<int, PoolViewMaker> makers;
    return makers;
}

}  // namespace

CPoolViewWnd::CPoolViewWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CQMWindow(parent, rect, kKindPlain), m_pModel(model) {}

bool CPoolViewWnd::IsLive() { return IsOnScreen() != 0; }

bool CPoolViewWnd::IsTallScreen() { return g_pMainWnd && g_pMainWnd->GetHeight() >= kTallScreen; }

CTextLabel* CPoolViewWnd::CreateValueLabel(CQMWindow* parent, const CQMRect& rect, const CQMString& text, int fontSize) {
    CTextLabel* label = parent->CreateLabel(rect, text, fontSize ? fontSize : CTheme::CurrentMetric(kValueFontMetric));
    label->SetStyle(kStyleLineBreaks, 1);
    label->SetTextFormat(kValueTextFormat);
    return label;
}

CQMWindow* CPoolViewWnd::CreateGroupWindow(CQMWindow* parent, const CQMRect& rect, const CQMString& title, int centred) {
    auto* group = new CQMWindow(parent, rect, kKindPlain);
    const int strip = CTheme::CurrentMetric(kTitleMetric);
    // With a height of 100 and a strip of 20, a centred title starts at 40.
    const int top = centred ? (rect.height - strip) / 2 : 0;
    group->CreateLabelAligned({0, top, rect.width, strip}, title, strip, 0);
    parent->AddChild(group);
    return group;
}

void CPoolViewWnd::SetupRepeatButton(CQMButton* button, int pressCommand, int releaseCommand) {
    button->SetAutoRepeat(1);
    button->SetCommands(pressCommand, releaseCommand);
    button->SetRepeatRate(250, 10, 500, 1500);
    button->MakeRound();
    button->SetUserValue(kButtonValue);
}

void RegisterPoolView(int viewId, PoolViewMaker maker) {
    // Registering an id again replaces its maker; an empty function counts as false and erases the
    // entry.
    if (maker) Makers()[viewId] = std::move(maker);
    else Makers().erase(viewId);
}

CPoolViewWnd* MakePoolView(int viewId, CQMWindow* parent, const CQMRect& rect, CPoolModel* model) {
    auto found = Makers().find(viewId);
    return found == Makers().end() ? nullptr : found->second(parent, rect, model);
}
