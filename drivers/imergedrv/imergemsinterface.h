#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergeframer.h"
#include "drivers/imergedrv/imergeinterface.h"
#include "drivers/imergedrv/imergemsplayer.h"
#include "varkel/audio/albumarthandler.h"
#include "varkel/runtime/qmtimer.h"

class CCoverClient;
class CDBQueryData;
class CDisc;
class CDiscGenre;
class CImergeMSInput;

// The link to a third-generation XiVA server (interface 51): it subscribes to the server's
// updates, routes every message by destination to the zone players, answers the panels' lists
// from server-side data sets, edits playlists and keeps each zone's audio/video mode.
class CImergeMSInterface : public CImergeInterface, public CAlbumArtHandler {
public:
    static constexpr int kInterfaceId = 51;
    static constexpr int kAudioType = 5021;
    static constexpr int kMovieType = 18016;
    static constexpr int kModeClient = 0;
    static constexpr int kModeServer = 1;
    // Saved link data holds the mode from this version on.
    static constexpr int kVersionMode = 271;
    static constexpr int kZones = 8;
    static constexpr int kCacheLimit = 100;
    static constexpr std::uint32_t kKeepAliveMs = 60001;
    static constexpr int kArtPort = 9019;

    explicit CImergeMSInterface(CDeviceInterfaceDef* def);
    ~CImergeMSInterface() override;

    int ReadClientData(CQMFile* file, int version) override;
    int WriteClientData(CQMFile* file, int version) override;
    void Connected(int connected) override;
    // The link leaves the house: its cover-art folder and its AV-mode input go.
    void UnInstall();
    int CanAccept(int typeId) override { return typeId == kAudioType || typeId == kMovieType ? 1 : 0; }
    void OnInterfaceInit() override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int HasCommand() override { return NCommands() > 0 ? 1 : 0; }
    QueryPtr NewQuery(int type, int p1, int p2) override;
    int SendCommand(int socket, CImergeCommand* request) override;
    int ReadResponse(int socket, CImergeCommand* request, CImergeCommand* reply) override;
    void DispatchNowPlaying(NowPlayingEntry) override {}
    int LinkKind() override { return 2; }
    int Mode() const { return m_nMode; }

    // The subscriptions of a new connection; a zone's play-queue data set and play-state watch.
    void ConfigureImergeUpdates();
    void ZoneUpdatesOn(int zone);
    void ZoneUpdatesOff(int zone);
    // A request sent and its acknowledgement read at once on the link's socket, under its lock,
    // from another thread; 0 without a connection or an answer.
    int ExchangeOnLink(CImergeCommand& request);

    // A new playlist of that name (its forbidden characters left out); its place in the list.
    bool CreatePlaylist(const std::string& name, int& position);
    int DeletePlaylist(int index);
    int RenamePlaylist(int index, const std::string& name);
    // A library entry appended to a playlist, whose cached contents go; one entry removed or moved.
    void AddSortItemToPlaylist(int playlist, int type, int key1, int key2, int index);
    void PlaylistItemOperation(int playlist, int position, int operation);

    void SetAVMode(int zone, int mode);
    int AVMode(int zone) const { return zone >= 0 && zone <= kZones ? m_avModes[static_cast<std::size_t>(zone)] : 0; }
    // The house's first link in server mode, or null; the link of a client's bridge when it is a
    // third-generation one, or null.
    static CImergeMSInterface* FindServerLink();
    static CImergeMSInterface* LinkOf(const CBridgeClient& client);
    // "$IR$<NEC>" with the zone's own code (zones 1 to 7; the second set for the keys that use it)
    // and the key's; empty for another zone.
    static std::string ZoneIrRequest(int zone, bool second, const char* key);
    // The first attached player of that kind on the zone, or null.
    CImergeMSPlayer* PlayerForZone(CImergeMSPlayer::Kind kind, int zone);
    CImergeMSInput* FindAVInput();

    // The film library the movie players share: a scan hands a new list over whole, and a reader
    // keeps the list it was given (its genres and films with it) while the next one replaces it.
    using FilmLibrary = std::vector<std::unique_ptr<CDiscGenre>>;
    std::shared_ptr<FilmLibrary> GenreList() const;
    void SetGenreList(std::shared_ptr<FilmLibrary> list, int value);
    int GenreListValue() const { return m_nGenreValue; }
    void SetGenreListValue(int value) { m_nGenreValue = value; }
    // One film scan at a time reads the server's film data set, which each scan's pages move on:
    // false while another player's scan runs.
    bool BeginFilmScan() { return !m_bFilmScan.exchange(true); }
    void EndFilmScan() { m_bFilmScan = false; }

    // A film's cover from the server's web port into the film's cover file (of that player); the
    // file is replaced only by a whole picture. False when no page came or the address was refused.
    bool HttpGetArt(const CDisc& disc, int playerId, int save);
    // The image address as the request line carries it: blanks encoded; empty when it holds a
    // control character, which would end the line early.
    static std::string CoverArtRequestPath(const std::string& imageURL);

    // The album-art side: the link's folder in the cover-art cache and a row's file.
    std::string ArtistName(int index, const CDBQueryData& entry);
    std::string AlbumName(int index, const CDBQueryData& entry);
    std::string FileName(int index, const CDBQueryData& entry);
    // A list row's cover art, or a media item's, fetched into the file for the requester.
    int GetAlbumArt(const std::string& path, int index, const CDBQueryData& entry, std::unique_ptr<CCoverClient> requester);
    void GetMediaArt(const std::string& path, int mediaId, std::unique_ptr<CCoverClient> requester);

    // One message of the server routed by its destination.
    void Dispatch(const char* message, int length);

protected:
    CAlbumArtHandler* ArtHandler() override { return this; }
    void ProcessIncoming(const CImergeResponseBuffer&) override {}
    // Runs the exchange on the link's socket, the link thread kept off it meanwhile; 0 without
    // a connection.
    virtual int RunDirect(const std::function<int(int socket)>& exchange);
    // Every player of that kind gets the message.
    void ToPlayers(CImergeMSPlayer::Kind kind, int zone, int replyKind, char letter, const char* text, int length);
    void RestartReceiveTimer() { m_receive.Restart(); }
    void KeepAlive();

private:
    // "KEVA XiVA3 Bridge(.n)" with the last number of the server's address.
    void NameTrace();

    std::atomic<int> m_nMode{kModeClient};
    std::array<int, kZones + 1> m_avModes{};
    std::mutex m_avLock;
    CQMTimer m_receive;
    mutable std::mutex m_genreLock;
    std::shared_ptr<FilmLibrary> m_genres;
    std::atomic<int> m_nGenreValue{0};
    std::atomic<bool> m_bFilmScan{false};
};

// The link's TCP side: its thread, the framing of what arrives, and the socket under one lock
// that the link thread and the direct exchanges of other threads take in turn.
class CImergeMSInterfaceTCP : public CImergeMSInterface {
public:
    static constexpr int kDefaultPort = 6789;
    static constexpr std::uint32_t kPauseMs = 50;
    static constexpr std::uint32_t kMinReplyWaitMs = 5000;
    static constexpr std::size_t kResponseSize = 8192;

    explicit CImergeMSInterfaceTCP(CDeviceInterfaceDef* def);

    int Run() override;
    void OnInterfaceIdle() override;
    int HandlePeerSendData(int, const std::uint8_t*, int) override { return 0; }
    int SendCommand(int socket, CImergeCommand* request) override;
    int ReadResponse(int socket, CImergeCommand* request, CImergeCommand* reply) override;

protected:
    int RunDirect(const std::function<int(int socket)>& exchange) override;

private:
    int Pass(int socket);
    // The line's answer to the request: 1 accepted, -1 refused, 0 read on.
    int HandleReplyLine(const char* line, int length, CImergeCommand* request, CImergeCommand* reply,
                        const std::string& buffer);

    std::atomic<int> m_nSocket{-1};
    // A ping went unanswered: the server is gone, though its connection stands.
    bool m_bSilent = false;
    std::recursive_mutex m_socketLock;
    CImergeStreamFramer m_framer;
    CQMTimer m_sinceSend;
};
