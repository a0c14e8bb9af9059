#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "drivers/netaudiodrv/internetaudioservicedirect.h"
#include "drivers/netaudiodrv/shoutcastdata.h"
#include "drivers/netaudiodrv/shoutcaststream.h"
#include "drivers/netaudiodrv/shoutcastworker.h"
#include "varkel/runtime/qmcritical.h"

// The internet radio directory: a panel browses all genres, a genre's sub-genres and its stations.
// The directory's lists are fetched over HTTP on the worker thread into a tree of nodes, cached
// for a minute; a browse of a list not fetched yet is answered from OnIdle once it is.
class CInternetAudioServiceShoutCast : public CInternetAudioServiceDirect {
public:
    // Where the directory's web service and its station lists answer ("host" or "host:port"),
    // and the text the directory appends to its member stations' names.
    static constexpr const char* kDirectoryHostSetting = "directoryHost";
    static constexpr const char* kStationHostSetting = "stationHost";
    static constexpr const char* kMarkerSetting = "membershipMarker";
    static constexpr const char* kDefaultMarker = "SHOUTcast.com";
    // The key sent with every directory request.
    static constexpr const char* kDeveloperIdConfig = "Developer ID";
    static constexpr const char* kDefaultDeveloperId = "Zt7qLm2XbR9pNw4e";
    static constexpr const char* kRootTitle = "SHOUTcast Radio";
    static constexpr const char* kAlbumArtPath = "C:\\QUILLMONT\\APPLET\\ICONS\\MISC\\SHOUTCAST.JPG";
    // Browse ids: the high byte is the id's type.
    static constexpr int kAllGenres = 0x1000000;
    static constexpr int kStation = 0x4000000;
    static constexpr int kStationDetails = 0x5000000;
    static constexpr int kStationAction = 0x6000000;
    static constexpr int kFavoriteGenre = 0x7000000;
    static constexpr int kFavoriteStation = 0x8000000;
    static constexpr int kFavoriteRemove = 0x9000000;
    static constexpr int kHeadingKind = 1024;
    // The tree is fetched again when "All Genres" finds it older than this.
    static constexpr std::uint32_t kTreeMaxAgeMs = 60000;

    explicit CInternetAudioServiceShoutCast(CAudioSystem* system);
    ~CInternetAudioServiceShoutCast() override;

    int Read(CQMFile* file, int version) override;
    void OnIdle() override;
    void ReleaseItem(int) override {}
    int BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int zero, const CQMString& text,
                   int extra) override;
    void StopService() override;
    int HandlePlaylistCommand(int command, int value) override;
    // The station's record: 3001, its name, title, artist, status, the three figures, the percent,
    // the colour and 1 when the station is a favourite.
    int HandleGetState(CQMMSG* reply) override;
    // Clears the sink, then tells it the artist, the title, the percent and whether it plays.
    int HandleUpdateSink(CPlaylistSink* sink) override;
    int HasStaticAlbumArt() override { return 1; }
    CQMString StaticAlbumArtPath() override { return CQMString(kAlbumArtPath); }
    int PlayListItem(int listId, int itemId, CServerClient* client, std::int16_t sinkId) override;
    int HandleAction2(int, int, CServerClient*, std::int16_t) override { return 0; }
    int HandleAction3(int, int, CServerClient*, std::int16_t) override { return 0; }
    CPageInternetAudio* CreateHomePage(int) override { return nullptr; }
    CPageInternetAudio* CreateErrorPage(const CQMString&) override { return nullptr; }

    // The worker's: fetches the node's list (one HTTP exchange) and loads it; false when the
    // directory did not answer with one.
    bool FetchNode(CShoutcastData* node);
    CQMCritical& Lock() { return m_lock; }
    // The key in use: the configured one, or the default when that is empty.
    std::string DeveloperId() const;
    // The stream processor's progress: empty texts and negative numbers change nothing; nonzero
    // when something changed. A new title goes to every zone controller.
    int UpdateNowPlaying(const std::string& title, const std::string& artist, const std::string& status, int frameRate,
                         int measuredRate, int third, int percent, int colour);
    // The directory's answer body to its station search for the name, none when it did not answer.
    std::optional<std::string> StationSearch(const std::string& name);
    // A directory station's playlist path, and the host that serves it.
    std::string TuneInPath(int id) const;
    std::string StationHost() const { return Settings().Text(kStationHostSetting); }
    // The tree's root, for the tests to age it (null before the first browse).
    CShoutcastData* Tree() const { return m_pRoot.get(); }

private:
    void SendRoot(CServerClient* client, std::int16_t sinkId);
    // The favourites' lists; false when the genre or the station is not there.
    bool WriteFavoriteGenre(CQMMSG& reply, int genre);
    bool WriteFavoriteStation(CQMMSG& reply, int genre, int station);
    void SendStationDetails(const CShoutcastData& station, CServerClient* client, std::int16_t sinkId);
    void ToggleFavorite(const CShoutcastData& station, CServerClient* client, std::int16_t sinkId);
    void BrowseDirectory(CServerClient* client, std::int16_t sinkId, int id);
    void SendList(const CShoutcastData& node, CServerClient* client, std::int16_t sinkId);
    // The body of the directory's answer to the request path, none when it did not answer.
    std::optional<std::string> DirectoryBody(const std::string& path);
    // Under the lock: the node goes to the worker, which is made when none runs.
    void QueueNode(CShoutcastData* node);
    // The request path of the node's list; empty for a node that is no list of the directory.
    std::string RequestPath(const CShoutcastData& node) const;

    CQMCritical m_lock;
    std::unique_ptr<CShoutcastData> m_pRoot;
    std::unique_ptr<CShoutcastWorkerThread> m_pWorker;
    CStreamProcessorShoutCast* m_pProcessor = nullptr;  // the base owns it
    // What the stream processor's two threads report.
    struct CNowPlaying {
        std::string title, artist, status;
        int frameRate = 0, measuredRate = 0, third = 0, percent = 0, colour = 0;
    };
    std::mutex m_nowPlayingLock;
    CNowPlaying m_nowPlaying;
};
