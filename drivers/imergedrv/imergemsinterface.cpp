// The XiVA3 link's own work: its saved mode and drop list, the subscriptions, the routing of the
// server's messages to the zone players, playlist edits, the zones' AV modes and its cover-art
// folder.
#include "drivers/imergedrv/imergemsinterface.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/imergedrv/imergemsart.h"
#include "drivers/imergedrv/imergemsdbproc.h"
#include "drivers/imergedrv/imergemsplaylist.h"
#include "drivers/imergedrv/imergemsinput.h"
#include "drivers/imergedrv/imergetext.h"
#include "platform/utf8.h"
#include "varkel/audio/discgenre.h"
#include "varkel/links/bridge.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/texthelpers.h"
#include "varkel/system/system.h"

namespace {
constexpr const char* kSource = "imergeXiVA3i";
// The zones' own infra-red codes (1 to 7; zone 8 has none), and the second set.
constexpr const char* kZoneIrCodes[] = {"609F", "619E", "629D", "639C", "649B", "659A", "6699"};
constexpr const char* kSecondIrCodes[] = {"708F", "718E", "728D", "738C", "748B", "758A", "7689"};
constexpr int kIrZones = 7;
}  // namespace

CImergeMSInterface* CImergeMSInterface::FindServerLink() {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (int i = 0; i < system->NBridges(); ++i)
        if (CBridge* bridge = system->Bridge(i))
            if (auto* link = dynamic_cast<CImergeMSInterface*>(bridge->DeviceInterface()); link && link->Mode() == kModeServer)
                return link;
    return nullptr;
}

CImergeMSInterface* CImergeMSInterface::LinkOf(const CBridgeClient& client) {
    CBridge* bridge = client.Bridge();
    return bridge ? dynamic_cast<CImergeMSInterface*>(bridge->DeviceInterface()) : nullptr;
}

std::string CImergeMSInterface::ZoneIrRequest(int zone, bool second, const char* key) {
    if (zone < 1 || zone > kIrZones) return {};
    return std::string("$IR$<NEC>") + (second ? kSecondIrCodes : kZoneIrCodes)[zone - 1] + key;
}

CImergeMSInterface::CImergeMSInterface(CDeviceInterfaceDef* def) : CImergeInterface(def, 4095, 60000, kCacheLimit) {
    Settings().Declare("ArtPort", std::to_string(kArtPort), CSettingTable::Kind::Port);
}

CImergeMSInterface::~CImergeMSInterface() = default;

int CImergeMSInterface::ReadClientData(CQMFile* file, int version) {
    if (!CImergeInterface::ReadClientData(file, version)) return 0;
    if (version >= kVersionMode) {
        std::int32_t mode = 0;
        if (!file->ReadInt(mode)) return 0;
        m_nMode = mode == kModeServer ? kModeServer : kModeClient;
    }
    NameTrace();
    return 1;
}

int CImergeMSInterface::WriteClientData(CQMFile* file, int version) {
    return CImergeInterface::WriteClientData(file, version) && file->WriteInt(m_nMode) ? 1 : 0;
}

void CImergeMSInterface::NameTrace() {
    const CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return;
    const std::string& host = bridge->Address();
    const std::size_t dot = host.rfind('.');
    char name[48];
    std::snprintf(name, sizeof name, "KEVA XiVA3 Bridge(.%d)", std::atoi(host.c_str() + (dot == std::string::npos ? 0 : dot + 1)));
    SetProducerName(CQMString(name));
}

void CImergeMSInterface::OnInterfaceInit() {
    NameTrace();
    FindAVInput();
}

void CImergeMSInterface::Connected(int connected) {
    if (connected) FlushCommands();
    CImergeInterface::Connected(connected);
}

int CImergeMSInterface::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(m_nMode == kModeServer ? 1 : 0);
    msg->PutInt(2);
    msg->PutString(CQMString("Client"));
    msg->PutInt(kModeClient);
    msg->PutString(CQMString("Server"));
    msg->PutInt(kModeServer);
    return 1;
}

void CImergeMSInterface::SetConfigDropList(int value) {
    if (value == m_nMode) return;
    m_nMode = value;
    // Every player of the house, whichever link it is on, hears of it as the players' Parts ask.
    if (CSystem* system = CSystem::Instance())
        for (CSystemComponent* component : system->Components())
            if (auto* player = dynamic_cast<CImergeMSPlayer*>(component)) player->OnLinkModeChanged(value);
}

CImergeInterface::QueryPtr CImergeMSInterface::NewQuery(int type, int p1, int p2) {
    return std::make_shared<CImergeMSDBProc>(type, p1, p2, nullptr);
}

int CImergeMSInterface::SendCommand(int, CImergeCommand*) {
    AssertWrap(kSource, 850);
    return 0;
}

int CImergeMSInterface::ReadResponse(int, CImergeCommand*, CImergeCommand*) {
    AssertWrap(kSource, 863);
    return 0;
}

int CImergeMSInterface::RunDirect(const std::function<int(int)>&) { return 0; }

void CImergeMSInterface::ConfigureImergeUpdates() {
    Trace("ConfigureImergeUpdates...");
    for (const char* body : {"$STATUS$<UPDATE><POWER><MODE>ON", "$VERSION$<SUPPORT>", "$WHO$<DESTINATION>"})
        QueueCommand(std::make_unique<CImergeCommand>(0, body));
    if (m_nMode == kModeServer) {
        QueueCommand(std::make_unique<CImergeCommand>(0, "$STATUS$<UPDATE><TRACKDB>ON"));
        for (const auto& [sender, body] :
             {std::pair{"video", "$DATASET$<CREATE><QUERY>TYPE VIDEO<COLKEYS>NAME<PAGESIZE>1<WATCH>ON"},
              std::pair{"audio", "$DATASET$<CREATE><QUERY>TYPE AUDIOTRACK<COLKEYS>NAME|GUID<PAGESIZE>1<WATCH>ON"}}) {
            auto request = std::make_unique<CImergeCommand>(sender, 0, body);
            request->SetExpectedReply(kReplyUpdate, kTagDataset);
            QueueCommand(std::move(request));
        }
        QueueCommand(std::make_unique<CImergeCommand>(0, "$STATUS$<UPDATE><CACHE><CLOSE>OFF"));
        QueueCommand(std::make_unique<CImergeCommand>(0, "$STATUS$<UPDATE><PLAYLISTDB>ON"));
    }
    bool handled[kZones + 1] = {};
    for (int i = 0; i < NClients(); ++i) {
        CBridgeClient* client = Client(i);
        auto* player = dynamic_cast<CImergeMSPlayer*>(client);
        if (!player) continue;
        const int zone = client->DeviceNetID();
        if (zone >= 1 && zone <= kZones && !handled[zone]) {
            handled[zone] = true;
            ZoneUpdatesOn(zone);
        }
        if (player->PlayerKind() == CImergeMSPlayer::Kind::kAudio) player->OnImergeConnect();
    }
}

void CImergeMSInterface::ZoneUpdatesOn(int zone) {
    Trace("Imerge Updates ON,  zone %d ...", zone);
    auto dataSet = std::make_unique<CImergeCommand>(
        "audio", zone,
        "$DATASET$<CREATE><QUERY>TYPE PLAYQUEUE<COLKEYS>SELECTEDTYPE|NAME|GUID|TRACKS<PAGESIZE>10<WATCH>ON<PLAYCURSOR>ON");
    dataSet->SetExpectedReply(kReplyUpdate, kTagDataset);
    QueueCommand(std::move(dataSet));
    auto watch = std::make_unique<CImergeCommand>(
        "audio", zone, "$WATCH$<PROPERTY>Mode|PositionSecs|RemainingSecs|DurationSecs|Random|Repeat<EVERY>2");
    watch->SetExpectedReply(kReplyUpdate, kTagWatch);
    QueueCommand(std::move(watch));
}

void CImergeMSInterface::ZoneUpdatesOff(int zone) {
    Trace("Imerge Updates OFF,  zone %d ...", zone);
    CImergeCommand request("audio", zone, "$DATASET$<DESTROY>");
    ExchangeOnLink(request);
}

int CImergeMSInterface::ExchangeOnLink(CImergeCommand& request) {
    return RunDirect([&](int socket) { return SendCommand(socket, &request) && ReadResponse(socket, &request, nullptr) ? 1 : 0; });
}

void CImergeMSInterface::KeepAlive() {
    if (m_receive.Elapsed() < kKeepAliveMs) return;
    QueueCommand(std::make_unique<CImergeCommand>(0, "$PING$"));
    m_receive.Restart();
}

CImergeMSPlayer* CImergeMSInterface::PlayerForZone(CImergeMSPlayer::Kind kind, int zone) {
    for (int i = 0; i < NClients(); ++i) {
        CBridgeClient* client = Client(i);
        auto* player = dynamic_cast<CImergeMSPlayer*>(client);
        if (player && player->PlayerKind() == kind && client->DeviceNetID() == zone) return player;
    }
    return nullptr;
}

void CImergeMSInterface::ToPlayers(CImergeMSPlayer::Kind kind, int zone, int replyKind, char letter, const char* text,
                                   int length) {
    for (int i = 0; i < NClients(); ++i)
        if (auto* player = dynamic_cast<CImergeMSPlayer*>(Client(i)); player && player->PlayerKind() == kind)
            player->OnImergeMessage(zone, replyKind, letter, text, length);
}

void CImergeMSInterface::Dispatch(const char* message, int length) {
    // The text keeps its tilde; its CR becomes the end.
    std::string line(message, static_cast<std::size_t>(length));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const char* text = line.c_str();
    const int n = static_cast<int>(line.size());
    Trace("recv XiVA MSG: %s", text);
    const ImergeHeader header = ReadHeader(text);
    if (std::strcmp(header.destination, "video") == 0) {
        ToPlayers(CImergeMSPlayer::Kind::kMovie, header.zone ? header.zone : 20, header.kind, header.letter, text, n);
    } else if (std::strcmp(header.destination, "audio") == 0) {
        ToPlayers(CImergeMSPlayer::Kind::kAudio, header.zone, header.kind, header.letter, text, n);
    } else if (header.kind != kReplyReceived) {
        for (auto kind : {CImergeMSPlayer::Kind::kAudio, CImergeMSPlayer::Kind::kMovie})
            ToPlayers(kind, header.zone, header.kind, header.letter, text + header.pos, n - header.pos);
    }
}

bool CImergeMSInterface::CreatePlaylist(const std::string& name, int& position) {
    position = 0;
    return RunDirect([&](int socket) {
        CImergeCommand request("MSdb", 0, "$CREATE$<PLAYLIST><NAME>" + SafePlaylistName(name) + "<OVERWRITE>");
        if (!SendCommand(socket, &request)) return 0;
        CImergeCommand reply;
        if (!ReadResponse(socket, &request, &reply)) return 1;
        char id[15] = "";
        int pos = 0;
        FindValue(reply.Text(), pos, "<PLAYLIST>", id, sizeof id);
        const int mediaId = std::atoi(id);
        DropQuery(6, 0, 0);
        DropQueries(7);
        auto playlists = std::make_shared<CImergeMSDBProc>(6, 0, 0, nullptr);
        if (playlists->DoProc(this, socket)) {
            for (int i = 0; i < playlists->NData(); ++i)
                if (playlists->Data(i)->m_nMediaID == mediaId) {
                    position = i;
                    break;
                }
            CacheQuery(playlists);
        }
        return 1;
    }) != 0;
}

int CImergeMSInterface::DeletePlaylist(int index) {
    if (const QueryPtr playlists = FindQuery(6, 0, 0))
        if (const auto entry = playlists->Data(index))
            QueueCommand(std::make_unique<CImergeCommand>(0, "$DELETE$<PLAYLIST>" + entry->StringData()));
    DropQuery(6, 0, 0);
    DropQueries(7);
    return 1;
}

int CImergeMSInterface::RenamePlaylist(int index, const std::string& name) {
    const std::string safe = SafePlaylistName(name);
    if (const QueryPtr playlists = FindQuery(6, 0, 0))
        if (const auto entry = playlists->Data(index)) {
            QueueCommand(std::make_unique<CImergeCommand>(0, "$RENAME$<PLAYLIST>" + entry->StringData() + "<NAME>" + safe +
                                                                 "<OVERWRITE>"));
            playlists->SetDataText(index, safe);
        }
    return 1;
}

void CImergeMSInterface::AddSortItemToPlaylist(int playlist, int type, int key1, int key2, int index) {
    DropQuery(7, playlist, 0);
    QueueProc(std::make_unique<CImergeMSPlaylistAddItem>(playlist, type, key1, key2, index));
}

void CImergeMSInterface::PlaylistItemOperation(int playlist, int position, int operation) {
    QueueProc(std::make_unique<CImergeMSPlaylistItemOperation>(playlist, position, operation));
}

void CImergeMSInterface::SetAVMode(int zone, int mode) {
    if (zone < 0 || zone > kZones) return;
    std::lock_guard<std::mutex> lock(m_avLock);
    auto& stored = m_avModes[static_cast<std::size_t>(zone)];
    if (mode == stored) return;
    Trace(mode == 1 ? "> AVMode AUDIO" : mode == 2 ? "> AVMode VIDEO" : "> AVMode NONE");
    if (CImergeMSPlayer* audio = PlayerForZone(CImergeMSPlayer::Kind::kAudio, zone)) audio->SetModeOn(mode == 1);
    if (CImergeMSPlayer* movie = PlayerForZone(CImergeMSPlayer::Kind::kMovie, zone)) movie->SetModeOn(mode == 2);
    if (zone == 1)
        if (CImergeMSInput* input = FindAVInput()) input->ShowMode(mode);
    stored = mode;
}

CImergeMSInput* CImergeMSInterface::FindAVInput() {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    const int bridgeId = CommThread() ? CommThread()->BridgeID() : BridgeID();
    for (int i = 0; i < system->NGenInputs(); ++i) {
        auto* input = dynamic_cast<CImergeMSInput*>(system->InputController(i));
        if (input && input->ComponentType() == CImergeMSInput::kType && input->BoundBridgeID() == bridgeId) return input;
    }
    return nullptr;
}

void CImergeMSInterface::UnInstall() {
    char folder[64];
    std::snprintf(folder, sizeof folder, "C:\\CDART\\%s", ArtistName(0, CDBQueryData(0, 0, 0, "")).c_str());
    const std::u16string path = platform::FromUtf8(folder);
    QMCleanFolder(path);
    DeleteFolder(path);
    if (CImergeMSInput* input = FindAVInput()) {
        input->UnInstall();
        if (CSystem* system = CSystem::Instance()) system->DeleteComponent(input);
    }
}

std::shared_ptr<CImergeMSInterface::FilmLibrary> CImergeMSInterface::GenreList() const {
    std::lock_guard<std::mutex> lock(m_genreLock);
    return m_genres;
}

void CImergeMSInterface::SetGenreList(std::shared_ptr<FilmLibrary> list, int value) {
    // The list replaced goes outside the lock, once its last reader lets it go.
    std::shared_ptr<FilmLibrary> previous;
    {
        std::lock_guard<std::mutex> lock(m_genreLock);
        previous = std::exchange(m_genres, std::move(list));
        m_nGenreValue = value;
    }
}

std::string CImergeMSInterface::ArtistName(int, const CDBQueryData&) {
    char name[32];
    std::snprintf(name, sizeof name, "LYF_100_%d", CommThread() ? CommThread()->BridgeID() : 0);
    return name;
}

std::string CImergeMSInterface::AlbumName(int, const CDBQueryData&) { return "MEDIA"; }

std::string CImergeMSInterface::FileName(int, const CDBQueryData& entry) { return "ID_" + std::to_string(entry.m_nMediaID); }

int CImergeMSInterface::GetAlbumArt(const std::string& path, int, const CDBQueryData& entry,
                                    std::unique_ptr<CCoverClient> requester) {
    GetMediaArt(path, entry.m_nMediaID, std::move(requester));
    return 1;
}

void CImergeMSInterface::GetMediaArt(const std::string& path, int mediaId, std::unique_ptr<CCoverClient> requester) {
    auto proc = std::make_unique<CImergeMSGetMediaArt>(path, mediaId);
    if (requester) proc->AddRequest(std::move(requester));
    QueueProc(std::move(proc));
}
