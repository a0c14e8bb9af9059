#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergeframer.h"
#include "drivers/imergedrv/imergeinterface.h"
#include "varkel/audio/albumarthandler.h"

class CCoverClient;
class CDBQueryData;
class CImergeS3000;

// The series-2 XiVA server's link (interface 21): its reports routed on the idle pass, the
// panels' lists answered from cached queries, playlists created, and the cover art of its lists'
// rows fetched from its export.
class CImerge2Interface : public CImergeInterface, public CAlbumArtHandler {
public:
    static constexpr int kInterfaceId = 21;
    static constexpr int kComponentType = 5018;
    static constexpr std::int16_t kLibraryChanged = 4001;
    static constexpr int kFolders = 100;

    explicit CImerge2Interface(CDeviceInterfaceDef* def);
    ~CImerge2Interface() override;

    int CanAccept(int typeId) override { return typeId == kComponentType ? 1 : 0; }
    int HasCommand() override { return NCommands() > 0 ? 1 : 0; }
    void Connected(int connected) override;
    // The link leaves the house: its hundred cover-art folders go.
    void UnInstall();
    int SendCommand(int socket, CImergeCommand* request) override;
    int ReadResponse(int socket, CImergeCommand* request, CImergeCommand* reply) override;
    void DispatchNowPlaying(NowPlayingEntry entry) override;
    // Runs the procedure on a connection of its own; 0 without a bridge.
    virtual int RunOnExtraConnection(CImergeProc* proc);

    // The album-art side: the cover-art folder and file of a row's media item, and its fetch.
    std::string ArtistName(int index, const CDBQueryData& entry);
    std::string AlbumName(int index, const CDBQueryData& entry);
    std::string FileName(int index, const CDBQueryData& entry);
    int GetAlbumArt(const std::string& path, int index, const CDBQueryData& entry, std::unique_ptr<CCoverClient> client);
    // A zone's artwork for the media item playing, fetched into the core's folder for it.
    void GetMediaArt(const std::string& folder, const std::string& artist, const std::string& album, int mediaId);

    // A new playlist named after the highest "Playlist NN" known; its place in the list.
    int CreatePlaylist(std::string& name, int& position);
    void QueryPlayQueueEntry(int zone, int position, CServerClient* client, std::int16_t sink);
    // The zone components' play-queue and playlist edits, queued for the link thread.
    void QueuePlayQueueAdd(int zone, int type, int key1, int key2, int index, int replace);
    void DeletePlaylist(int playlist);
    void RenamePlaylist(int playlist, const std::string& name);
    void AddToPlaylist(int playlist, int type, int key1, int key2, int index);
    void PlaylistItemOperation(int playlist, int position, int operation);
    // Forgets the zone's play-queue entries (all but the one being read).
    void RefreshPlayQueueQuery(int zone);
    void ConfigureImergeUpdates();
    int IsPoweredOn() const { return m_bPower; }

protected:
    CAlbumArtHandler* ArtHandler() override { return this; }
    // The attached zone components, in client order.
    std::vector<CImergeS3000*> Zones();
    void ProcessIncoming(const CImergeResponseBuffer& message) override;
    void HandleMessage(int zone, int kind, char letter, const char* text);
    void SetPower(const char* mode, const char* offText, const char* onText);

    // Written on the link thread and the idle pass.
    std::atomic<int> m_bPower{1};
};

// The link's TCP side: its thread's loop, the framing of the received stream and the socket
// operations of the procedures.
class CImerge2InterfaceTCP : public CImerge2Interface {
public:
    static constexpr int kDefaultPort = 6789;
    static constexpr std::uint32_t kPauseMs = 50;
    static constexpr std::uint32_t kReplyWaitMs = 5000;
    static constexpr std::uint32_t kByteWaitMs = 10;

    explicit CImerge2InterfaceTCP(CDeviceInterfaceDef* def);

    int Run() override;
    void OnInterfaceIdle() override { ServiceIdle(); }
    int HandlePeerSendData(int peerSocket, const std::uint8_t* bytes, int n) override;
    int SendCommand(int socket, CImergeCommand* request) override;
    int ReadResponse(int socket, CImergeCommand* request, CImergeCommand* reply) override;
    int RunOnExtraConnection(CImergeProc* proc) override;
    int LinkKind() override { return 2; }

private:
    int PumpSocket(int socket);
    // One byte of the socket: 1, 0 after a short wait without one, -1 when the socket failed.
    int WaitData(int socket, char& byte);
    // The line's answer to the request: 1 accepted, -1 an error acknowledgement, 0 read on.
    int HandleReplyLine(const std::string& line, CImergeCommand* request, CImergeCommand* reply);

    int m_nSocket = -1;
    CImergeStreamFramer m_framer;
};
