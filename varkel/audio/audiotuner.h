#pragma once
#include <map>
#include <mutex>

#include "common/qmstring.h"
#include "varkel/audio/avsource.h"
#include "varkel/audio/tunerunits.h"
#include "varkel/runtime/lockedtext.h"

class CAudioZone;
class CQMMSG;
class CServerClient;

// A tuner component. The driver reports what the tuner does with SetStatus and the station
// texts; the band, tuning, seek and preset operations come from the core.
class CAudioTuner : public CAVSource {
public:
    // Status ids of SetStatus.
    static constexpr int kStatusPower = 3101;  // 0 off
    static constexpr int kStatusAM = 3102;     // kHz x 10
    static constexpr int kStatusFM = 3103;     // MHz x 10; on HD tuners kHz + 10 x sub-channel
    static constexpr int kStatusXM = 3104;
    static constexpr int kStatusSirius = 3105;
    // Bands.
    static constexpr int kBandAM = 0;
    static constexpr int kBandFM = 1;
    static constexpr int kBandSatellite = 2;

    explicit CAudioTuner(CSystemComponentDef* def) : CAVSource(def) {}

    // Records a status value; nonzero only when it changed. A band's status (AM, FM, XM, Sirius)
    // also selects that band and holds its frequency or channel; the power status, the on state.
    int SetStatus(int id, int value);
    int Status(int id) const;

    virtual int TunerOn();
    virtual int TunerOff();
    virtual int TunerAM(CAudioZone* zone);
    virtual int TunerFM(CAudioZone* zone);
    virtual int TunerXM() { return 0; }
    virtual int TunerSirius() { return 0; }
    virtual int TuneTo(int value, int param, CAudioZone* zone);
    virtual int SeekUp(CAudioZone*) { return 0; }
    virtual int SeekDown(CAudioZone*) { return 0; }
    virtual int TuneToDevicePreset(CAudioZone*, int) { return 0; }
    virtual int SaveDevicePreset(int) { return 0; }
    virtual int SetPresetName(int, const CQMString&) { return 0; }
    virtual int LoadPresetInfo(CServerClient*, CQMMSG*, CAudioZone*) { return 0; }
    virtual int NextPressed() { return 0; }
    virtual int PrevPressed() { return 0; }
    virtual int MultiCastChannelUp(int) { return 0; }
    virtual int MultiCastChannelDown(int) { return 0; }
    virtual int IsHDTuner() { return m_nHDSetting; }
    virtual int IsEuro50khzTuner() { return 0; }
    virtual int IsEuro100khzTuner() { return 0; }
    virtual int IsSiriusTuner() { return 0; }
    virtual int IsXMTuner() { return 0; }
    virtual int IsHDTunerStationFormat() { return 0; }
    virtual int IsAMFMXMTuner() { return 0; }
    virtual int IsAMFMSiriusTuner() { return 0; }
    // The tuner's presets are its device's (not the core's favourites): by default when its
    // configuration choice is not the global presets' value 0; and whether a panel may store the
    // current station into one of them (SaveDevicePreset).
    virtual int HasDevicePresets();
    virtual int StoresDevicePresets() { return 0; }
    static constexpr int kPresetKindGlobal = 0;
    static constexpr int kPresetKindDevice = 1;
    int PresetKind() { return HasDevicePresets() ? kPresetKindDevice : kPresetKindGlobal; }

    // The source word of an input the tuner feeds: its kind in the low 16 bits (sourceword.h),
    // its capabilities in the high ones.
    int SubSourceType();
    // A zone command for the tuner (seek, sub-channel, tune, band), its frequency in the unit of
    // the source word; nonzero when the tuner took it.
    int TunerCommand(int command, int argument1, int argument2, CAudioZone* zone);
    int TuneToXMStation(int channel, CAudioZone* zone);
    // What a remote shows of the tuner: the frequency (or channel) of its band as text, the one
    // tuned or a value in the tuner's form, and the station texts.
    CQMString ChannelText();
    CQMString ChannelText(int value);
    CQMString StationName() const { return m_strStation.Get(); }
    CQMString Artist() const { return m_strArtist.Get(); }
    CQMString Track() const { return m_strTitle.Get(); }
    // The band's tuning in the tuner's form: the step, the value tuned and the band's limits.
    virtual void GetTuneParams(int* step, int* frequency, int* minimum, int* maximum);
    // The picture name of the satellite channel tuned.
    CQMString SATRadIcon();
    // What the tuner tells its object sinks: a status value or a text changed.
    static constexpr int kStateChanged = 1;
    // The station playing is one of the core's favourites.
    int IsTunerFavorite();
    int IsBandSAT() const { return m_nBand == kBandSatellite; }
    // The satellite band's status id (kStatusXM or kStatusSirius) of the tuner.
    int SatelliteStatus();
    // The form of the tuner's FM status: as it reports it, or before any report as its kind does.
    tunerunits::FmForm FmStatusForm();
    // Tunes to a station of the core's favourites (AM or FM kHz x 10 and sub-channel, from
    // CTunerStation), choosing its band first.
    int TuneToStation(int fm, int frequencyX10, int subChannel, CAudioZone* zone);

    // The tuner's own extra commands (device presets entered as key sequences), by index.
    virtual int NExCommands() { return 0; }
    virtual CQMString ExCommandName(int) { return CQMString(); }
    virtual int ExecuteExCommand(int) { return 0; }

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    int IsLegacyClient(const CServerClient* client) const;
    int IsOn() const { return m_bOn; }
    int IsBandAM() const { return m_nBand == kBandAM; }
    int IsBandFM() const { return m_nBand == kBandFM; }
    int FreqX10FM() const { return m_nFMFreq; }
    int MultiCastChannel() const { return m_nMultiCastChannel; }

    // Tuner state the drivers read and set.
    int m_bOn = 0;
    int m_nBand = kBandFM;
    int m_nAMFreq = 0;        // kHz x 10
    int m_nFMFreq = 0;        // MHz x 10, or the satellite channel
    int m_nChannel = 0;
    int m_nMultiCastChannel = 0;
    int m_nHDSetting = 0;
    int m_nBaseSetting = 0;
    int m_nCurrentPreset = -1;
    // Written by the driver's threads, read by the panels' server.
    CLockedText m_strStation, m_strArtist, m_strTitle;
    int m_bTextChanged = 0;
    // The driver saw the tuner's state change in a way the status values do not show (texts,
    // presets, a seek that settled); the core publishes the state again.
    void MarkChanged();
    // A text the panels show over the tuner's display for a moment (line, title, text).
    void Display(int line, const CQMString& title, const CQMString& text);
    int m_bChanged = 0;

private:
    // The driver's comm thread and the driver worker both report status.
    mutable std::mutex m_statusLock;
    std::map<int, int> m_status;  // under m_statusLock
};
