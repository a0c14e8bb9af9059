#include "drivers/pk7drv/pk7mp3window.h"

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7medialibwnd.h"
#include "drivers/pk7drv/pk7mp3nowplayingwindow.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "pk7_music";
constexpr int kClientExistsLine = 412;
constexpr int kListExistsLine = 431;
constexpr int kLibraryOpening = 4010;
constexpr int kButtonFont = 21;
constexpr int kCentred = 18;
constexpr std::uint32_t kButtonText = 0xBEBEBE;

}  // namespace

CPK7MP3Window::CPK7MP3Window(CPK7BaseWindow* page, const CQMRect& rect, CAudioSystem* system, const CQMString& name)
    : CPK7StackWindow(page, rect), m_pSystem(system) {
    SetTitle(name);
    AddChild(CreateRoot());
    ShowNowPlayingBar();
}

CPK7MP3Window::~CPK7MP3Window() {
    // The lists leave the library's client before it goes.
    DeleteStack();
}

std::unique_ptr<CPK7Window> CPK7MP3Window::CreateRoot() { return std::make_unique<CPK7MP3NowPlayingWindow>(Owner(), Rect(), m_pSystem); }

void CPK7MP3Window::ShowNowPlayingBar() {
    if (Owner()) Owner()->SetBarMode(CPK7BaseWindow::kPlainBar);
    m_nRepeatShown = m_nRandomShown = -1;
    CreateButtons();
    UpdateToggles(false);
}

void CPK7MP3Window::CreateButtons() {
    if (!Owner()) return;
    const CQMRect bar = Owner()->BottomBarRect();
    auto part = [&](int i) {
        CQMRect r = bar.CreateXSection(i, 3, 0);
        if (i > 0) {
            ++r.x;
            --r.width;
        }
        return r;
    };
    if (!m_pRepeat) m_pRepeat = AddBarButton(part(1), LoadLocalString("Repeat", "Media", 0));
    if (!m_pRandom) m_pRandom = AddBarButton(part(2), LoadLocalString("Random", "Media", 0));
    if (!m_pMusic) m_pMusic = AddBarButton(part(0), LoadLocalString("Music", "Media", 0));
}

CPK7HighlightWindow* CPK7MP3Window::AddBarButton(const CQMRect& rect, const CQMString& text) {
    CQMString upper = text;
    upper.MakeUpper();
    auto* button = AddChild(std::make_unique<CPK7HighlightWindow>(Owner(), rect, true, 0));
    CPK7BaseWindow::ApplyBarColours(button);
    button->AddChild(std::make_unique<CPK7TextWindow>(Owner(), rect, kButtonFont, kButtonText, kCentred, CPK7TextWindow::kShorten))
        ->SetText(upper, false);
    return button;
}

void CPK7MP3Window::DeleteButtons() {
    for (CPK7HighlightWindow** button : {&m_pRepeat, &m_pRandom, &m_pMusic}) {
        if (*button) DeleteChild(*button);
        *button = nullptr;
    }
}

void CPK7MP3Window::UpdateToggles(bool redraw) {
    if (!m_pSystem) return;
    const CMP3Source& source = m_pSystem->MP3Source();
    auto update = [&](CPK7HighlightWindow* button, int state, int& shown) {
        if (state == shown || !button) return;
        if (state) CPK7BaseWindow::LightBar(button);
        else CPK7BaseWindow::ApplyBarColours(button);
        if (redraw) button->Redraw();
        shown = state;
    };
    update(m_pRepeat, source.RepeatState(), m_nRepeatShown);
    update(m_pRandom, source.RandomState(), m_nRandomShown);
}

void CPK7MP3Window::Tick() {
    if (m_refreshTimer.Elapsed() >= kToggleRefreshMs) {
        UpdateToggles(true);
        m_refreshTimer.Restart();
    }
    CPK7StackWindow::Tick();
}

void CPK7MP3Window::OpenLibrary() {
    CPK7Device* device = Device();
    if (CPK7Stream* stream = device && m_pMusic ? device->CommandStream(false) : nullptr) {
        stream->BeginDrawing();
        m_pMusic->FlashPart(CPK7HighlightWindow::kMiddlePart, *stream, false);
        stream->EndDrawing();
    }
    DeleteButtons();
    if (m_pClient) AssertWrap(kSource, kClientExistsLine);
    m_pClient = std::make_unique<CPK7ServerClient>();
    CQMMSG opening(0, kLibraryOpening);
    m_pClient->DeliverRecord(&opening);
    CPK7BaseWindow* page = Owner();
    if (page) page->SetBarMode(CPK7BaseWindow::kSoftKeys);
    DeleteChildren();
    if (Current()) AssertWrap(kSource, kListExistsLine);
    Push(Current(), std::make_unique<CPK7MediaLibWnd>(page, Rect(), m_pClient.get(), m_pSystem, this, CPK7MediaLibWnd::kRoot, 0, 0));
    // The library's title, not its root list's.
    if (page) page->SetTitleText(LoadLocalString("Music", "Media", 0));
}

bool CPK7MP3Window::OnKeyDown(int code) {
    if (m_pClient) {
        const bool handled = CPK7StackWindow::OnKeyDown(code);
        if (!Current()) {
            // Back at the root: the lists are gone, and the library's client with them.
            m_pClient.reset();
            ShowNowPlayingBar();
        }
        return handled;
    }
    CMP3Source* source = m_pSystem ? &m_pSystem->MP3Source() : nullptr;
    switch (code) {
        case CPK7Device::kLeft:
            OpenLibrary();
            if (Device()) Device()->RequestDrawing(CPK7Device::kRedraw);
            return true;
        case CPK7Device::kSelect:
        case CPK7Device::kRight:
            if (!source) return false;
            if (code == CPK7Device::kSelect) source->PlaylistCommand(CMP3Source::kRepeatCommand, source->RepeatState() == 0 ? 1 : 0, nullptr);
            else source->PlaylistCommand(CMP3Source::kRandomCommand, source->RandomState() == 0 ? 1 : 0, nullptr);
            UpdateToggles(true);
            return true;
        default: return CPK7StackWindow::OnKeyDown(code);
    }
}
