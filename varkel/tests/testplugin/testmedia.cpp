#include "testmedia.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/qmfile.h"
#include "platform/clock.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

int CTestShare::ScanShare() {
    CCallLog::Record("TestShare(%d) scan begins", ID());
    // The pause ends early when the core shuts down, as a real scan stops between its steps.
    const std::uint32_t started = platform::TickCount();
    while (platform::TickCount() - started < kScanMs && !ScanStopRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ScanStopRequested()) return 0;
    QMT_TRACK track;
    track.nType = CTestAudioFile::kType;
    track.nLength = 3;
    track.nTrackNum = 1;
    track.nShareID = ID();
    track.path = CQMString("\\\\test\\share\\one.mp3");
    track.name = CQMString("One");
    CAudioServer* server = CAudioServer::Instance();
    server->CurrentScanFolder(CQMString("Test Album"), 0, 0);
    const int artist = Database().AddArtist(CQMString("Test Artist"));
    Database().AddTrack(Database().AddAlbum(artist, CQMString("Test Album"), CQMString("A1")), track);
    server->Database().AddTrackCopy(CQMString("Test Artist"), CQMString("Test Album"), CQMString("A1"), track);
    if (m_nScans == 0) {
        auto* playlist = new CTestPlaylist;
        playlist->Name(CQMString("Favourites"));
        playlist->AddItem(new CTestPlaylistItem(-1, -1, -1, track.path));
        server->AddPlaylist(playlist);
    }
    WriteScan();
    ++m_nScans;
    CCallLog::Record("TestShare(%d) scan ends", ID());
    return 1;
}

int CTestPlaylist::ResolveItems(CAudioServer* server) {
    const CAudioDatabase& library = server->Database();
    for (int i = 0; i < NItems(); ++i) {
        auto* item = dynamic_cast<CTestPlaylistItem*>(Item(i));
        for (int t = 0; item && t < library.NTracks(); ++t) {
            QMT_TRACK track;
            if (!library.Track(t, &track) || !(track.path == item->Path())) continue;
            for (int a = 0; a < library.NAlbums(); ++a) {
                const CAudioDatabase::CAlbum album = library.X_Album(a);
                if (std::find(album.tracks.begin(), album.tracks.end(), t) != album.tracks.end())
                    item->SetIndices(album.nArtist, a, t);
            }
        }
    }
    CCallLog::Record("TestPlaylist(%s) resolved", NarrowText(Name()).c_str());
    return 1;
}

int CTestShare::WriteShareData(CQMFile* file) { return file->WriteInt(m_nScans); }

int CTestShare::ReadShareData(CQMFile* file) {
    std::int32_t scans = 0;
    if (!file->ReadInt(scans)) return 0;
    m_nScans = scans;
    CCallLog::Record("TestShare read, %d scans", m_nScans);
    return 1;
}

CTestAudioFile::CTestAudioFile(const QMT_TRACK& track) : CAudioFile(kType, track), m_nStarted(platform::TickCount()) {}

int CTestAudioFile::Done() {
    return platform::TickCount() - m_nStarted >= static_cast<std::uint32_t>(TotalSeconds()) * 1000 ? 1 : 0;
}

int CTestAudioFile::ReadBytes(void* bytes, int count) {
    const int total = TotalSeconds() * 1024 * 10;
    const int n = std::min(count, total - m_nSent);
    auto* out = static_cast<std::uint8_t*>(bytes);
    for (int i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(m_nSent + i);
    m_nSent += n > 0 ? n : 0;
    return n > 0 ? n : 0;
}

int CTestMediaSystem::PlayerCommand(int command) {
    CCallLog::Record("PlayerCommand(%d, %d)", ID(), command);
    return 1;
}

int CTestMediaSystem::ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* bytes, int count, int type,
                                      int param) {
    CCallLog::Record("ProcessMP3Frame(%d, %d)", ID(), count);
    auto* packet = new CMP3Packet(info, count, bytes);
    packet->SetStream(type, param);
    m_buffer.AddNewPacket(packet);
    return 1;
}

CTestLibrarySystem::CTestLibrarySystem(CSystemComponentDef* def)
    : CTestMediaSystem(def), m_artists(std::make_shared<CDBQuery>(1, 0, 0, 0, 1)),
      m_playlists(std::make_shared<CDBQuery>(6, 0, 0, 0, 1)) {
    int row = 0;
    for (const char* artist : {"Abba", "Beatles", "Coldplay"}) m_artists->AddData(std::make_unique<CDBQueryData>(row++, 0, 0, artist));
    row = 0;
    for (const char* playlist : {"All Songs", "New Songs", "Dinner"})
        m_playlists->AddData(std::make_unique<CDBQueryData>(row++, 0, 0, playlist));
    m_queue.AddItem("Beatles", "Abbey Road", "Come Together", 259000);
    m_queue.AddItem("Beatles", "Abbey Road", "Something", 182000);
    m_queue.SetActiveIndex(0);
    m_queue.SetState(CDBPlaylist::kPlaying);
}

std::shared_ptr<CDBQuery> CTestLibrarySystem::FindQuery(int type, int p1, int p2) {
    for (const auto& list : {m_artists, m_playlists})
        if (list->IsType(type, p1, p2)) return list;
    return nullptr;
}

void CTestLibrarySystem::ClientGone(CServerClient* client) {
    m_artists->RemoveClient(client);
    m_playlists->RemoveClient(client);
}

int CTestLibrarySystem::HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t s1,
                                          std::int16_t s2) {
    CCallLog::Record("HandleSortRequest(%d, %d, %d, %d)", ID(), type, p1, p2);
    std::shared_ptr<CDBQuery> list = FindQuery(type, p1, p2);
    if (list && client) {
        list->AttachClient(client, s1, s2, n);
        list->SendResults({client, s1, s2, n}, nullptr);
    }
    return 1;
}

int CTestLibrarySystem::HandleAddSortItem(int type, int p1, int p2, int item, int replace) {
    CCallLog::Record("HandleAddSortItem(%d, %d, %d, %d, %d, %d)", ID(), type, p1, p2, item, replace);
    return 1;
}

int CTestLibrarySystem::HandlePlayTrack(int index) {
    CCallLog::Record("HandlePlayTrack(%d, %d)", ID(), index);
    m_queue.SetActiveIndex(index);
    return 1;
}

int CTestLibrarySystem::HandleRemoveItem(int index) {
    CCallLog::Record("HandleRemoveItem(%d, %d)", ID(), index);
    m_queue.DeleteItem(index);
    return 1;
}

int CTestLibrarySystem::HandleRemoveAll() {
    CCallLog::Record("HandleRemoveAll(%d)", ID());
    m_queue.RemoveAll();
    return 1;
}

int CTestLibrarySystem::HandleNext() {
    CCallLog::Record("HandleNext(%d)", ID());
    return 1;
}

int CTestLibrarySystem::HandlePrev() {
    CCallLog::Record("HandlePrev(%d)", ID());
    return 1;
}

int CTestLibrarySystem::HandlePlaylistCommand(int command, int) {
    CCallLog::Record("HandlePlaylistCommand(%d, %d)", ID(), command);
    return 1;
}

int CTestLibrarySystem::HandleCreatePlaylist(const char* name, int* position) {
    CCallLog::Record("HandleCreatePlaylist(%d, %s)", ID(), name);
    if (position) *position = m_playlists->NData();
    return 1;
}

int CTestLibrarySystem::HandleDeletePlaylist(int index) {
    CCallLog::Record("HandleDeletePlaylist(%d, %d)", ID(), index);
    return 1;
}

int CTestLibrarySystem::HandleRenamePlaylist(int index, const char* name, int* position) {
    CCallLog::Record("HandleRenamePlaylist(%d, %d, %s)", ID(), index, name);
    if (position) *position = index;
    return 1;
}

int CTestLibrarySystem::HandleAddSortItemToPlaylist(int playlist, int type, int p1, int p2, int item) {
    CCallLog::Record("HandleAddSortItemToPlaylist(%d, %d, %d, %d, %d, %d)", ID(), playlist, type, p1, p2, item);
    return 1;
}

int CTestLibrarySystem::HandlePlaylistItemOperation(int playlist, int item, int operation) {
    CCallLog::Record("HandlePlaylistItemOperation(%d, %d, %d, %d)", ID(), playlist, item, operation);
    return 1;
}
