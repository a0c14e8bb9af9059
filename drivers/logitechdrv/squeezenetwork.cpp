#include "drivers/logitechdrv/squeezenetwork.h"

#include <random>

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezequeries.h"
#include "varkel/links/httpheader.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"

namespace {

// Each flavour's home page and the word of its title.
struct CFlavour {
    int id;
    const char* rootPath;
    const char* titleWord;
};
constexpr CFlavour kFlavours[] = {{1000, "/api/rhapsody/v1/opml", "Rhapsody"},
                                  {1001, "/api/pandora/v1/opml", "Pandora"},
                                  {1002, "/api/mp3tunes/v1/opml", "MP3 Tunes"}};

const CFlavour& FlavourOf(int id) {
    for (const CFlavour& flavour : kFlavours)
        if (flavour.id == id) return flavour;
    return kFlavours[0];
}

constexpr int kStatEvent = 3;
constexpr int kStatElapsed = 37;
constexpr int kStatKind = 2;

}  // namespace

CSqueezeNetwork::CSqueezeNetwork(int id, CAudioSystem* player)
    : CAudioService(id, player), CTraceProducer(CQMString("SqueezeNetwork")) {
    m_page.Start();
    m_image.Start();
    AddStringConfig(std::make_unique<CStringConfig>(CQMString(kLoginSetting)));
    AddStringConfig(std::make_unique<CStringConfig>(CQMString(kPasswordSetting)));
    Settings().Declare(kServiceHostSetting, "");
    Settings().Declare(kPlaybackHostSetting, "");
    Settings().Declare(kRadioHostSetting, "");
}

CSqueezeNetwork::~CSqueezeNetwork() { StopService(); }

void CSqueezeNetwork::StopService() {
    m_play.StopAndWait();
    m_page.StopAndWait();
    m_image.StopAndWait();
}

int CSqueezeNetwork::PickUniform(int count) {
    if (count <= 0) return -1;
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard lock(mutex);
    return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

std::string CSqueezeNetwork::GetCookie() const {
    std::lock_guard lock(m_lock);
    return m_cookie;
}

void CSqueezeNetwork::SetCookie(const std::string& cookie) {
    std::lock_guard lock(m_lock);
    m_cookie = cookie;
}

bool CSqueezeNetwork::InTree(const COPML* node) const {
    std::lock_guard lock(m_lock);
    return node && m_pRoot && m_pRoot->Contains(node);
}

std::string CSqueezeNetwork::Host(const char* setting) {
    const std::string host = Settings().Text(setting);
    if (host.empty()) Trace("the setting \"%s\" is empty: nothing is asked of the service", setting);
    return host;
}

void CSqueezeNetwork::CommonFields(CHTTPHeader& header) const {
    header.cacheControl = "no-cache";
    header.cookie = GetCookie();
    header.cookieVersion = "$Version=\"1\"";
    if (const CSqueezeBox* player = Player()) {
        const std::array<std::uint8_t, 6> mac = player->MAC();
        char text[18];
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
        header.playerMAC = text;
    }
}

CSqueezeBox* CSqueezeNetwork::Player() const { return dynamic_cast<CSqueezeBox*>(AudioSystem()); }

void CSqueezeNetwork::Answer(CServerClient* client, std::int16_t sink, CQMMSG& record) {
    if (CServerHost::IsExistingClient(client)) CServerHost::SendToClient(client, sink, record);
}

bool CSqueezeNetwork::IsStation(const std::string& url) {
    const auto has = [&url](const char* text) { return url.find(text) != std::string::npos; };
    return has("rhapd:") || (has("rhapsody") && has("stationId=")) || (has("stationId=") && has("pandora")) ||
           (has("stationToken=") && has("pandora"));
}

void CSqueezeNetwork::LoadRoot() {
    std::lock_guard lock(m_lock);
    const CFlavour& flavour = FlavourOf(ID());
    m_pRoot = std::make_unique<COPML>(std::string(flavour.titleWord) + " Home", flavour.rootPath, "", nullptr);
    m_page.Queue(std::make_unique<CLoadOPML>(*this, m_pRoot.get()));
}

int CSqueezeNetwork::HandleBrowse(int nodeId, int childId, CServerClient* client, std::int16_t sink, int action,
                                  const CQMString& text, int) {
    std::unique_lock lock(m_lock);
    if (!QM_VERIFY(m_pRoot)) {
        LoadRoot();
        return 0;
    }
    COPML* node = m_pRoot->Find(nodeId);
    if (!QM_VERIFY(node)) return 0;
    if (childId) node = node->Find(childId);
    if (!node) return 0;
    if (action == kActionImage) {
        if (!node->HasImage()) {
            m_image.Queue(std::make_unique<CGetOPMLImage>(*this, node, client, sink));
        } else {
            CQMMSG answer(sink, kBrowseReply, 0, 1);
            node->WriteImage(answer);
            Answer(client, sink, answer);
        }
        return 1;
    }
    if (action != kActionPlay && action != kActionAdd) {
        if (!node->IsLoaded(NarrowText(text), true)) {
            auto load = std::make_unique<CLoadOPML>(*this, node);
            load->Attach(client, sink);
            m_page.Queue(std::move(load));
        } else {
            CQMMSG answer(sink, kBrowseReply, 0, 1);
            answer.PutInt(0);
            node->WriteBrowse(answer);
            Answer(client, sink, answer);
        }
        return 1;
    }
    if (action == kActionPlay) m_nQueued = -1;
    if (node->IsPlaylist()) node->IsLoaded("", false);
    lock.unlock();
    // The player's lock comes first: its own calls reach the service's under it.
    if (action == kActionPlay && AudioSystem()) AudioSystem()->PlayerCommand(2000);
    if (AudioSystem()) AudioSystem()->SetActiveService(this);
    lock.lock();
    if (!InTree(node)) return 0;
    if (action == kActionPlay) m_play.DropPending();
    m_play.Queue(std::make_unique<CExecuteOPML>(*this, node, action));
    return 1;
}

// The playlist takes the player's own random and repeat modes.
void CSqueezeNetwork::ConnectPlayer() {
    CAudioService::ConnectPlayer();
    m_play.Start();
    if (CAudioSystem* player = AudioSystem()) {
        Playlist().SetShuffle(player->MP3Source().RandomState());
        Playlist().SetRepeat(player->MP3Source().RepeatState());
    }
}

void CSqueezeNetwork::ReleasePlayer() {
    CAudioService::ReleasePlayer();
    m_play.RequestStop();
}

int CSqueezeNetwork::RandomPick() {
    std::lock_guard lock(m_lock);
    CDBPlaylist& playlist = Playlist();
    std::vector<int> open;
    for (int i = 0; i < playlist.NItems(); ++i)
        if (!playlist.Item(i)->played) open.push_back(i);
    if (open.empty()) {
        for (int i = 0; i < playlist.NItems(); ++i) {
            CDBPlaylistItem item = *playlist.Item(i);
            item.played = false;
            playlist.SetItem(i, item);
            open.push_back(i);
        }
    }
    const int pick = PickUniform(static_cast<int>(open.size()));
    return pick < 0 ? -1 : open[static_cast<std::size_t>(pick)];
}

void CSqueezeNetwork::SetItem(int index, const CDBPlaylistItem& item) {
    std::lock_guard lock(m_lock);
    if (Playlist().Item(index)) Playlist().SetItem(index, item);
}

int CSqueezeNetwork::HandlePlayTrack(int index) {
    CSqueezeBox* player = Player();
    const int state = Playlist().State();
    if ((state == CDBPlaylist::kPlaying || state == CDBPlaylist::kStarting) && AudioSystem()) AudioSystem()->PlayerCommand(2000);
    std::lock_guard lock(m_lock);
    CDBPlaylist& playlist = Playlist();
    playlist.SetActiveIndex(index);
    if (AudioSystem()) AudioSystem()->NotifySourceInfo(CurrentTrackArtist(), CurrentTrackTitle());
    std::optional<CDBPlaylistItem> item = playlist.Item(index);
    if (!item || !player) return 0;
    item->played = true;
    playlist.SetItem(index, *item);
    playlist.PlayPCT(0);
    playlist.SetState(CDBPlaylist::kStarting);
    m_nQueued = -1;
    if (IsStation(item->url)) return player->QueueStation(this, index);
    return player->PlayServiceURL(this, item->url);
}

int CSqueezeNetwork::HandleNext(CQMMSG**) {
    std::lock_guard lock(m_lock);
    CDBPlaylist& playlist = Playlist();
    const int active = playlist.ActiveIndex();
    const std::optional<CDBPlaylistItem> item = playlist.Item(active);
    if (item && IsStation(item->url)) {
        if (AudioSystem()) AudioSystem()->PlayerCommand(2000);
        if (CSqueezeBox* player = Player()) player->QueueStation(this, active);
        m_nQueued = active;
        m_queueTimer.Restart();
    } else if (playlist.IsShuffle()) {
        if (const int pick = RandomPick(); pick >= 0) HandlePlayTrack(pick);
    } else if (playlist.Item(active + 1)) {
        HandlePlayTrack(active + 1);
    }
    return 1;
}

int CSqueezeNetwork::HandlePrev() {
    const int active = Playlist().ActiveIndex();
    if (active > 0) HandlePlayTrack(active - 1);
    return 1;
}

int CSqueezeNetwork::HandleRemoveItem(int index) {
    std::lock_guard lock(m_lock);
    CDBPlaylist& playlist = Playlist();
    if (index < 0 || index >= playlist.NItems()) return 1;
    if (index == playlist.ActiveIndex()) {
        if (AudioSystem()) AudioSystem()->PlayerCommand(2000);
        playlist.SetState(CDBPlaylist::kStopRequested);
        playlist.SetActiveIndex(-1);
    }
    playlist.DeleteItem(index);
    return 1;
}

int CSqueezeNetwork::HandleRemoveAll() {
    if (AudioSystem()) {
        AudioSystem()->PlayerCommand(2000);
        AudioSystem()->SetActiveService(nullptr);
    }
    Playlist().RemoveAll();
    return 1;
}

int CSqueezeNetwork::HandlePlaylistCommand(int command, int value) {
    CDBPlaylist& playlist = Playlist();
    CAudioSystem* player = AudioSystem();
    switch (command) {
        case 5002: playlist.SetShuffle(value); return 1;
        case 5003: playlist.SetRepeat(value); return 1;
        case 5006:
            if (player) player->PlayerCommand(2000);
            playlist.SetState(CDBPlaylist::kStopped);
            return 1;
        case 5007:
            if (player) player->PlayerCommand(playlist.State() == CDBPlaylist::kPaused ? 2002 : 2001);
            m_pauseTimer.Restart();
            playlist.SetState(CDBPlaylist::kPaused);
            return 1;
        case 5008:
            if (playlist.State() == CDBPlaylist::kPaused) {
                if (player) player->PlayerCommand(2002);
            } else {
                HandlePlayTrack(playlist.ActiveIndex());
            }
            playlist.SetState(CDBPlaylist::kPlaying);
            return 1;
        default: return 0;
    }
}

int CSqueezeNetwork::HandleGetAlbumArt(const CQMString& text1, const CQMString& text2, const CQMString& text3, int, int) {
    const std::optional<CDBPlaylistItem> item = Playlist().Item(Playlist().ActiveIndex());
    if (!item) return 0;
    const bool station = IsStation(item->url);
    m_image.Queue(std::make_unique<CGetArtwork>(*this, station ? item->artworkUrl : item->url, NarrowText(text1),
                                                NarrowText(text2), NarrowText(text3), station));
    return 1;
}

void CSqueezeNetwork::QueueNext() {
    std::lock_guard lock(m_lock);
    CDBPlaylist& playlist = Playlist();
    CSqueezeBox* player = Player();
    int next = playlist.ActiveIndex();
    const std::optional<CDBPlaylistItem> active = playlist.Item(next);
    if (active && IsStation(active->url)) {
        if (player) player->QueueStation(this, next);
    } else {
        if (!playlist.NItems()) {
            playlist.SetState(CDBPlaylist::kStopped);
            return;
        }
        if (playlist.IsShuffle()) {
            next = RandomPick();
        } else if (!playlist.Item(++next)) {
            if (!playlist.IsRepeat()) {
                playlist.SetState(CDBPlaylist::kStopped);
                return;
            }
            next = 0;
        }
        std::optional<CDBPlaylistItem> item = playlist.Item(next);
        if (!item) return;
        item->played = true;
        playlist.SetItem(next, *item);
        if (player) player->PlayServiceURL(this, item->url);
    }
    m_nQueued = next;
    m_queueTimer.Restart();
}

void CSqueezeNetwork::TrackStarted() {
    CDBPlaylist& playlist = Playlist();
    if (m_nQueued >= 0) {
        playlist.SetActiveIndex(m_nQueued);
        if (AudioSystem()) AudioSystem()->NotifySourceInfo(CurrentTrackArtist(), CurrentTrackTitle());
        m_nQueued = -1;
        if (CSqueezeBox* player = Player()) player->ShowServiceNowPlaying();
    }
    playlist.SetState(CDBPlaylist::kPlaying);
}

int CSqueezeNetwork::OnPlayerStatus(int kind, const std::uint8_t* body, int length) {
    if (kind != kStatKind) return kind - kStatKind;
    if (!body || length < kStatElapsed + 4) return 0;
    std::lock_guard lock(m_lock);
    const int elapsed = static_cast<int>((std::uint32_t{body[kStatElapsed]} << 24) | (std::uint32_t{body[kStatElapsed + 1]} << 16) |
                                         (std::uint32_t{body[kStatElapsed + 2]} << 8) | body[kStatElapsed + 3]);
    Trace("TIME %d SEC", elapsed);
    CDBPlaylist& playlist = Playlist();
    switch (body[kStatEvent]) {
        case 'd':
            if (playlist.State() == CDBPlaylist::kPlaying && m_nQueued < 0) QueueNext();
            else if (playlist.State() != CDBPlaylist::kPlaying) playlist.SetState(CDBPlaylist::kStopped);
            break;
        case 's': TrackStarted(); break;
        case 't':
            if (m_pauseTimer.Elapsed() > kPauseCheckMs) {
                playlist.SetState(elapsed == m_nElapsed ? CDBPlaylist::kPaused : CDBPlaylist::kPlaying);
                m_pauseTimer.Restart();
            }
            break;
        default: break;
    }
    m_nElapsed = elapsed;
    return 0;
}

void CSqueezeNetwork::OnIdle() {
    if (!m_bStarted) {
        LoadRoot();
        ReleasePlayer();
        m_bStarted = true;
    }
    {
        std::lock_guard lock(m_lock);
        CDBPlaylist& playlist = Playlist();
        const std::optional<CDBPlaylistItem> item = playlist.Item(playlist.ActiveIndex());
        if (AudioSystem() && AudioSystem()->ActiveService() == this && playlist.State() == CDBPlaylist::kPlaying && item) {
            if (m_nQueued < 0) {
                if (item->timeMs > 0 && item->timeMs / 1000 - m_nElapsed < kQueueAheadSeconds) QueueNext();
            } else if (m_queueTimer.Elapsed() > kQueueStartMs) {
                Trace("WARNING: Timeout waiting for queue track to start");
                const int queued = m_nQueued;
                HandlePlayTrack(queued);
                m_nQueued = queued;
                m_queueTimer.Restart();
            }
            if (item->timeMs > 0) playlist.PlayPCT(std::min(100, static_cast<int>(m_nElapsed * 100000LL / item->timeMs)));
        }
    }
    m_play.Finish();
    m_page.Finish();
    m_image.Finish();
}
