#pragma once
#include <atomic>
#include <string>

#include "common/qmstring.h"
#include "varkel/audio/audioshare.h"

class CAudioServer;
class CHTMLPage;
class CXperinetDVD;

// The music library of one Xperinet server: a scan reads its artists, their albums and the
// albums' tracks from the server's web pages into the share's own database and copies each entry
// into the house's; then the server's movie player reads the film library from the device's
// menus, and the client links' players copy it.
class CAudioShareXperinet : public CAudioShare {
public:
    CAudioShareXperinet(const CQMString& name, CDeviceInterface* link);

    int IsAvailable();
    int ScanShare() override;
    int ReadShareData(CQMFile* file) override;
    int WriteShareData(CQMFile* file) override;
    int BridgeID() const { return m_nBridgeID; }
    // The server's link logged in: a scan refused for want of the login runs now.
    void LoggedIn();

private:
    void ReadArtists();
    // The server's film library copied to the movie players of the client links.
    void CopyFilmsToClients(CXperinetDVD& server);
    void ReadAlbums(int artistId, int artist, const CQMString& artistName);
    void ReadTracks(int albumId, int artistId, int album, const CQMString& artistName, const CQMString& albumName,
                    const CQMString& albumTag);
    // The page of the request, or null (reported) when none came.
    CHTMLPage* Request(const std::string& requestLine);

    std::string m_host;
    int m_nWebPort = 80;
    int m_nBridgeID = 0;
    CAudioServer* m_pScanServer = nullptr;
    std::atomic<bool> m_bScanDeferred{false};
};
