#pragma once
#include <cstdint>
#include <string>

#include "varkel/audio/audiosystem.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CSMS3Interface;
class CXMLData;
class CXMLPage;

// One stream of the SMS3 media server (its "Device ID" the server's stream number), the media
// system zones play. The panels' transport, queue, browse and playlist requests become documents
// on the link; the play queue follows the server's "whatsnext" replies and status documents.
class CSMS3Stream : public CAudioSystem, public CBridgeClient, public CTraceProducer {
public:
    static constexpr std::uint32_t kPollMs = 60000;
    static constexpr std::uint32_t kFastPollMs = 5000;
    static constexpr int kQueueLength = 25;
    // The server's web server, which serves the album pictures.
    static constexpr int kPicturePort = 80;

    explicit CSMS3Stream(CSystemComponentDef* def);
    ~CSMS3Stream() override;

    int ConnectionType() override { return 4; }
    // "pictureport": the port of the server's web server.
    int SetSetting(const std::string& name, const std::string& text) override;
    int PicturePort() const { return m_nPicturePort; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;

    int PlayerCommand(int command) override;
    int ExecuteCommand(int) override { return 0; }
    int HandleNext() override;
    int HandlePrev() override;
    int HandleGetAlbumArt(const char* folder, const char* first, const char* second, int, int requestId) override;
    int HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t s1,
                          std::int16_t s2) override;
    int HandleCreatePlaylist(const char* name, int* position) override;
    int HandleDeletePlaylist(int index) override;
    int HandleRenamePlaylist(int index, const char* name, int* out) override;
    int HandleAddSortItemToPlaylist(int playlist, int type, int p1, int p2, int item) override;
    int HandlePlaylistItemOperation(int playlist, int item, int operation) override;
    int HandleAddSortItem(int type, int p1, int p2, int item, int replace) override;
    int HandleRemoveItem(int index) override;
    int HandleRemoveAll() override;
    int HandlePlaylistCommand(int command, int) override;
    int HandlePlayTrack(int index) override;
    CDBPlaylist* PlayQueue() override { return &m_queue; }
    std::shared_ptr<CDBQuery> FindQuery(int type, int p1, int p2) override;
    void ClientGone(CServerClient* client) override;

    // The link's entry points: a "whatsnext" reply (idle loop) and one stream's element of a
    // status document (comm thread).
    void ProcessWhatsNext(const CXMLPage& document);
    void ProcessStatusXML(const CXMLData& status);

    CDBPlaylist& Queue() { return m_queue; }
    std::string StreamID() const { return std::to_string(DeviceNetID()); }
    std::string PicturePath();

private:
    CSMS3Interface* Link() const;
    // A document of "Command" and "stream" with the further fields, posted on the link.
    int Transport(const char* command);
    void ApplyStatusValue(const std::string& name, const std::string& value);

    CDBPlaylist m_queue;
    CQMCritical m_lock;  // the texts and flags below: the status handler runs on the link's thread
    CQMTimer m_pollTimer;
    int m_bFastPoll = 1;
    std::string m_songId;
    std::string m_playlistId;
    std::string m_picturePath;
    int m_nAlbumId = -1;
    int m_bQueueChanged = 0;
    int m_bStateChanged = 0;
    int m_nPicturePort = kPicturePort;
};
