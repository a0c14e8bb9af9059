#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include <optional>

#include "drivers/devicepages/tunerpages.h"
#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/objectsink.h"
#include "varkel/runtime/qmtimer.h"

class CAudioTuner;
class CPK7Button;
class CPK7IconWindow;
class CPK7StackWindow;

// The tuner's now-playing view: the frequency or channel in large digits with the station texts,
// laid out by band, and the band, tune, seek and add-favourite buttons. Tune held steps through
// the band, faster the longer it is held, and tunes on release; the remote's digit keys enter a
// frequency or channel directly. It follows the tuner through its sink.
class CPK7TunerNowPlayingWindow : public CPK7Window, public CObjectSink {
public:
    enum Band { kNoBand = -1, kBandOff = 3101, kBandAM = 3102, kBandFM = 3103, kBandXM = 3104, kBandSirius = 3105 };
    enum Command { kBandCommand = 5000, kTuneUp = 5001, kTuneDown = 5002, kSeekUp = 5003, kSeekDown = 5004, kBrowse = 5006,
                   kAddFavorite = 5008 };
    // The remote's keys as the core codes them.
    static constexpr int kDigit0 = 2108;
    static constexpr int kDigit9 = 2117;
    static constexpr int kEnter = 2123;
    static constexpr int kCancel = 2126;
    static constexpr std::uint32_t kEntryColour = 0xFF0000;
    static constexpr std::uint32_t kWhite = 0xFFFFFF;

    CPK7TunerNowPlayingWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner, CPK7StackWindow* stack);
    ~CPK7TunerNowPlayingWindow() override;

    void Update(bool redraw);
    void Tick() override;
    bool OnPenUp() override;
    bool OnButton(int code, bool down) override;
    bool OnKeyDown(int code) override;
    bool OnKeyUp(int code) override;
    bool OnCommand(int id, int down) override;
    // The tuner's notices come on the drivers' threads: the view updates on its next tick.
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    // A digit (0 to 9) or kEnter.
    void DigitKey(int key);

    int Band() const { return m_nBand; }
    CPK7TextWindow* FrequencyText() const { return m_pFrequency; }
    CPK7TextWindow* StationText() const { return m_pStation; }
    CPK7TextWindow* ArtistText() const { return m_pArtist; }
    CPK7TextWindow* TrackText() const { return m_pTrack; }
    CPK7IconWindow* SatelliteIcon() const { return m_pIcon; }
    CPK7Button* AddFavoriteButton() const { return m_pAddFavorite; }
    bool EntryActive() const { return m_bEntry; }

    // The characters '-', '.' and the digits of the text.
    static CQMString DigitsOnly(const CQMString& text);

private:
    void BuildContent();
    void BuildAMFM(CQMRect area);
    void BuildSatellite(CQMRect area);
    void AddUpDownColumn(const CQMRect& column, const CQMString& label, int up, int down);
    CPK7Button* AddLabelButton(const CQMRect& rect, const CQMString& label, int id);
    void ShowFavoritesTitle();
    void SetFrequencyText(const CQMString& text, bool redraw);
    void ChangeBand();
    void StartRamp(int id);
    void ShowStep(std::optional<int> frequency);
    void Seek(int id);
    void AddFavorite();
    // Direct entry (pk7tunerentry.cpp).
    void SatelliteDigit(int key);
    void FrequencyDigit(int key);
    void StartEntry();
    void EndEntry();
    int EntryLength() const;
    int EntryMaximum(int selector) const;
    int EntryMinimum() const;
    void ShowEntry();

    CAudioTuner* m_pTuner;
    CPK7StackWindow* m_pStack;
    int m_nBand = kNoBand;
    CPK7TextWindow* m_pFrequency = nullptr;
    CPK7TextWindow* m_pStation = nullptr;
    CPK7TextWindow* m_pArtist = nullptr;
    CPK7TextWindow* m_pTrack = nullptr;
    CPK7IconWindow* m_pIcon = nullptr;
    CPK7Button* m_pAddFavorite = nullptr;
    std::atomic<bool> m_bUpdateDue{false};
    CTuningRamp m_ramp;
    // Direct entry.
    bool m_bEntry = false;
    std::array<int, 5> m_digits{};
    int m_nDigits = 0;
};
