#pragma once
#include <array>
#include <cstdint>

#include "drivers/devicepages/musiclists.h"
#include "drivers/pk7drv/pk7listwnd.h"
#include "drivers/pk7drv/pk7serverclient.h"

class CAudioSystem;
class CPK7Progress;
class CPK7StackWindow;
class CPK7TextWindow;

// A row of a music list: a list type and two parameters (or a service entry's flags and ids), and
// a second line drawn in grey below the text when there is one.
class CPK7MediaItem : public CPK7ListItem {
public:
    CPK7MediaItem(const CQMString& text, int pictureSet, const CQMString& picture, int value1, int value2, int value3);

    CQMString Text() const override { return m_text; }
    bool DrawCustom(CPK7Stream& stream, const CQMRect& rect, int fontSize, CPK7Device* device) override;

    int Value1() const { return m_nValue1; }
    int Value2() const { return m_nValue2; }
    int Value3() const { return m_nValue3; }
    CQMString SecondLine() const { return m_secondLine; }

protected:
    void SetText(const CQMString& text) { m_text = text; }
    void SetSecondLine(const CQMString& line) { m_secondLine = line; }

private:
    int m_nValue1;
    int m_nValue2;
    int m_nValue3;
    CQMString m_text;
    CQMString m_secondLine;
};

// A row of a long list whose text the core sends when the row is first drawn; the ids that come
// with it say what the row opens.
class CPK7SortItem : public CPK7MediaItem, public CPK7SocketSink {
public:
    CPK7SortItem(int type, int param1, int param2, int index, int sourceId, CPK7ServerClient* client, CPK7Window* list);

    CQMString Text() const override;
    void OnRecord(CQMMSG* record) override;

    int FirstID() const { return m_row.FirstID(); }
    int SecondID() const { return m_row.SecondID(); }
    int ThirdID() const { return m_row.ThirdID(); }
    bool IsLoaded() const { return m_row.IsLoaded(); }

private:
    CMusicRow m_row;
    CPK7Window* m_pList;
};

// One level of a music source's library on the now-playing stack: the root menu, or a typed list
// whose row count the core sends first; the middle key adds the selected row to the play queue,
// the right key plays it.
class CPK7MediaLibWnd : public CPK7ListWnd, public CPK7SocketSink {
public:
    enum ListType {
        kRoot = kMusicRoot, kArtists = kMusicArtists, kAlbums = kMusicAlbums, kArtistAlbums = kMusicArtistAlbums,
        kArtistAlbumTracks = kMusicArtistAlbumTracks, kPlaylists = kMusicPlaylists, kPlaylistTracks = kMusicPlaylistTracks,
        kAlbumTracks = kMusicAlbumTracks, kGenres = kMusicGenres, kGenreAlbums = kMusicGenreAlbums, kService = kMusicService
    };
    static constexpr int kReportsLoading = kMusicReportsLoading;
    static constexpr int kHasGenres = kMusicHasGenres;
    // A row count beyond this is cut (a list of that many rows is no list a remote scrolls).
    static constexpr int kMostRows = kMostMusicRows;
    static constexpr int kLetters = kMusicLetters;

    CPK7MediaLibWnd(CPK7BaseWindow* page, const CQMRect& rect, CPK7ServerClient* client, CAudioSystem* system,
                    CPK7StackWindow* stack, int type, int param1, int param2);
    ~CPK7MediaLibWnd() override;

    void OnShow(bool visible) override;
    CQMString Title() override;
    void Tick() override;
    bool OnKeyDown(int code) override;
    bool OnKeyUp(int code) override;
    void Select(int index) override;
    int Letter() override;
    void GoToLetter(int letter) override;
    virtual bool SendItemCommand(int play);
    virtual bool CanPlay();
    virtual bool CanAdd();
    virtual void OpenSelected();
    void OnRecord(CQMMSG* record) override;

    int Type() const { return m_nType; }
    int Param1() const { return m_nParam1; }
    int Param2() const { return m_nParam2; }
    CPK7Progress* LoadingBar() const { return m_pProgress; }
    CPK7TextWindow* LoadingText() const { return m_pStatus; }

protected:
    CAudioSystem* AudioSystem() const { return m_pSystem; }
    CPK7StackWindow* Stack() const { return m_pStack; }
    CPK7ServerClient* ServerClient() const { return Client(); }
    // The soft keys of the selection (Add, Play), or both empty.
    void ShowSoftKeys(bool shown);
    void ClearSelection();
    void PushList(std::unique_ptr<CPK7Window> next);

private:
    void LoadList();
    void LoadRoot();
    void ShowLoading();
    void RemoveLoading();
    void ReadRows(CQMMSG& record);

    int m_nType;
    int m_nParam1;
    int m_nParam2;
    CAudioSystem* m_pSystem;
    CPK7StackWindow* m_pStack;
    MusicList Listed() const { return {m_nType, m_nParam1, m_nParam2}; }

    std::array<int, kLetters> m_letters{};
    bool m_bKeyFlash = false;
    CPK7Progress* m_pProgress = nullptr;
    CPK7TextWindow* m_pStatus = nullptr;
};

// The remote's current zone's id and active source id, -1 each without a zone.
std::pair<int, int> RemoteZoneAndSource(CPK7Device* device);
