#pragma once
#include <memory>
#include <vector>

#include "drivers/devicepages/tunerpages.h"
#include "drivers/korbixdrv/ukolistwnd.h"
#include "drivers/korbixdrv/ukoserverclient.h"

class CAudioTuner;
class CUKOTunerWindow;

// The favourites of the tuner's band as the core lists them for the keypad's zone; selecting one
// tunes it.
class CUKOTunerFavsWnd : public CUKOListWnd, public CUKOSocketSink {
public:
    CUKOTunerFavsWnd(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner);
    ~CUKOTunerFavsWnd() override;

    void OnRecord(CQMMSG* record) override;
    void Select(int index) override;
    CQMString Title() override { return CQMString("Favorites"); }
    const std::vector<TunerFavourite>& Entries() const { return m_entries; }

private:
    int ZoneID() const;

    CAudioTuner* m_pTuner;
    std::unique_ptr<CUKOServerClient> m_client;
    std::vector<TunerFavourite> m_entries;
};

// The genres of the tuner's satellite service; selecting one pushes its stations over them.
class CUKOSatGenresWnd : public CUKOListWnd {
public:
    CUKOSatGenresWnd(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner, CUKOTunerWindow* tunerWindow);
    void Select(int index) override;
    CQMString Title() override { return CQMString("Genres"); }

private:
    CAudioTuner* m_pTuner;
    CUKOTunerWindow* m_pTunerWindow;
};

// The stations of one satellite genre; selecting one tunes it.
class CUKOSatStationsWnd : public CUKOListWnd {
public:
    CUKOSatStationsWnd(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner, int genre);
    void Select(int index) override;
    CQMString Title() override { return m_title; }

private:
    CAudioTuner* m_pTuner;
    std::vector<int> m_channels;
    CQMString m_title;
};
