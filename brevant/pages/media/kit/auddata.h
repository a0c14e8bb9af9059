#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/media/kit/audiobrowselist.h"
#include "brevant/pages/media/kit/audiotrackdata.h"
#include "common/messagesink.h"
#include "common/qmstring.h"
#include "common/qmtypes.h"

// One selectable source of a zone: kind in the low 16 bits of the word, capability flags above.
struct CAudioSourceEntry {
    std::int32_t id = 0;
    std::int32_t word = 0;
    CQMString name;
    CQMString iconName;
};

struct CAudioSourceGroup {
    CQMString name;
    int first = 0;
    int count = 0;
};

// The panel's picture of one audio zone. It subscribes at the controller with its own sink id,
// keeps what the controller pushes and tells its listeners by change bits what changed; the
// pages send the zone's commands through it. It draws nothing and keeps no timer.
class CAudioZoneData : public CMessageSink, public CSinkServer {
public:
    enum ChangeBits {
        ZoneSourceChanged = 0x0001,
        ZoneSourceWordChanged = 0x0002,
        ZoneVolumeChanged = 0x0004,
        ZoneTracksChanged = 0x0010,
        ZoneSourceInfoChanged = 0x0020,
        ZoneArtChanged = 0x0040,
        ZoneRefreshRequested = 0x0080,
        ZoneForwardedMessage = 0x0100,
        ZoneTrackInfoChanged = 0x0400,
        ZoneListChangeNotice = 0x0800,
        ZoneTvSelectionChanged = 0x1000,
    };
    static constexpr std::int32_t kNone = 32767;
    static constexpr int kPlayerQueue = 3000;
    static constexpr int kPlayerStream = 3001;
    enum ZoneCommand { kRampUpStart = 5015, kRampDownStart = 5016, kRampUpEnd = 5017, kRampDownEnd = 5018, kZoneOff = 5051 };
    static constexpr std::uint32_t kRampRepeatMs = 250;

    // The packed word holds the zone flags in its high 16 bits and the initial TV selection below.
    CAudioZoneData(int zoneID, const CQMString& name, int zoneOptions, int packedWord);
    ~CAudioZoneData() override;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

    void AddSource(int id, int word, const CQMString& name, const CQMString& iconName);
    void SetSourceGroup(int group, const CQMString& name, int count);
    int GetSourceCount() const { return static_cast<int>(m_sources.size()); }
    CAudioSourceEntry* GetSource(int index) const;
    CAudioSourceEntry* GetCurrentSource() const;
    int GetCurrentSourceIndex() const;
    bool IsPlayerSource() const;
    bool IsTunerSourceA() const;
    bool IsTunerSourceB() const;
    int GetSourceFlags() const { return m_nSourceWord & ~0xFFFF; }
    int HasLibraryView(int mask) const;
    // The panel-wide library view mask from the media tab's description.
    static void SetLibraryViewMask(int mask) { s_nLibraryViewMask = mask; }

    int SelectSource(CAudioSourceEntry* entry);
    int SetSource(CAudioSourceEntry* entry);
    void SendZoneCommand(int command, int argument1, int argument2);
    bool StartRamp(int direction, int argument);
    int StopRamp();
    int RepeatRamp();
    bool IsRamping() const { return m_nRampState != -1; }

    void Subscribe();
    void RequestTrackList();
    void RequestSourceInfo();
    void RequestArt(int value);
    void RequestTvSelection();
    void SendItemCommand(int value1, int value2, int value3, int value4);
    void SendLibraryQuery(int value1, int value2, int value3, int value4, int value5);
    // The record SendLibraryQuery sends, with sender id 0, for a request kept and sent later.
    std::unique_ptr<CQMMSG> MakeLibraryQuery(int value1, int value2, int value3, int value4, int value5) const;
    bool ReplaceTrackList(std::vector<std::unique_ptr<CAudioTrackData>>& tracks);
    void ClearSourceData();

    int GetZoneID() const { return m_nZoneID; }
    const CQMString& GetName() const { return m_name; }
    int GetZoneOptions() const { return m_nZoneOptions; }
    int GetZoneFlags() const { return m_nZoneFlags; }
    const CAudioSourceGroup& GetSourceGroup(int group) const { return m_groups[group == 1 ? 1 : 0]; }
    int GetCurrentSourceID() const { return m_nSourceID; }
    int GetSourceWord() const { return m_nSourceWord; }
    int GetSourceToken() const { return m_nSourceToken; }
    bool IsSourcePending() const { return m_bSourcePending != 0; }
    int GetVolumeLevel() const { return m_nVolumeLevel; }
    int GetMute() const { return m_nMute; }
    int GetVolumeMode() const { return m_nVolumeMode; }
    CAudioBrowseList* GetBrowseList() const { return m_pBrowseList.get(); }
    bool BrowseListReceived() const { return m_bBrowseListReceived != 0; }
    int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
    CAudioTrackData* GetTrack(int index) const;
    std::uint16_t GetTrackListVersion() const { return m_nTrackListVersion; }
    std::uint16_t GetArtVersion() const { return m_nArtVersion; }
    const std::uint8_t* GetArtData() const { return m_art.empty() ? nullptr : m_art.data(); }
    int GetArtSize() const { return static_cast<int>(m_art.size()); }
    const CQMString& GetArtKey() const { return m_artKey; }
    int GetPlayerInfoKind() const { return m_nPlayerInfoKind; }
    // Values 1-6 of a queue player's info: repeat, shuffle, play state, track index, progress,
    // disabled transport buttons.
    int GetPlayerValue(int n) const { return n >= 1 && n <= 6 ? m_playerValues[n - 1] : 0; }
    int GetTunerBand() const { return m_nTunerBand; }
    int GetTunerFrequency() const { return m_nTunerFrequency; }
    int GetTunerValue3() const { return m_nTunerValue3; }
    // Texts 1-3 of a tuner (1-2 also of a stream player).
    const CQMString& GetInfoText(int n) const { return m_infoTexts[n >= 1 && n <= 3 ? n - 1 : 0]; }
    const CQMString& GetPlayerText1() const { return m_playerText1; }
    const CQMString& GetPlayerText4() const { return m_playerText4; }
    // Numbers 1-5 of a stream player: bit rate, arrival rate, sample rate, gauge, last value.
    int GetPlayerNumber(int n) const { return n >= 1 && n <= 5 ? m_playerNumbers[n - 1] : 0; }
    COLORREF GetPlayerColor() const { return m_playerColor; }
    int GetTvSelection() const { return m_nTvSelection; }
    // 0 for TV 1, 1 for TV 2: what the user chose before the controller confirms it.
    void SetTvSelection(int selection) { m_nTvSelection = selection; }

private:
    int ReadZoneState(CQMMSG* record);
    int ReadSourceInfo(CQMMSG* record);
    int ReadTrackList(CQMMSG* record);
    int ReadVolume(CQMMSG* record);
    void ReadArt(CQMMSG* record);
    void Notify(int bits);
    int SetRamp(int direction, int argument = 0);
    void SendSelect(const CAudioSourceEntry& entry);
    void SendZoneRecord(std::int16_t messageId, std::int16_t sender = -1);
    int SourceKind() const;

    static int s_nLibraryViewMask;

    int m_nZoneID;
    CQMString m_name;
    std::vector<std::unique_ptr<CAudioSourceEntry>> m_sources;
    int m_nZoneOptions;
    int m_bSourcePending = 0;
    std::int32_t m_nSourceID = kNone;
    std::int32_t m_nSourceWord = kNone;
    std::int32_t m_nSourceToken = 0;
    std::int32_t m_nVolumeMode = 0;
    std::int32_t m_nVolumeLevel = 0;
    std::int32_t m_nMute = 0;
    std::unique_ptr<CAudioBrowseList> m_pBrowseList;
    int m_bBrowseListReceived = 0;
    std::vector<std::unique_ptr<CAudioTrackData>> m_tracks;
    std::uint16_t m_nTrackListVersion = 0;
    std::uint16_t m_nArtVersion = 0;
    std::vector<std::uint8_t> m_art;
    CQMString m_artKey;
    std::int32_t m_nPlayerInfoKind = 0;
    std::int32_t m_playerValues[6] = {};
    std::int32_t m_nTunerBand = 0;
    std::int32_t m_nTunerFrequency = 0;
    std::int32_t m_nTunerValue3 = 0;
    CQMString m_infoTexts[3];
    CQMString m_playerText1;
    CQMString m_playerText4;
    std::int32_t m_playerNumbers[5] = {};
    COLORREF m_playerColor = 0;
    std::int32_t m_nTvSelection;
    int m_nRampState = -1;
    std::uint32_t m_nLastRampSend;
    int m_nZoneFlags;
    CAudioSourceGroup m_groups[2];
};
