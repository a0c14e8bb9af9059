#pragma once
#include <cstdint>
#include <string>

#include "common/qmstring.h"
#include "drivers/russounddrv/rnetclient.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

// A Russound AM/FM, XM or Sirius tuner on the RNET bus (its address the RNET id, 1 and up). It is
// keyed like a keypad: band, power and seek keys, and a frequency or channel keyed in digit by
// digit. Its display texts tell band, frequency or channel, channel name, artist and title.
class CST2Tuner : public CAudioTuner, public CBridgeClient, public CTraceProducer, public CRNETClient {
public:
    static constexpr int kAMFM = 11001;
    static constexpr int kXM = 11002;
    static constexpr int kCAM66AMFM = 11012;
    static constexpr int kCAM66XM = 11013;
    static constexpr int kEuroAMFM = 11016;
    static constexpr int kSirius = 11019;
    static constexpr std::uint32_t kEntryDelayMs = 600;
    static constexpr std::uint32_t kShowNameMs = 150;
    static constexpr std::uint32_t kBrowseSettleMs = 750;
    // Keys.
    static constexpr int kEntryKey = 23;
    static constexpr int kZeroKey = 10;
    static constexpr int kSeekDown = 35;
    static constexpr int kSeekUp = 36;
    static constexpr int kPowerOn = 58;
    static constexpr int kPowerOff = 59;
    static constexpr int kFMKey = 73;
    static constexpr int kAMKey = 74;

    explicit CST2Tuner(CSystemComponentDef* def);
    ~CST2Tuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int ProcessMessage(const std::uint8_t* bytes, int length) override;
    const char* HandledLabel() const override { return "ST2"; }
    int NextPressed() override { return Browse(true); }
    int PrevPressed() override { return Browse(false); }
    int IsXMTuner() override { return m_nType == kXM || m_nType == kCAM66XM; }
    int IsSiriusTuner() override { return m_nType == kSirius; }
    int IsEuro50khzTuner() override { return m_nType == kEuroAMFM; }
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int TunerOn() override;
    int TunerOff() override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    int PendingTune() const { return m_nPendingTune; }

private:
    bool Satellite() { return IsXMTuner() || IsSiriusTuner(); }
    int SendKey(int key, int waitMs);
    // The digits of the number as the tuner's direct entry takes it; empty for a number of the
    // wrong length, which cannot be keyed in.
    std::string EntryDigits(int number);
    // Keys in the number; nothing goes for one that cannot be keyed in.
    bool KeyIn(int number);
    int Band(const char* trace, bool already, int key);
    int Browse(bool next);
    void ReadText(int field, const std::string& text);
    void ReadSatelliteText(int field, const std::string& text);
    void ReadBandText(const std::string& text);
    void SetText(CLockedText& field, const std::string& text, const char* trace);

    const int m_nType;
    const std::uint32_t m_nHoldMs;
    CQMTimer m_tuneTimer;
    int m_nPendingTune = 0;
    int m_nPendingCode = 0;
    int m_nPendingValue = 0;
    CQMTimer m_browseTimer;
    CQMString m_browseName;
    int m_nBrowseTarget = 0;
    int m_bShowName = 0;
    int m_bBrowsing = 0;
};
