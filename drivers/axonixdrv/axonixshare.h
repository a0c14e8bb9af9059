#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "varkel/audio/audioshare.h"

class CAudioServer;
class CAxonixInterface;
class CDisc;
class CDiscGenre;
class CHTMLPage;
class CNetworkBridge;

// The audio share of one MediaDeck server (kind 5): a scan reads the server's music library
// into the share's database and the house's, with file paths and lengths where the server's
// music folders are reachable, and its films into genres ("All Movies" first) with a genre file
// of their own and cover pictures.
class CAudioShareAxonix : public CAudioShare {
public:
    static constexpr int kTrackType = 256;
    static constexpr int kGenreVersion = 369;

    CAudioShareAxonix(const CQMString& name, CDeviceInterface* link);
    ~CAudioShareAxonix() override;

    int IsAvailable();
    int ScanShare() override;
    int ReadShareData(CQMFile* file) override;
    int WriteShareData(CQMFile* file) override;

    int Locate();
    int IsLocated() const { return m_pBridge.load() ? 1 : 0; }
    int BridgeId() const { return m_nBridgeId; }

    // The music walk.
    void EnumAllArtists();
    void EnumAllArtistAlbums(int shareArtist, CAudioDatabase& scanDatabase, const CQMString& scanArtist);
    void EnumAllTracks(int shareArtist, int shareAlbum, CAudioDatabase& scanDatabase, const CQMString& scanArtist,
                       const CQMString& scanAlbum);
    // A track path of the server as the controller reaches it: a drive path ("M:\...") becomes the
    // network path of that drive's share; its drive letter, or 0 when it has none or was refused
    // (the path is then as the server gave it, or empty).
    char NetworkPath(const std::string& path, std::string& networkPath) const;

    // The films.
    void RemoveAllGenres();
    CDiscGenre* FindGenre(const CQMString& name);
    CDiscGenre* FindOrAddGenre(const CQMString& name);
    CDisc* AddDisc(CDiscGenre* genre, const CQMString& title, int id, const CQMString& url);
    void EnumAllVideoGenre();
    void EnumAllVideoTracks();
    int DownloadCoverArt(const std::string& url, CDisc* film, CTraceProducer* trace, int write);
    std::u16string GenreFilePath() const;
    int ReadGenres();
    int WriteGenres();
    int NGenres();
    // A genre stays while someone holds it, though the scan removed it from the share.
    std::shared_ptr<CDiscGenre> Genre(int i);
    // Runs use with the genres under their lock: the scan adds no film and removes no genre
    // meanwhile.
    using CGenres = std::vector<std::shared_ptr<CDiscGenre>>;
    void UseGenres(const std::function<void(const CGenres&)>& use);

private:
    // The request to the server, counted on the bridge; null without a reply.
    std::unique_ptr<CHTMLPage> Exchange(const std::string& request);
    std::string RequestTail(bool userAgent) const;
    void TestMusicFolders();
    // The track's length from its file on the server's share, 0 when it cannot be read.
    int ReadLength(const std::string& path);
    CTraceProducer& Tracer();

    int m_nBridgeId = 0;
    CAudioServer* m_pScanServer = nullptr;
    std::string m_serverAddress;
    int m_nPort = 80;
    CAxonixInterface* m_pLink = nullptr;
    std::atomic<CNetworkBridge*> m_pBridge{nullptr};
    std::mutex m_genreLock;
    CGenres m_genres;
    int m_bDriveM = 0;
    int m_bDriveN = 0;
    int m_bDriveO = 0;
    int m_bDriveP = 0;
};
