#pragma once
#include <memory>

#include "drivers/pk7drv/pk7window.h"
#include "varkel/audio/playlistsink.h"
#include "varkel/runtime/qmtimer.h"

class CAudioSystem;
class CPK7Progress;
class CRGBAImage;

// What a music source plays: the album picture, sent to the remote a few rows at a time while
// the link is free, three lines of text and the progress, as the audio system reports them.
class CPK7MP3NowPlayingWindow : public CPK7Window, public CPlaylistSink {
public:
    static constexpr int kArtSize = 140;
    static constexpr int kArtRowsPerTick = 8;
    static constexpr std::uint32_t kArtBackground = 0x4B0000;

    CPK7MP3NowPlayingWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioSystem* system);
    ~CPK7MP3NowPlayingWindow() override;

    void OnShow(bool visible) override;
    void Tick() override;
    void ExcludeOpaque(CRectList* list) override;
    void Draw(CPK7Stream& stream) override;
    bool OnCommand(int id, int value) override;

    void OnLine1(const CQMString& text) override { SetLine(m_pLines[0], text); }
    void OnLine2(const CQMString& text) override { SetLine(m_pLines[1], text); }
    void OnLine3(const CQMString& text) override { SetLine(m_pLines[2], text); }
    void OnProgress(int percent) override;
    void OnPlayState(int) override {}
    void OnClear() override;

    // Loads the picture of the source's album picture path when the path changed.
    void UpdateAlbumArt(bool redraw);
    CQMRect ArtRect() const;
    CPK7TextWindow* Line(int i) const { return m_pLines[i]; }
    CPK7Progress* Progress() const { return m_pProgress; }
    const CRGBAImage* Picture() const { return m_picture.get(); }
    int RowsSent() const { return m_nRowsSent; }

private:
    void SetLine(CPK7TextWindow* line, const CQMString& text);

    CAudioSystem* m_pSystem;
    CPK7TextWindow* m_pLines[3] = {};
    CPK7Progress* m_pProgress = nullptr;
    std::unique_ptr<CRGBAImage> m_picture;
    CQMString m_picturePath;
    int m_nRowsSent = 0;
    CQMTimer m_refreshTimer;
    bool m_bLive = false;
};
