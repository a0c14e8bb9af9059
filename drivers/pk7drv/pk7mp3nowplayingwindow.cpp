#include "drivers/pk7drv/pk7mp3nowplayingwindow.h"

#include <algorithm>

#include "common/qmrect.h"
#include "drivers/deviceimage/rgbaimage.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7picture.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audiosystem.h"

namespace {

constexpr int kMargin = 10;
constexpr int kLineHeight = 21;
constexpr int kLines = 3;
constexpr int kFontSize = 21;
constexpr int kCentred = 18;
constexpr int kPictureBits = 16;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kArtRefreshMs = 1000;
// The picture waits while the link has this many packets queued, behind page updates and keys.
constexpr int kBusyQueue = 2;

}  // namespace

CPK7MP3NowPlayingWindow::CPK7MP3NowPlayingWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioSystem* system)
    : CPK7Window(page, rect), m_pSystem(system) {
    if (m_pSystem) m_pSystem->RegisterSink(this);
    CQMRect area = rect;
    area.Inset(kMargin, kMargin);
    area.BreakOffTop(kArtSize, 0);
    area.BreakOffBottom(kMargin, 0);
    const CQMRect bar = area.BreakOffBottom(kMargin, 0);
    area.CenterDownTo(area.width, kLines * kLineHeight);
    for (int i = 0; i < kLines; ++i)
        m_pLines[i] = AddChild(std::make_unique<CPK7TextWindow>(page, CQMRect(area.x, area.y + i * kLineHeight, area.width, kLineHeight),
                                                                 kFontSize, kWhite, kCentred, CPK7TextWindow::kShorten));
    m_pProgress = AddChild(std::make_unique<CPK7Progress>(page, bar));
    UpdateAlbumArt(false);
    // The current state arrives now, drawn with the window.
    if (m_pSystem) m_pSystem->HandleUpdateSink(this);
    m_bLive = true;
}

CPK7MP3NowPlayingWindow::~CPK7MP3NowPlayingWindow() {
    if (m_pSystem) m_pSystem->UnRegisterSink(this);
}

void CPK7MP3NowPlayingWindow::SetLine(CPK7TextWindow* line, const CQMString& text) {
    line->SetText(text, m_bLive);
    UpdateAlbumArt(m_bLive);
}

void CPK7MP3NowPlayingWindow::OnProgress(int percent) { m_pProgress->SetPercent(percent, m_bLive); }

void CPK7MP3NowPlayingWindow::OnClear() {
    for (CPK7TextWindow* line : m_pLines) line->SetText(CQMString(), m_bLive);
    CPlaylistSink& sink = *this;
    sink.OnProgress(0);
    sink.OnPlayState(0);
}

CQMRect CPK7MP3NowPlayingWindow::ArtRect() const {
    const CQMRect& rect = Rect();
    return CQMRect(rect.x + (rect.width - kArtSize) / 2, rect.y + kMargin, kArtSize, kArtSize);
}

void CPK7MP3NowPlayingWindow::UpdateAlbumArt(bool redraw) {
    if (!m_pSystem) return;
    const CQMString path = m_pSystem->MP3Source().AlbumArtPath();
    if (path.CompareNoCase(m_picturePath) == 0) return;
    m_picture.reset();
    m_picturePath = path;
    m_nRowsSent = 0;
    if (!path.IsEmpty()) m_picture = LoadJPEGImage(path, kArtSize, kArtSize, kPictureBits);
    if (redraw) Redraw();
}

void CPK7MP3NowPlayingWindow::OnShow(bool visible) {
    CPK7Window::OnShow(visible);
    m_nRowsSent = 0;
}

void CPK7MP3NowPlayingWindow::Tick() {
    CPK7Window::Tick();
    if (m_refreshTimer.Elapsed() > kArtRefreshMs) {
        UpdateAlbumArt(true);
        m_refreshTimer.Restart();
    }
    CPK7Device* device = Device();
    if (!m_picture || m_nRowsSent >= m_picture->Height() || !device || !Owner() || !Owner()->IsReadyToDraw() || device->HeldKey() != -1)
        return;
    const int rows = std::min(kArtRowsPerTick, m_picture->Height() - m_nRowsSent);
    CPK7Stream* stream = device->CommandStream(false);
    if (!stream || stream->QueuedPackets() >= kBusyQueue) return;
    const CQMRect art = ArtRect();
    stream->BeginDrawing();
    stream->DrawPixels(*m_picture, art.x, art.y + m_nRowsSent, 0, m_nRowsSent, m_picture->Width(), rows);
    m_nRowsSent += rows;
    if (m_nRowsSent >= m_picture->Height()) stream->EndDrawing();
}

void CPK7MP3NowPlayingWindow::Draw(CPK7Stream& stream) {
    CQMRect below = ArtRect();
    below.BreakOffTop(std::min(m_nRowsSent, below.height), 0);
    if (below.height > 0) stream.FillRectOpaque(below, kArtBackground);
}

void CPK7MP3NowPlayingWindow::ExcludeOpaque(CRectList* list) {
    const CQMRect art = ArtRect();
    list->Subtract(&art);
    CPK7Window::ExcludeOpaque(list);
}

bool CPK7MP3NowPlayingWindow::OnCommand(int, int value) {
    CPK7Device* device = Device();
    return value != 0 && device && device->CurrentZone();
}
