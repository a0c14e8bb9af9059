#pragma once
#include <atomic>
#include <optional>

#include "drivers/devicepages/tunerpages.h"
#include "drivers/korbixdrv/ukowindow.h"
#include "varkel/runtime/objectsink.h"

class CAudioTuner;
class CAudioZone;
class CUKOButton;
class CUKOTunerWindow;

// The tuner's now-playing view on the keypad: the frequency or channel with the station texts,
// laid out by band, over a row of Favs, Tune, Seek and Band buttons (Favs, Genres and, on a
// tuner with AM/FM too, Band on satellite bands). Keys 7 and 8 step the frequency, faster the
// longer they are held, or seek, as the latched Tune or Seek button says. It follows the tuner
// through its sink.
class CUKOTunerNowPlayingWindow : public CUKOWindow, public CObjectSink {
public:
    enum Command { kBandCommand = 5000, kTuneCommand = 5001, kSeekCommand = 5002, kFavsCommand = 5003, kGenresCommand = 5004 };
    static constexpr int kUpKey = 7;
    static constexpr int kDownKey = 8;

    CUKOTunerNowPlayingWindow(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner, CUKOTunerWindow* tunerWindow);
    ~CUKOTunerNowPlayingWindow() override;

    void Update(bool redraw);
    void SelectMode(int command, bool redraw);
    void Tick() override;
    bool OnPenUp() override;
    int OnKey(int key) override;
    bool OnCommand(int id, bool pressed) override;
    // The tuner's notices come on the drivers' threads: the view updates on its next tick.
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;

    int Band() const { return m_nBand; }
    CUKOTextWindow* FrequencyText() const { return m_pFrequency; }
    CUKOTextWindow* StationText() const { return m_pStation; }
    CUKOTextWindow* ArtistText() const { return m_pArtist; }
    CUKOTextWindow* TrackText() const { return m_pTrack; }
    CUKOButton* TuneButton() const { return m_pTune; }
    CUKOButton* SeekButton() const { return m_pSeek; }

private:
    void BuildContent();
    CQMRect BuildAMFM(CQMRect area, const CQMRect& buttons);
    CQMRect BuildSatellite(CQMRect area, const CQMRect& buttons);
    CUKOButton* AddButton(const CQMRect& rect, const char* label, const char* section, int command);
    void ShowStep(std::optional<int> frequency);
    CAudioZone* Zone() const;

    CAudioTuner* m_pTuner;
    CUKOTunerWindow* m_pTunerWindow;
    int m_nBand = kNoTunerBand;
    CUKOTextWindow* m_pFrequency = nullptr;
    CUKOTextWindow* m_pStation = nullptr;
    CUKOTextWindow* m_pArtist = nullptr;
    CUKOTextWindow* m_pTrack = nullptr;
    CUKOButton* m_pTune = nullptr;
    CUKOButton* m_pSeek = nullptr;
    std::atomic<bool> m_bUpdateDue{false};
    CTuningRamp m_ramp;
};
