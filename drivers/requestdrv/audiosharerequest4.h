#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "varkel/audio/audioshare.h"

class CAudioServer;
class CHTMLPage;
class CRequestInterface;

// The music library of a ReQuest F.Series server with firmware 4 (share kind 6): a scan reads
// the artists, each artist's albums and each album's tracks from the server's web pages into the
// share's database and copies them into the house's, each track with the server's media id.
class CAudioShareRequest4 : public CAudioShare {
public:
    static constexpr int kKind = 6;
    static constexpr int kTrackType = 1024;
    static constexpr std::uint32_t kRetryWaitMs = 2000;

    CAudioShareRequest4(const CQMString& name, CDeviceInterface* link);

    int ShareType() const { return kKind; }
    int IsAvailable();
    // 1 once the artists list was read; 0 when it was not, or the link cannot be reached.
    int ScanShare() override;
    int ReadShareData(CQMFile* file) override;
    int WriteShareData(CQMFile* file) override;

    int BridgeId() const { return m_nBridgeId; }

    // What one level's assertions stand for.
    struct CLevelLines {
        int tooLong, noHeader, noData, badEntry, exchangeFailed, allFailed;
    };

private:
    int Locate();
    // Whether the artists list was read to its end.
    bool EnumAllArtists();
    void EnumArtistAlbums(const std::string& key, const CQMString& artist);
    void EnumAlbumTracks(const std::string& artistKey, const std::string& albumKey, const CQMString& artist,
                         const CQMString& album);
    // The level's page from the offset, retried as the server needs; null when the level ends.
    CHTMLPage* Page(const std::string& parameters, std::size_t buffer, int offset, const CLevelLines& lines);
    // How the level goes on after a page that read n of the count's entries from the offset.
    enum class CNext { kMore, kDone, kFailed };
    CNext NextPage(int n, const CLevelLines& lines, int count, int& offset);
    CTraceProducer& Tracer();

    int m_nBridgeId = 0;
    CRequestInterface* m_pLink = nullptr;
    CAudioServer* m_pScanServer = nullptr;
    int m_nAlbumCount = 0;
    int m_nTrackCount = 0;
};
