#pragma once
#include <array>

#include "drivers/devicepages/musiclists.h"
#include "drivers/korbixdrv/ukolistwnd.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "varkel/runtime/qmtimer.h"

class CAudioSystem;
class CUKOProgress;
class CUKOStackWindow;
class CUKOTextWindow;

// A row of a music list: a list type and two parameters (or a service entry's flags and ids).
class CUKOMediaItem : public CUKOListItem {
public:
    CUKOMediaItem(const CQMString& text, int pictureSet, const CQMString& picture, int value1, int value2, int value3);

    CQMString Text() const override { return m_text; }
    int Value1() const { return m_nValue1; }
    int Value2() const { return m_nValue2; }
    int Value3() const { return m_nValue3; }

protected:
    void SetText(const CQMString& text) { m_text = text; }

private:
    int m_nValue1;
    int m_nValue2;
    int m_nValue3;
    CQMString m_text;
};

// A row of a long list whose text the core sends when the row is first drawn, whole; the ids
// that come with it say what the row opens.
class CUKOSortItem : public CUKOMediaItem, public CUKOSocketSink {
public:
    CUKOSortItem(const MusicList& list, int index, int sourceId, CUKOServerClient* client, CUKOQM* keypad);

    CQMString Text() const override;
    void OnRecord(CQMMSG* record) override;

    int FirstID() const { return m_row.FirstID(); }
    int SecondID() const { return m_row.SecondID(); }
    bool IsLoaded() const { return m_row.IsLoaded(); }

private:
    CMusicRow m_row;
    CUKOQM* m_pKeypad;
};

// One level of a music source's library on a keypad's music stack: the root menu, or a typed
// list whose row count the core sends first. The selected row shows the list's actions (open
// the next list, add to the queue, play); Artists and Albums come back at the row they were
// left at, and a scroll key held for 2 s steps through their first letters.
class CUKOMediaLibWnd : public CUKOListWnd, public CUKOSocketSink {
public:
    enum Action {
        kAddAction = 1000, kPlayAction = 1001, kGoAction = 1002, kArtistAlbumsAction = 1003, kAlbumTracksAction = 1004,
        kPlaylistTracksAction = 1005, kArtistAlbumTracksAction = 1006, kGenreAlbumsAction = 1007
    };
    static constexpr std::uint32_t kLetterHoldMs = 2000;
    static constexpr std::uint32_t kLetterStepMs = 250;
    static constexpr std::uint32_t kLetterSettleMs = 1250;
    static constexpr std::uint32_t kSelectionMs = 3000;

    CUKOMediaLibWnd(CUKOQM* keypad, const CQMRect& rect, CUKOServerClient* client, CAudioSystem* system, CUKOStackWindow* stack,
                    int type, int param1, int param2);
    ~CUKOMediaLibWnd() override;

    CQMString Title() override;
    void Tick() override;
    void Draw(CBroadcastMessageSet& set) override;
    int OnKey(int key) override;
    void Select(int index) override;
    void OnAction(const CUKORowAction& action) override;
    void OnRecord(CQMMSG* record) override;

    int Type() const { return m_nType; }
    int Param1() const { return m_nParam1; }
    int Param2() const { return m_nParam2; }
    // -1 when letter mode is off.
    int Letter() const { return m_nLetter; }
    CUKOProgress* LoadingBar() const { return m_pProgress; }
    CUKOTextWindow* LoadingText() const { return m_pStatus; }

protected:
    CAudioSystem* AudioSystem() const { return m_pSystem; }
    CUKOStackWindow* Stack() const { return m_pStack; }
    void PushList(std::unique_ptr<CUKOWindow> next);
    // The zone's active source, -1 without a zone.
    int ActiveSourceID() const;

private:
    MusicList Listed() const { return {m_nType, m_nParam1, m_nParam2}; }
    void AddRowActions();
    void LoadList();
    void ShowLoading();
    void RemoveLoading();
    void ReadRows(CQMMSG& record);
    void SendItemCommand(bool play);
    void OpenSelected();
    // The remembered top row of an Artists or Albums list, else null.
    int* RememberedTop() const;
    void StepLetter(int direction);

    int m_nType;
    int m_nParam1;
    int m_nParam2;
    CAudioSystem* m_pSystem;
    CUKOStackWindow* m_pStack;
    std::array<int, kMusicLetters> m_letters{};
    int m_nLetter = -1;
    CQMTimer m_letterTimer;
    CQMTimer m_selectionTimer;
    CUKOProgress* m_pProgress = nullptr;
    CUKOTextWindow* m_pStatus = nullptr;
};
