#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergeproc.h"
#include "varkel/audio/coverclient.h"

class CImergeInterface;

// The server's cover-art export: its HTTP port and the path its pictures are under, read once
// per link (retried, one request a pass, while the server has none).
class CImergeCoverArtConfig : public CImergeProc {
public:
    int DoProc(CImergeInterface* link, int socket) override;

    const std::string& RootPath() const { return m_rootPath; }
    int Port() const { return m_nPort; }
    int IsRead() const { return m_bRead; }
    // A root path the picture address may take: from "/" on, with no "@", "?", "#", blank or
    // control byte, which would send the request elsewhere.
    static bool IsSafeRootPath(const std::string& path);

private:
    std::string m_rootPath;
    // Read by other threads; the root path is set before the flag.
    std::atomic<int> m_nPort{0};
    std::atomic<int> m_bRead{0};
};

// The picture file sent to each requester whose panel is still there, with its own sink and
// message id; the list is emptied.
void DeliverPicture(CImergeInterface& link, const std::string& file, std::vector<std::unique_ptr<CCoverClient>>& requests);

// One media item's picture fetched from the export into the cover-art cache, registered with
// the core and sent to every panel that asked for it.
class CImergeGetMediaArt : public CImergeProc {
public:
    CImergeGetMediaArt(std::string localFile, int mediaId, std::string artist, std::string album)
        : m_localFile(std::move(localFile)), m_nMediaId(mediaId), m_artist(std::move(artist)), m_album(std::move(album)) {}

    void AddRequest(std::unique_ptr<CCoverClient> client) { m_requests.push_back(std::move(client)); }
    int DoProc(CImergeInterface* link, int socket) override;
    void FinishProc(CImergeInterface* link) override;

    // The picture's address on the export of a server at a.b.c.d; empty for an unsafe root path.
    static std::string PictureURL(const int address[4], int port, const std::string& rootPath, int mediaId);

private:
    std::string m_localFile;
    int m_nMediaId;
    std::string m_artist;
    std::string m_album;
    std::vector<std::unique_ptr<CCoverClient>> m_requests;
};
