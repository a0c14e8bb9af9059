#include "brevant/pages/media/kit/drillwnd.h"

#include <cstdint>

#include "brevant/frame/mainwnd.h"
#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/pages/media/kit/drilllevelwnd.h"
#include "brevant/pages/media/kit/renderbehind.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/transition.h"
#include "common/localstring.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/serversend.h"

namespace {

constexpr int kFontMetric = 7;
constexpr int kButtonFontMetric = 41;
constexpr std::uint32_t kButtonFlags = 0x4000008;
constexpr int kIconOption = 54;
constexpr int kBackGap = 10;
constexpr int kButtonGap = 2;
constexpr int kSlideLeft = 3;
constexpr int kSlideRight = 2;

CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

// The part of an image right of a strip at its left, at the screen place it covers.
std::unique_ptr<CDIBDC> RightOf(CDIBDC* image, int strip) {
    if (!image || strip <= 0) return std::unique_ptr<CDIBDC>(image);
    std::unique_ptr<CDIBDC> whole(image);
    const int w = std::max(0, whole->m_width - strip);
    auto part = std::make_unique<CDIBDC>(w, whole->m_height, whole->m_posX + strip, whole->m_posY, 0, 0u);
    part->BltFrom(0, 0, whole.get(), strip, 0, w, whole->m_height, 0);
    return part;
}

}  // namespace

CDrillWnd::CDrillWnd(CQMWindow* parent, const CQMRect& rect, int commandId)
    : CQMWindow(parent, rect, kKindPlain), m_nCommandId(commandId) {
    const COLORREF face = parent ? parent->GetFaceColor() : CTheme::CurrentColour(2);
    SetColors(face, face);
    SetFontSize(CTheme::CurrentMetric(kFontMetric));
    m_pBack = MakeButton(kBackCommand, "MAIN\\96PT\\TRANSPORT\\LEFT", "Back", "Menu");
    m_pAdd = MakeButton(kAddCommand, "MAIN\\96PT\\TRANSPORT\\LIST_PLUS", "Add", "Media");
    m_pPlay = MakeButton(kPlayCommand, "MAIN\\96PT\\TRANSPORT\\LIST_PLAY", "Play", "Media");
    SetRect(rect);
}

CDrillWnd::~CDrillWnd() {
    EndAnimation();
    for (CQM3DButton* button : {m_pBack.get(), m_pAdd.get(), m_pPlay.get()}) ShowButton(button, false);
}

std::unique_ptr<CQM3DButton> CDrillWnd::MakeButton(int commandId, const char* icon, const char* key,
                                                   const char* section) {
    auto button = std::make_unique<CQM3DButton>(this, CQMRect(0, 0, kButtonWidth, m_height), commandId);
    button->SetStyle(CQM3DButton::kFlat, 1);
    button->SetFlags(kButtonFlags);
    button->SetText(LoadLocalString(key, section, 1), 0, 0);
    button->SetFontSize(CTheme::CurrentMetric(kButtonFontMetric));
    button->SetIcon(CQMString(icon), kIconOption);
    button->SetBevelWidth(0);
    button->SetEdgeWidth(0);
    return button;
}

CDrillLevelWnd* CDrillWnd::GetLevel(int index) const {
    return index >= 0 && index < GetLevelCount() ? m_levels[index] : nullptr;
}

CQMRect CDrillWnd::LevelBox(bool hasPlay, bool hasAdd) const {
    CQMRect box = GetClientRect();
    if (!m_levels.empty()) box.BreakOffLeft(m_pBack->GetWidth() + kBackGap, 0);
    if (hasAdd) box.width -= m_pAdd->GetWidth();
    if (hasPlay) box.width -= m_pPlay->GetWidth();
    return box;
}

void CDrillWnd::SetLevel(int index, int levelId, const CQMString& name, const CQMString& iconName,
                         std::unique_ptr<CDrillImage> image, std::unique_ptr<CQMMSG> play,
                         std::unique_ptr<CQMMSG> add, int first) {
    if (index < 0) {
        QMAssert("drillwnd", __LINE__, 1);
        return;
    }
    const CQMRect box = LevelBox(play != nullptr, add != nullptr);
    if (index >= GetLevelCount()) {
        auto* level = new CDrillLevelWnd(this, box, levelId, name, iconName, std::move(image), std::move(play),
                                         std::move(add), first);
        m_levels.push_back(level);
        Push(level, CaptureScreen());
        return;
    }
    CDrillLevelWnd*& slot = m_levels[index];
    // The same level again: what came with it goes.
    if (slot->IsSame(levelId, name)) return;
    auto* level = new CDrillLevelWnd(this, index == 0 ? GetClientRect() : box, levelId, name, iconName,
                                     std::move(image), std::move(play), std::move(add), first);
    const bool deepest = index + 1 == GetLevelCount();
    std::unique_ptr<CDIBDC> before = deepest ? CaptureScreen() : nullptr;
    RemoveChild(slot);
    delete slot;
    slot = level;
    if (!deepest) {
        AddChild(level);
        return;
    }
    Push(level, std::move(before));
    if (index == 0 && m_pRamp) m_nMode = kReplaceRoot;
}

std::unique_ptr<CDIBDC> CDrillWnd::CaptureScreen() {
    CMainWnd* main = MainWnd();
    return main && m_bDrawn ? main->CaptureWindowRect(nullptr, GetScreenRect()) : nullptr;
}

void CDrillWnd::TrimTo(int count) {
    if (count == GetLevelCount()) return;
    if (count < 1 || count > GetLevelCount()) {
        QMAssert("drillwnd", __LINE__, 1);
        return;
    }
    Pop(count - 1);
}

void CDrillWnd::BackToRoot() {
    if (GetLevelCount() < 2) return;
    m_nTargetLevel = m_levels.front()->GetLevelId();
    CQMWindow::SendCommand(m_nCommandId);
}

bool CDrillWnd::LastHasImage() const {
    return !m_levels.empty() && m_levels.back()->GetImage() && m_levels.back()->GetImage()->GetSource();
}

void CDrillWnd::ShowButton(CQM3DButton* button, bool shown) {
    if (!button) return;
    const bool child = button->GetParent() == this && IsListed(button);
    if (shown && !child) AddChild(button);
    if (!shown && child) RemoveChild(button);
}

void CDrillWnd::UpdateButtons() {
    CDrillLevelWnd* last = m_levels.empty() ? nullptr : m_levels.back();
    ShowButton(m_pBack.get(), GetLevelCount() >= 2);
    ShowButton(m_pAdd.get(), last && last->GetAddRequest());
    ShowButton(m_pPlay.get(), last && last->GetPlayRequest());
    SetRect({m_x, m_y, m_width, m_height});
}

void CDrillWnd::Push(CDrillLevelWnd* level, std::unique_ptr<CDIBDC> before) {
    EndAnimation();
    if (GetLevelCount() < 2 && !m_bDrawn) {
        level->SetVisible(1);
        AddChild(level);
        UpdateButtons();
        return;
    }
    m_pOldImage = std::move(before);
    for (CDrillLevelWnd* each : m_levels) each->SetVisible(0);
    AddChild(level);
    level->SetVisible(1);
    UpdateButtons();
    StartAnimation(GetLevelCount() < 3 ? kPushShort : kPush);
}

void CDrillWnd::Pop(int index) {
    EndAnimation();
    m_pOldImage = CaptureScreen();
    m_levels[index]->SetVisible(1);
    while (GetLevelCount() > index + 1) {
        CDrillLevelWnd* tail = m_levels.back();
        m_levels.pop_back();
        RemoveChild(tail);
        delete tail;
    }
    UpdateButtons();
    StartAnimation(index == 0 ? kPopToRoot : kPop);
}

std::unique_ptr<CDIBDC> CDrillWnd::RenderSelf() {
    const int shown = IsShown();
    SetShownFlag(1);
    std::unique_ptr<CDIBDC> image = RenderToImage(0);
    SetShownFlag(shown);
    return image;
}

void CDrillWnd::StartAnimation(int mode) {
    m_pNewImage = RenderSelf();
    m_pBackground = RenderBehind(this);
    m_pRamp = std::make_unique<CNavLinear>(0, 100, kAnimationMs);
    m_nMode = mode;
    m_nPosition = -1;
}

void CDrillWnd::EndAnimation() {
    m_pOldImage.reset();
    m_pNewImage.reset();
    m_pBackground.reset();
    m_pFrame.reset();
    m_pRamp.reset();
    m_nMode = kIdle;
    m_nPosition = -1;
}

void CDrillWnd::DrawFrame(int value) {
    if (!m_pBackground) return;
    if (!m_pFrame)
        m_pFrame = std::make_unique<CDIBDC>(m_pBackground->m_width, m_pBackground->m_height, m_pBackground->m_posX,
                                            m_pBackground->m_posY, 0, 0u);
    m_pFrame->BltFrom(0, 0, m_pBackground.get(), 0, 0, m_pBackground->m_width, m_pBackground->m_height, 0);
    int q = m_width / 4;
    int s = -(value * m_width / 400);
    if (m_nMode == kPop || m_nMode == kPopToRoot) {
        q = -q;
        s = -s;
    } else if (m_nMode == kReplaceRoot) {
        q = 0;
        s = 0;
    }
    if (m_pOldImage)
        m_pFrame->BltBlend(m_pOldImage.get(), 0, 0, s, 0, m_pOldImage->m_width, m_pOldImage->m_height, 100 - value);
    if (m_pNewImage)
        m_pFrame->BltBlend(m_pNewImage.get(), 0, 0, s + q, 0, m_pNewImage->m_width, m_pNewImage->m_height, value);
    // In a deeper push or pop the Back button stays where it is.
    const int strip = m_nMode == kPush || m_nMode == kPop ? m_pBack->GetWidth() : 0;
    const CQMRect place = GetScreenRect();
    CQMDC screen(this);
    CopyImageToScreen(screen, *m_pFrame, strip, 0, {place.x + strip, place.y, place.width - strip, place.height});
}

int CDrillWnd::OnIdle(int busy) {
    if (m_pRamp && IsOnScreen()) {
        int value = m_nPosition;
        if (m_pRamp->Step(&value) && value != m_nPosition) {
            m_nPosition = value;
            DrawFrame(value);
            busy = 1;
        }
        if (m_pRamp->IsDone()) EndAnimation();
    }
    return CQMWindow::OnIdle(busy);
}

void CDrillWnd::JoinTransition(CAnimationSet* transition) {
    if (!m_pRamp || !transition) return;
    const bool back = m_nMode == kPop || m_nMode == kPopToRoot;
    const int strip = m_nMode == kPush || m_nMode == kPop ? m_pBack->GetWidth() + 1 : 0;
    CQMRect place = GetScreenRect();
    place.x += strip;
    place.width -= strip;
    transition->Add(new CCrossFadeAnimation(transition, RightOf(m_pBackground.release(), strip).release(),
                                            RightOf(m_pOldImage.release(), strip).release(),
                                            RightOf(m_pNewImage.release(), strip).release(),
                                            back ? kSlideRight : kSlideLeft, place));
    EndAnimation();
}

void CDrillWnd::SetRect(const CQMRect& rect) {
    CQMWindow::SetRect(rect);
    if (!m_pBack) return;
    const int h = std::max(0, m_height - 2);
    m_pBack->SetRect({1, 1, m_pBack->GetWidth(), h});
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        CDrillLevelWnd* level = m_levels[i];
        CQMRect box = GetClientRect();
        if (i > 0) box.BreakOffLeft(m_pBack->GetWidth() + kBackGap, 0);
        if (level->GetAddRequest()) box.width -= m_pAdd->GetWidth();
        if (level->GetPlayRequest()) box.width -= m_pPlay->GetWidth();
        level->SetRect(box);
    }
    // Play takes the right edge when the deepest level has no Add.
    const CDrillLevelWnd* last = m_levels.empty() ? nullptr : m_levels.back();
    const int addX = m_width - 1 - m_pAdd->GetWidth();
    const bool withAdd = last && last->GetAddRequest();
    m_pAdd->SetRect({addX, 1, m_pAdd->GetWidth(), h});
    m_pPlay->SetRect({withAdd ? addX - kButtonGap - m_pPlay->GetWidth() : m_width - 1 - m_pPlay->GetWidth(), 1,
                      m_pPlay->GetWidth(), h});
}

CQMWindow* CDrillWnd::SendCommand(int id) {
    CDrillLevelWnd* last = m_levels.empty() ? nullptr : m_levels.back();
    switch (id) {
        case kBackCommand:
            if (GetLevelCount() >= 2) {
                m_nTargetLevel = m_levels[m_levels.size() - 2]->GetLevelId();
                CQMWindow::SendCommand(m_nCommandId);
            }
            break;
        case kPlayCommand:
            if (last && last->GetPlayRequest()) SendToServer(*last->GetPlayRequest());
            break;
        case kAddCommand:
            if (last && last->GetAddRequest()) SendToServer(*last->GetAddRequest());
            break;
        default: break;
    }
    return this;
}
