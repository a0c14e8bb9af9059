#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "varkel/audio/audiodatabase.h"
#include "varkel/audio/avsource.h"
#include "varkel/audio/mp3buffer.h"
#include "varkel/audio/mp3source.h"
#include "varkel/audio/volumecontrol.h"

class CAudioService;
class CDBPlaylist;
class CPlaylistSink;
class CDBQuery;
class CQMMSG;
class CServerClient;
class CTraceProducer;

// A media system (a media server's stream): a source the zones play, with its music source, and
// the panels' transport, queue, browse and playlist requests, which its driver answers. Each
// handler returns nonzero when handled; the base handles none.
//
// It also holds the audio system's volume scales: a zone's percent (0-100) and the device's dB
// value between minDB and maxDB. The curve bends the scale logarithmically, so that the top of the
// percent range moves the level in finer steps than the bottom, as ears hear it:
//   dB = minDB + (maxDB - minDB) * ln(1 + curve * p / 100) / ln(1 + curve)
// A curve of 0 or less gives the straight line. Values outside the range are held at its ends.
class CAudioSystem : public CAVSource, public CVolumeControl {
public:
    explicit CAudioSystem(CSystemComponentDef* def) : CAVSource(def), m_mp3(*this) {}

    static double PCTToDB(int percent, double minDB, double maxDB, double curve);
    // The nearest percent of the dB value.
    static int DBToPCT(double dB, double minDB, double maxDB, double curve);

    CMP3Source& MP3Source() { return m_mp3; }
    // The packets a streaming player is fed and has not sent on yet.
    CMP3Buffer& MP3Buffer() { return m_buffer; }
    // The stream's format as the core decodes it: its code (32 FLAC, 2048 AAC, 2 PCM, any other
    // MP3), channels, bits a sample and sample rate.
    int StreamFormat() const { return m_nFormat; }
    int StreamChannels() const { return m_nChannels; }
    int StreamBits() const { return m_nBits; }
    int StreamSampleRate() const { return m_nSampleRate; }
    void SetStreamFormat(int format, int channels, int bits, int sampleRate) {
        m_nFormat = format;
        m_nChannels = channels;
        m_nBits = bits;
        m_nSampleRate = sampleRate;
    }
    // The system went idle (nonzero) or plays.
    void Idle(int idle);
    int IsIdle() const { return m_bIdle; }
    void RegisterEventServer() override {}

    // The player's volume (0-100) as the zone sets it; the base keeps it as the registered one.
    virtual int SetVolume(int level);
    // The player's volume the system holds: the last one set, full before any.
    int ReadVolume() const { return m_nPlayerVolume; }
    int IsMuted() const { return m_nMute; }
    void SetMuted(int mute) { m_nMute = mute ? 1 : 0; }
    // The core's setting and capability word of the system's kind; the driver sets them.
    double FloatSetting() const { return m_dSetting; }
    void SetFloatSetting(double value) { m_dSetting = value; }
    int Capabilities() const { return m_nCapabilities; }
    void SetCapabilities(int word) { m_nCapabilities = word; }

    virtual int PlayerCommand(int) { return 0; }
    // A transport command (stop, pause, resume, begin stream) that the player's own report showed
    // done already, a stop the device made or a pause pressed on it: the source's echo of it, the
    // next PlayerCommand of that kind, is passed over once rather than sent back to the device.
    void IgnoreNextPlayerCommand(int command);
    // True when the command is passed over (the mark is spent), traced "Ignore Command <name>"
    // with the driver's name for it.
    bool PassOverIgnored(int command, CTraceProducer& trace, const char* name);
    // The play list moved on to its next entry, now the current file: the player starts it.
    virtual void NotifyTrackChanged();
    // What of the house's library the system can play: a track by its record; an album when some
    // track of it is, an artist when some album of it is. The base plays no track.
    virtual int IsPlayable(const QMT_TRACK&) { return 0; }
    virtual int IsPlayable(const CAudioDatabase::CAlbum& album);
    virtual int IsPlayable(const CAudioDatabase::CArtist& artist);
    int HasAnyPlayable(const CAudioDatabase::CAlbum& album);
    // The play list built from the library is dropped: its entries name places in a library that
    // is about to change.
    void RemoveSortItems();
    // Whether the system plays the audio service of that type (streaming and radio services).
    virtual int SupportsServiceType(int) const { return 0; }
    // The kind of stream the core is about to feed (CMP3Source's stream types).
    virtual void PlaybackMode(int) {}
    // A player with sound devices of its own: the one it plays on, and the list the
    // configuration client chooses from (a record) and its choice.
    virtual void WAVDevice(unsigned long) {}
    virtual unsigned long WAVDevice() { return 0; }
    virtual int GetPlayerDeviceConfig(CQMMSG*) { return 0; }
    virtual int SetPlayerDeviceConfig(CQMMSG*) { return 0; }
    // A player the core feeds frames to: whether its commands are all sent, how full its buffer
    // is (at least its minimum, its normal level, the percent of it, the percent filled before
    // play began), its state (1001 stopped or paused, 1002 playing) and volume, and the
    // buffered stream dropped.
    virtual int CommandStackEmpty() { return 1; }
    virtual int MinBufferOK() { return 1; }
    virtual int NormBufferOK() { return 1; }
    virtual int NormBufferPct() { return 100; }
    virtual int PreBufferPct() { return 100; }
    // How many milliseconds of sound the player holds and has not played yet.
    virtual int OutBufferMSEC() { return 0; }
    virtual int GetPlayerState(int* state, int* volume);
    virtual void ClearMP3Stream() {}
    // Two lines for the player's own display; the base has none.
    virtual void Display(const CQMString&, const CQMString&) {}
    // A system the core streams the play list's files to: it takes a packet when ready (the
    // packet's play time, its bytes, and the stream's type and parameter).
    virtual int TakesStream() { return 0; }
    virtual int ReadyMP3Frame() { return 0; }
    virtual int ProcessMP3Frame(const CMP3FrameInfo&, const std::uint8_t*, int, int, int) { return 0; }
    // A player that fetches its stream from the controller's stream listener: whether the device
    // sits at that IPv4 address, and the device's connection, which the system then owns (the
    // base closes it).
    virtual int IsDeviceIP(int, int, int, int) { return 0; }
    virtual void SetStreamSocket(int socket);
    // The player says the current track ended.
    virtual int IsTrackDone() { return 0; }
    virtual int ExecuteCommand(int) { return 0; }
    virtual int HandleNext() { return 0; }
    virtual int HandlePrev() { return 0; }
    virtual int HandlePlaylistCommand(int, int) { return 0; }
    virtual int HandlePlayTrack(int) { return 0; }
    virtual int HandleRemoveItem(int) { return 0; }
    virtual int HandleRemoveAll() { return 0; }
    // A system with a play queue (PlayQueue) answers these three from it; without one they are
    // not handled.
    virtual int HandleGetAllItems(CQMMSG* msg);
    virtual int HandleGetState(CQMMSG* msg);
    virtual int HandleUpdateSink(CServerClient* client, std::int16_t sinkId);
    // The same for a sink inside the controller: its operations are called with the current
    // state before this returns.
    virtual int HandleUpdateSink(CPlaylistSink*) { return 0; }
    // The sinks inside the controller that follow what plays; the system calls them as it changes.
    void RegisterSink(CPlaylistSink* sink);
    void UnRegisterSink(CPlaylistSink* sink);
    void ForEachPlaylistSink(const std::function<void(CPlaylistSink&)>& call);
    // The music features of the system's kind (0x40000 lists report their loading, 0x4000000 it
    // has genres); the driver sets them.
    int MP3Flags() const { return m_nMP3Flags; }
    void SetMP3Flags(int flags) { m_nMP3Flags = flags; }
    // The audio services the system offers, in the order it lists them (not handed over), and
    // the one of that id or null; the base's are those the core attached, by their attached id.
    virtual void LoadServices(std::vector<CAudioService*>& services);
    virtual CAudioService* ServiceByID(int id);
    // The services the core attached to the player (it owns and deletes them), and the one the
    // player plays now, or null. Setting the active one releases the one before (its
    // ReleasePlayer) and connects the new one (the player's ConnectToService, the service's
    // ConnectPlayer).
    void AttachService(CAudioService* service);
    void DetachService(CAudioService* service);
    std::vector<CAudioService*> AttachedServices() const;
    CAudioService* ActiveService() const;
    void SetActiveService(CAudioService* service);
    virtual void ConnectToService(CAudioService*) {}
    virtual void DisconnectFromService() {}
    // A service tells the player what it plays now.
    virtual void NotifySourceInfo(const CQMString&, const CQMString&) {}
    // Browse lists: the type and keys of the list, the request's value, the client waiting for
    // it with its two sinks.
    virtual int HandleSortRequest(int, int, int, int, CServerClient*, std::int16_t, std::int16_t) { return 0; }
    virtual int HandleAddSortItem(int, int, int, int, int) { return 0; }
    virtual int HandleGetAlbumArt(const char*, const char*, const char*, int, int) { return 0; }
    virtual int HandleCreatePlaylist(const char*, int*) { return 0; }
    virtual int HandleDeletePlaylist(int) { return 0; }
    virtual int HandleRenamePlaylist(int, const char*, int*) { return 0; }
    virtual int HandleAddSortItemToPlaylist(int, int, int, int, int) { return 0; }
    virtual int HandlePlaylistItemOperation(int, int, int) { return 0; }
    // The system's play queue (a media server's stream), or null for one that plays what it is
    // sent (the core's play list feeds it).
    virtual CDBPlaylist* PlayQueue() { return nullptr; }
    // The browse list of the type and keys that the system holds (loaded or loading), or null.
    virtual std::shared_ptr<CDBQuery> FindQuery(int, int, int) { return nullptr; }
    // A panel went away: it waits for no list any more.
    virtual void ClientGone(CServerClient*) {}

private:
    std::atomic<bool>* IgnoreMark(int command);

    std::array<std::atomic<bool>, CMP3Source::kPlayerBeginStream - CMP3Source::kPlayerStop + 1> m_ignored{};
    CMP3Source m_mp3;
    CMP3Buffer m_buffer;
    int m_nFormat = 0;
    int m_nChannels = 2;
    int m_nBits = 16;
    int m_nSampleRate = 44100;
    int m_bIdle = 1;
    double m_dSetting = 0.0;
    int m_nCapabilities = 0;
    int m_nPlayerVolume = 100;
    int m_nMP3Flags = 0;
    std::recursive_mutex m_sinkLock;
    std::vector<CPlaylistSink*> m_playlistSinks;
    mutable std::recursive_mutex m_serviceLock;
    std::vector<CAudioService*> m_services;
    CAudioService* m_pActiveService = nullptr;
};
