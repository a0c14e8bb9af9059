#pragma once
#include <memory>
#include <vector>

#include "drivers/devicepages/tunerpages.h"
#include "drivers/pk7drv/pk7listwnd.h"
#include "drivers/pk7drv/pk7serverclient.h"

class CAudioTuner;
class CPK7HighlightWindow;
class CPK7StackWindow;

// The favourites of the tuner's band as the core lists them; selecting one tunes it, or, in
// delete mode (the right key), deletes it.
class CPK7TunerFavsWnd : public CPK7ListWnd, public CPK7SocketSink {
public:
    static constexpr std::int16_t kMsgList = kMsgTunerFavourites;
    static constexpr std::int16_t kMsgListAnswer = kMsgTunerFavouritesAnswer;
    static constexpr std::int16_t kMsgTune = kMsgTuneFavourite;
    static constexpr std::int16_t kMsgTuneSatellite = kMsgTuneSatelliteFavourite;
    static constexpr int kDeleteColour = 60;

    using Entry = TunerFavourite;

    CPK7TunerFavsWnd(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner);
    ~CPK7TunerFavsWnd() override;

    void OnRecord(CQMMSG* record) override;
    void Select(int index) override;
    bool OnKeyDown(int code) override;
    CQMString Title() override;

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool DeleteMode() const { return m_bDeleteMode; }
    CPK7HighlightWindow* DeleteStrip() const { return m_pDeleteStrip; }

private:
    void RequestList();
    int ZoneID() const;

    CAudioTuner* m_pTuner;
    std::unique_ptr<CPK7ServerClient> m_client;
    std::vector<Entry> m_entries;
    CPK7HighlightWindow* m_pDeleteStrip = nullptr;
    bool m_bDeleteMode = false;
};

// The genres of the tuner's satellite service; selecting one shows its stations over it.
class CPK7SatGenresWnd : public CPK7ListWnd {
public:
    CPK7SatGenresWnd(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner, CPK7StackWindow* stack);
    void Select(int index) override;
    CQMString Title() override;

private:
    CAudioTuner* m_pTuner;
    CPK7StackWindow* m_pStack;
};

// The stations of one satellite genre; selecting one tunes it.
class CPK7SatStationsWnd : public CPK7ListWnd {
public:
    CPK7SatStationsWnd(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner, int genre);
    void Select(int index) override;
    CQMString Title() override { return m_title; }

private:
    CAudioTuner* m_pTuner;
    std::vector<int> m_channels;
    CQMString m_title;
};
