#include "drivers/russounddrv/sms3stream.h"

#include <cstdlib>
#include <optional>

#include "drivers/russounddrv/sms3event.h"
#include "drivers/russounddrv/sms3interface.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"

namespace {
constexpr const char* kSource = "sms3stream";
}  // namespace

CSMS3Stream::CSMS3Stream(CSystemComponentDef* def) : CAudioSystem(def), CTraceProducer(TypeName()) {}

CSMS3Stream::~CSMS3Stream() = default;

CSMS3Interface* CSMS3Stream::Link() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CSMS3Interface*>(bridge->DeviceInterface()) : nullptr;
}

int CSMS3Stream::SetSetting(const std::string& name, const std::string& text) {
    if (name != "pictureport") return 0;
    char* end = nullptr;
    const long port = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end || port < 1 || port > 65535) return 0;
    m_nPicturePort = static_cast<int>(port);
    return 1;
}

int CSMS3Stream::ReadData(CQMFile* file, int version) {
    return CAudioSystem::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CSMS3Stream::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

std::string CSMS3Stream::PicturePath() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_picturePath;
}

int CSMS3Stream::Transport(const char* command) {
    CSMS3Interface* link = Link();
    if (!link) return 0;
    link->PostPage(SMS3Event({{"Command", command}, {"stream", StreamID()}}));
    return 1;
}

void CSMS3Stream::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    CSMS3Interface* link = Link();
    bool queueChanged = false;
    bool stateChanged = false;
    bool poll = false;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        const std::uint32_t due = m_bFastPoll ? kFastPollMs : kPollMs;
        if (m_pollTimer.Elapsed() > due && link && !link->IsBusy()) {
            poll = true;
            m_pollTimer.Restart();
            m_bFastPoll = 0;
        }
        queueChanged = m_bQueueChanged != 0;
        stateChanged = m_bStateChanged != 0;
        m_bQueueChanged = 0;
        m_bStateChanged = 0;
    }
    if (poll)
        link->PostPage(SMS3Event(
            {{"Command", "sendquery"}, {"Type", "whatsnext"}, {"quantity", "20"}, {"stream", StreamID()}}));
    if (queueChanged) {
        Trace("--> OnIdle Playlist List changed..");
        CAudioServer::PlaylistChanged(this);
    }
    if (stateChanged) {
        Trace("--> OnIdle Playlist State changed..");
        MP3Source().NotifyState(m_queue.MP3State());
        MP3Source().NotifyArtwork();
        Idle(m_queue.State() == CDBPlaylist::kPlaying ? 0 : 1);
        CAudioServer::StateChanged(this);
    }
}

int CSMS3Stream::PlayerCommand(int command) {
    switch (command) {
        case 2000: HandlePlaylistCommand(5006, 0); break;
        case 2001: HandlePlaylistCommand(5007, 0); break;
        case 2002: HandlePlaylistCommand(5008, 0); break;
        default: break;
    }
    return 1;
}

int CSMS3Stream::HandleNext() {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_bFastPoll = 1;
    }
    return Transport("NextSong");
}

int CSMS3Stream::HandlePrev() {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_bFastPoll = 1;
    }
    return Transport("PreviousSong");
}

int CSMS3Stream::HandlePlaylistCommand(int command, int) {
    switch (command) {
        case 5005: HandlePrev(); break;
        case 5006:
            m_queue.SetState(CDBPlaylist::kStopRequested);
            Transport("Pause");
            break;
        case 5007:
            m_queue.SetState(CDBPlaylist::kPaused);
            Transport("Pause");
            break;
        case 5008:
            m_queue.SetState(CDBPlaylist::kPlaying);
            Transport("Play");
            break;
        case 5009: HandleNext(); break;
        default: break;
    }
    return 1;
}

int CSMS3Stream::HandleGetAlbumArt(const char* folder, const char* first, const char* second, int, int requestId) {
    Trace("HandleGetAlbumArt ...");
    CSMS3Interface* link = Link();
    if (!link) return 0;
    const std::string path = PicturePath();
    if (path.size() > 1) {
        const std::string file = std::string(folder ? folder : "") + "\\CD_COVER.JPG";
        link->GetAlbumArt(this, file, requestId, first ? first : "", second ? second : "", path);
    }
    return 1;
}

int CSMS3Stream::HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t s1,
                                   std::int16_t s2) {
    if (CSMS3Interface* link = Link()) link->HandleSortRequest(type, p1, p2, n, client, s1, s2);
    return 1;
}

std::shared_ptr<CDBQuery> CSMS3Stream::FindQuery(int type, int p1, int p2) {
    CSMS3Interface* link = Link();
    return link ? link->FindQuery(type, p1, p2) : nullptr;
}

void CSMS3Stream::ClientGone(CServerClient* client) {
    if (CSMS3Interface* link = Link()) link->ClientGone(client);
}

int CSMS3Stream::HandleCreatePlaylist(const char* name, int* position) {
    if (CSMS3Interface* link = Link()) link->CreatePlaylist(name ? name : "", position);
    return 1;
}

int CSMS3Stream::HandleDeletePlaylist(int index) {
    if (CSMS3Interface* link = Link()) link->DeletePlaylist(index);
    return 1;
}

int CSMS3Stream::HandleRenamePlaylist(int index, const char* name, int*) {
    if (CSMS3Interface* link = Link()) link->RenamePlaylist(index, name ? name : "");
    return 1;
}

int CSMS3Stream::HandleAddSortItemToPlaylist(int playlist, int type, int p1, int p2, int item) {
    if (CSMS3Interface* link = Link()) link->AddToPlaylist(playlist, type, p1, p2, item);
    return 1;
}

int CSMS3Stream::HandlePlaylistItemOperation(int playlist, int item, int operation) {
    if (CSMS3Interface* link = Link()) link->PlaylistItemOperation(playlist, item, operation);
    return 1;
}

// Replacing the queue with a selection (not a playlist, which replaces it on the server) empties
// it first, unless the queue already is the server's queue playlist.
int CSMS3Stream::HandleAddSortItem(int type, int p1, int p2, int item, int replace) {
    Trace("HandleAddSortItem %d %d %d %d", type, p1, p2, item);
    if (CSMS3Interface* link = Link()) {
        std::string playlist;
        {
            CQMCriticalLock lock(m_lock, kSource, __LINE__);
            playlist = m_playlistId;
        }
        if (replace && type != 6 && playlist != link->QueuePlaylistId()) HandleRemoveAll();
        link->PlaySelection(StreamID(), type, p1, p2, item, replace);
    }
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bFastPoll = 1;
    return 1;
}

int CSMS3Stream::HandleRemoveItem(int index) {
    CSMS3Interface* link = Link();
    std::optional<CDBPlaylistItem> item = m_queue.Item(index);
    if (!link || !item) return 1;
    link->PostPage(SMS3Event({{"Command", "removesongfromqueue"}, {"stream", StreamID()}, {"idQueue", item->queueId}}));
    m_queue.DeleteItem(index);
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bQueueChanged = 1;
    m_bFastPoll = 1;
    return 1;
}

int CSMS3Stream::HandleRemoveAll() {
    Trace("HandleRemoveAll");
    CSMS3Interface* link = Link();
    if (!link) return 1;
    link->PostPage(SMS3Event({{"Command", "selecttheme"}, {"stream", StreamID()}, {"idtheme", link->QueuePlaylistId()}}));
    m_queue.RemoveAll();
    m_queue.SetActiveIndex(-1);
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bQueueChanged = 1;
    m_bFastPoll = 1;
    return 1;
}

int CSMS3Stream::HandlePlayTrack(int index) {
    Trace("HandlePlayTrack");
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_bFastPoll = 1;
    }
    CSMS3Interface* link = Link();
    std::optional<CDBPlaylistItem> item = m_queue.Item(index);
    if (!link || !item) return 0;
    link->PostPage(SMS3Event(
        {{"Command", "playthisnext"}, {"idQueue", item->queueId}, {"stream", StreamID()}, {"skipsong", "TRUE"}}));
    m_queue.SetActiveIndex(0);
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bQueueChanged = 1;
    return 1;
}
