// The third-generation zone as a disc player: the panels' genre, film-list and status requests
// answered from the shared film library, transport and infra-red keys to the zone, the zone's
// play queue and play state followed, and the play and cover procedures.
#include "drivers/imergedrv/imergemsdvd.h"

#include <cstring>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/imergedrv/imergemsvideo.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/audio/discgenre.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmthread.h"

namespace {

constexpr const char* kSource = "imergeMSdvd";
constexpr const char* kVideo = "video";
constexpr int kFamily = 18;
constexpr int kFirstCommand = 1844;
constexpr int kLastCommand = 1950;
constexpr int kScanCommand = 1844;
constexpr int kPlayCommand = 1849;

struct CKeyCode {
    int command;
    const char* key;
};

// Codes sent through ZoneIrRequest; two commands may share one, as 1868 and 1899 do. Play, scan,
// navigation and the pair 1923 and 1924 are dealt with in ExecuteCommand before this table is
// asked.
constexpr CKeyCode kKeys[] = {
    {1845, "E817"}, {1863, "F609"}, {1864, "D926"}, {1865, "DC23"}, {1866, "DA25"}, {1867, "DB24"}, {1868, "F708"},
    {1874, "D629"}, {1875, "CD32"}, {1876, "CE31"}, {1877, "CF30"}, {1878, "D02F"}, {1879, "D12E"}, {1880, "D22D"},
    {1881, "D32C"}, {1882, "D42B"}, {1883, "D52A"}, {1899, "F708"}, {1914, "E41B"}, {1925, "F50A"}, {1926, "D728"},
    {1927, "F20D"}, {1928, "F10E"}, {1929, "E31C"}, {1930, "F40B"}, {1931, "ED12"}, {1932, "EE11"}, {1933, "EF10"}};
constexpr CKeyCode kNavigation[] = {{1853, "Stop"},    {1854, "Next"},    {1855, "Previous"}, {1856, "FwdFast"},
                                       {1857, "RevFast"}, {1858, "Pause"},   {1869, "Return"}};

const CKeyCode* KeyOf(int command) {
    for (const CKeyCode& key : kKeys)
        if (key.command == command) return &key;
    return nullptr;
}

}  // namespace

CImergeMSDVD::CImergeMSDVD(CSystemComponentDef* def) : CDVDPlayer(def, 1), CTraceProducer(TypeName()) { SetDeviceNetID(1); }

CImergeMSDVD::~CImergeMSDVD() { StopScan(); }

// Ends the scan from outside: the abort flag is raised first, so a scan woken from its wait by the
// event finds it set. The lock is given up before the thread is waited for, so a scan that still
// needs it can finish.
void CImergeMSDVD::StopScan() {
    m_bScanAbort = 1;
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        if (m_pWaiting) m_pWaiting->done.Set();
    }
    // The scan works on this player: it must have ended before anything of it goes.
    if (m_pScan) {
        QMWaitThread(m_pScan, kQMWaitForever);
        QMCloseThread(m_pScan);
        m_pScan = nullptr;
    }
}

int CImergeMSDVD::ReadData(CQMFile* file, int version) {
    if (!CSystemComponent::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    NameTrace();
    return 1;
}

int CImergeMSDVD::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CImergeMSDVD::NameTrace() { SetProducerName(CQMString(FormatRequest("KEVA LYF DVD(%d)", DeviceNetID()).c_str())); }

void CImergeMSDVD::Install() {
    CDVDPlayer::Install();
    // The first scan is not started here: the timer delays it, and OnComponentIdle starts it once
    // kRescanAfterMs has gone by.
    m_bRescan = 1;
    m_scanTimer.Restart();
}

void CImergeMSDVD::OnComponentInit() {
    // A number outside 0 to kZones falls back to zone 1. This comes first because the trace name
    // and the set of registered commands depend on it.
    if (DeviceNetID() < 0 || DeviceNetID() > kZones) SetDeviceNetID(1);
    NameTrace();
    RegisterEventServer();
    FindServer();
}

void CImergeMSDVD::OnPostSystemInit() {
    // The film library lives in the server link, so the link has to be found before the stored
    // library is read, which zone 1 alone does.
    FindServer();
    if (Zone() == 1) CDVDPlayer::ReadDiscInfo();
}

CImergeMSInterface* CImergeMSDVD::OwnLink() const { return CImergeMSInterface::LinkOf(*this); }

void CImergeMSDVD::FindServer() {
    // Without a server link now, the one found before stays.
    if (CImergeMSInterface* found = CImergeMSInterface::FindServerLink()) {
        Trace("> Found LYF Server");
        m_pServer = found;
    }
}

void CImergeMSDVD::SetVideoMode(int on) {
    if ((on ? 1 : 0) == m_bVideoMode) return;
    Trace(on ? "> Video Mode On" : "> Video Mode Off");
    m_bVideoMode = on ? 1 : 0;
}

void CImergeMSDVD::SetAVMode(int mode) {
    if (CImergeMSInterface* link = OwnLink()) link->SetAVMode(Zone(), mode);
}

std::string CImergeMSDVD::CurrentDiscGUID() const {
    // A copy leaves the lock, not a reference, since the play procedure and the zone's reports
    // both replace this text.
    std::lock_guard<std::mutex> lock(m_guidLock);
    return m_currentGuid;
}

void CImergeMSDVD::SetCurrentDiscGUID(const std::string& guid) {
    std::lock_guard<std::mutex> lock(m_guidLock);
    m_currentGuid = guid;
}

std::shared_ptr<CImergeMSInterface::FilmLibrary> CImergeMSDVD::Library() const {
    CImergeMSInterface* server = m_pServer;
    return server ? server->GenreList() : nullptr;
}

// Keeps the library handed to the panels alive in m_held, so film pointers taken from it stay good
// after the server link gets a new one. The next call replaces what is held, so such a pointer
// must not be kept beyond it.
std::shared_ptr<CImergeMSInterface::FilmLibrary> CImergeMSDVD::HeldLibrary() {
    std::shared_ptr<CImergeMSInterface::FilmLibrary> library = Library();
    std::lock_guard<std::mutex> lock(m_heldLock);
    m_held = library;
    return library;
}

CDiscGenre* CImergeMSDVD::GenreAt(const CImergeMSInterface::FilmLibrary* library, int index) const {
    if (!library || index < 0 || index >= static_cast<int>(library->size())) return nullptr;
    return (*library)[static_cast<std::size_t>(index)].get();
}

// The film returned belongs to library, so the caller must hold that library while using it. A
// film listed under several genres is found in the first of them.
CDisc* CImergeMSDVD::DiscByGUID(const CImergeMSInterface::FilmLibrary* library, const std::string& guid) {
    if (!library) return nullptr;
    for (const auto& genre : *library)
        for (int i = 0; i < genre->NDiscs(); ++i)
            if (CDisc* disc = genre->Disc(i); SameText(NarrowText(disc->DiscUID).c_str(), guid.c_str())) return disc;
    return nullptr;
}

int CImergeMSDVD::DiscIndexInGenre(const CDiscGenre& genre, const std::string& guid) {
    for (int i = 0; i < genre.NDiscs(); ++i)
        if (SameText(NarrowText(genre.Disc(i)->DiscUID).c_str(), guid.c_str())) return i;
    return -1;
}

void CImergeMSDVD::RegisterAspectEvent(const CDisc& disc) {
    // Aspects 1 to 5 map onto five events in a row, 3 giving kEventFirstAspect + 2; any other
    // aspect registers nothing.
    if (disc.m_nAspect >= 1 && disc.m_nAspect <= 5) CEventServer::RegisterEvent(ID(), kEventFirstAspect + disc.m_nAspect - 1, 0);
}

int CImergeMSDVD::CommandValid(int command) {
    if (command == kScanCommand) return Zone() == 1 ? 1 : 0;
    if (command == 1845 || command == kPlayCommand || (command >= 1852 && command <= 1858) ||
        (command >= 1863 && command <= 1869) || (command >= 1874 && command <= 1883) || command == 1899 || command == 1914 ||
        (command >= 1923 && command <= 1933))
        return 1;
    return 0;
}

void CImergeMSDVD::RegisterEventServer() {
    // The scan command is removed outside zone 1, as the component may have been registered as
    // zone 1 before; other commands that are not valid are left as they are.
    for (int command = kFirstCommand; command <= kLastCommand; ++command) {
        if (command == kScanCommand && Zone() != 1)
            CEventServer::DeleteCommand(ID(), command);
        else if (CommandValid(command))
            CEventServer::CheckCommand(ID(), command, kFamily, 1);
    }
    if (Zone() == 1)
        CEventServer::CheckEvent(ID(), kEventLibraryChanged, kFamily, 0);
    else
        CEventServer::DeleteEvent(ID(), kEventLibraryChanged);
    for (int event = kEventFirstAspect; event <= kEventPlayFilm; ++event) CEventServer::CheckEvent(ID(), event, kFamily, 0);
}

// A 1 means the request was queued, not that the zone has answered it. A null sender picks the
// command form without one.
int CImergeMSDVD::QueueOnOwnLink(int zone, const char* sender, const std::string& body) {
    CImergeMSInterface* link = OwnLink();
    if (!link) return 0;
    link->QueueCommand(sender ? std::make_unique<CImergeCommand>(sender, zone, body) : std::make_unique<CImergeCommand>(zone, body));
    return 1;
}

int CImergeMSDVD::ExecuteCommand(int command, int argument) {
    if (TraceOn()) Trace("> ExecuteCommand: %s", CDVDPlayer::CommandText(command).c_str());
    CImergeMSInterface* link = OwnLink();
    if (!link) return 0;
    const int zone = Zone();
    if (command == kScanCommand) {
        m_bRescan = 1;
        // Past the wait, so the next idle pass starts it.
        m_scanTimer.SetElapsed(static_cast<std::int32_t>(kRescanAfterMs) + 1);
        return 1;
    }
    if (command == kPlayCommand) {
        CEventServer::RegisterEvent(ID(), kEventPlayFilm, 0);
        // The argument holds the genre in its high 16 bits and the film in its low 16: 131077 is 2
        // * 65536 + 5, so genre 2, film 5. The masks keep a negative argument from giving negative
        // indexes.
        CDisc* disc = DiscInGenre(argument >> 16 & 0xFFFF, argument & 0xFFFF);
        if (!disc) return 0;
        if (TraceOn()) Trace("\n>> Play DVD %d %s", disc->m_nNumber, NarrowText(disc->Name()).c_str());
        link->QueueProc(std::make_unique<CImergePlayDiscProc>(NarrowText(disc->DiscUID), ID(), zone));
        link->SetAVMode(zone, 2);
        RegisterAspectEvent(*disc);
        return 1;
    }
    if (command == 1852) {
        QueueOnOwnLink(zone, kVideo, "$NAVIGATE$<COMMAND>Play");
        link->SetAVMode(zone, 2);
        // Set at once instead of waiting for the zone; its PLAY report then finds the status
        // unchanged and does nothing.
        SetStatus(kPlayModePlay);
        return 1;
    }
    for (const CKeyCode& navigation : kNavigation)
        if (navigation.command == command) {
            QueueOnOwnLink(zone, kVideo, std::string("$NAVIGATE$<COMMAND>") + navigation.key);
            return 1;
        }
    // The fixed pair of the second set; a device without codes sends nothing, but the command is done.
    if (command == 1923 || command == 1924) {
        const std::string request = CImergeMSInterface::ZoneIrRequest(zone, true, command == 1923 ? "7F80" : "807F");
        if (!request.empty()) QueueOnOwnLink(0, nullptr, request);
        return 1;
    }
    if (const CKeyCode* key = KeyOf(command)) {
        const std::string request = CImergeMSInterface::ZoneIrRequest(zone, false, key->key);
        if (request.empty()) return 0;
        QueueOnOwnLink(0, nullptr, request);
        return 1;
    }
    return 1;
}

void CImergeMSDVD::HandleUpdate(int zone, int kind, char, const char* text, int length) {
    // Reports for the server as a whole and for this zone pass; other zones' reports and other
    // kinds of reply are dropped.
    if (!text || !(zone == VideoReport::kServerZone || zone <= 0 || zone == Zone()) || kind != kReplyUpdate) return;
    // The text as far as it goes, and no further than its length says.
    const std::string line(text, strnlen(text, static_cast<std::size_t>(length > 0 ? length : 0)));
    const VideoReport report = ReadVideoReport(zone, line.c_str());
    switch (report.kind) {
        case VideoReport::Kind::kLibrary:
            Trace("> Video Database has changed");
            if (report.hasCount && TraceOn()) Trace(". nDVDs: %d", report.count);
            if (Zone() == 1) LibraryChanged();
            break;
        case VideoReport::Kind::kQueue: HandleQueueReport(report); break;
        case VideoReport::Kind::kColumns:
            if (CImergeMSInterface* server = m_pServer;
                Zone() == 1 && server && report.count > 0 && report.count != server->GenreListValue())
                Trace(">. Video Database Changed");
            break;
        case VideoReport::Kind::kTrackDb:
            if (report.text.starts_with("RESET") && m_bVideoMode && Zone() == 1) {
                Trace(">.. Video Database Changed");
                LibraryChanged();
            }
            break;
        case VideoReport::Kind::kPlayState:
            if (m_bVideoMode) HandlePlayState(report.text);
            break;
        case VideoReport::Kind::kNone: break;
    }
}

void CImergeMSDVD::HandleQueueReport(const VideoReport& report) {
    // An empty queue also gives up the AV mode, while a queue holding something other than a disc
    // leaves the mode alone. In both cases the GUID is cleared before the status changes, so a
    // status asked for afterwards shows no film.
    if (report.count < 1) {
        Trace("> PlayQueue Empty");
        SetCurrentDiscGUID("");
        SetStatus(kNoFilm);
        SetAVMode(0);
        return;
    }
    switch (report.line) {
        case VideoReport::Line::kNone: return;
        case VideoReport::Line::kFilm: {
            Trace("> PlayQueue has changed, new Video Track");
            SetCurrentDiscGUID(report.guid);
            // The status value may be the same although the film is new, so the flag makes the
            // next idle pass broadcast it.
            m_bStatusChanged = 1;
            if (!OwnLink()) return;
            // Library is used here, not HeldLibrary, so that a zone report does not swap the
            // library the panels' film pointers rest on; the local copy keeps it alive for this
            // block.
            const auto library = Library();
            const CDisc* disc = DiscByGUID(library.get(), report.guid);
            if (disc && TraceOn()) Trace("  . %s", NarrowText(disc->Name()).c_str());
            SetAVMode(2);
            if (disc) RegisterAspectEvent(*disc);
            return;
        }
        case VideoReport::Line::kTray:
            Trace("> PlayQueue has changed, DVD in Tray");
            SetCurrentDiscGUID(report.guid);
            m_bStatusChanged = 1;
            SetAVMode(2);
            return;
        case VideoReport::Line::kOther:
            Trace("> PlayQueue has changed, Not a DVD");
            SetCurrentDiscGUID("");
            SetStatus(kNoFilm);
            return;
    }
}

void CImergeMSDVD::HandlePlayState(const std::string& state) {
    // Each branch wants a real change of status, so repeated reports send nothing to the zone
    // again.
    if (state.starts_with("PLAY") && m_nStatus != kPlayModePlay) {
        Trace(". dvd MODE_PLAY");
        SetStatus(kPlayModePlay);
        SetAVMode(2);
    } else if (state.starts_with("PAUSE") && m_nStatus != kPaused) {
        Trace(". dvd MODE_PAUSE");
        SetStatus(kPaused);
    } else if (state.starts_with("STOP") && m_nStatus != kPlayModeStop) {
        Trace(". dvd MODE_STOP");
        SetStatus(kPlayModeStop);
    } else if (state.starts_with("UNSET") && m_nStatus != kNoFilm) {
        Trace(". dvd MODE_NO_SELECTED_TRACK");
        SetCurrentDiscGUID("");
        SetAVMode(0);
        SetStatus(kNoFilm);
    }
}

void CImergeMSDVD::LibraryChanged() {
    CEventServer::RegisterEvent(ID(), kEventLibraryChanged, 0);
    // Each change restarts the wait, so a burst of reports ends in one scan, kRescanAfterMs after
    // the last.
    m_bRescan = 1;
    m_scanTimer.Restart();
}

int CImergeMSDVD::LoadGenres(CQMMSG* msg) {
    Trace("CImergeDVD::LoadGenres...");
    // The reply is the player's ID, the number of genres and then their names; without a library
    // the number is 0, so the reader still gets a well-formed list.
    const auto library = HeldLibrary();
    msg->PutInt(ID());
    if (!library) {
        msg->PutInt(0);
        AssertWrap(kSource, 677);
        return 1;
    }
    msg->PutInt(static_cast<std::int32_t>(library->size()));
    Trace(". NGenres %d", static_cast<int>(library->size()));
    for (const auto& genre : *library) {
        msg->PutString(genre->Name());
        Trace(". %s", NarrowText(genre->Name()).c_str());
    }
    return 1;
}

int CImergeMSDVD::LoadList(int genreIndex, CQMMSG* msg) {
    Trace("CImergeDVD::LoadList...");
    const auto library = HeldLibrary();
    msg->PutInt(ID());
    const CDiscGenre* genre = GenreAt(library.get(), genreIndex);
    if (!genre) {
        msg->PutInt(0);
        return 1;
    }
    Trace(". Genre: %s", NarrowText(genre->Name()).c_str());
    msg->PutInt(genre->NDiscs());
    for (int i = 0; i < genre->NDiscs(); ++i) {
        const CDisc* disc = genre->Disc(i);
        // The index sent here is the one ExecuteCommand expects in the low half of a play
        // request's argument.
        msg->PutInt(i);
        msg->PutInt(disc->m_nType);
        msg->PutString(disc->Name());
        Trace(".  Disc: %s", NarrowText(disc->Name()).c_str());
    }
    return 1;
}

int CImergeMSDVD::GetStatus(CQMMSG* msg) {
    Trace("CImergeDVD::GetStatus...");
    const auto library = HeldLibrary();
    msg->PutInt(ID());
    msg->PutInt(m_nStatus);
    if (!library) {
        msg->PutInt(0);
        return 1;
    }
    const std::string guid = CurrentDiscGUID();
    msg->PutInt(static_cast<std::int32_t>(library->size()));
    // One number per genre, -1 where the film is not listed: with three genres and the film fifth
    // in the second and first in the third, the panel gets -1, 4, 0.
    for (const auto& genre : *library) msg->PutInt(DiscIndexInGenre(*genre, guid));
    return 1;
}

CDisc* CImergeMSDVD::DiscInGenre(int genre, int disc) {
    // The temporary library pointer ends with this line; m_held keeps the returned film alive.
    const CDiscGenre* found = GenreAt(HeldLibrary().get(), genre);
    return found ? found->Disc(disc) : nullptr;
}

int CImergeMSDVD::GetDVDArtwork(CDisc* disc, void*, int, const CQMString&, int, int) {
    CImergeMSInterface* server = m_pServer;
    if (!server || !disc) return 1;
    // Only a film of the library held now is fetched, with that library kept for the fetch.
    auto library = HeldLibrary();
    if (!library) return 1;
    // The pointer is compared but not read until it is found, since a film of an earlier library
    // may be gone by now.
    for (const auto& genre : *library)
        for (int i = 0; i < genre->NDiscs(); ++i)
            if (genre->Disc(i) == disc) {
                server->QueueProc(std::make_unique<CImergeGetDVDArtProc>(library, *disc, ID()));
                return 1;
            }
    return 1;
}

// Reads what WriteDiscInfo wrote: the number of genres, the genres, and the film count. The server
// link gets the list only when every genre was read, so a broken file leaves its present list in
// place.
int CImergeMSDVD::ReadDiscInfo(CQMFile* file, int version) {
    if (Zone() != 1) AssertWrap(kSource, 530);
    CImergeMSInterface* server = m_pServer;
    if (!server) return 0;
    std::int32_t count = 0;
    if (!file->ReadInt(count) || count < 0) return 0;
    auto list = std::make_shared<CImergeMSInterface::FilmLibrary>();
    for (std::int32_t i = 0; i < count; ++i) {
        auto genre = std::make_unique<CDiscGenre>();
        if (!genre->Read(file, version)) return 0;
        list->push_back(std::move(genre));
    }
    std::int32_t films = 0;
    // Without a library WriteDiscInfo ends after the genre count, so a missing film count is read
    // as 0.
    if (!file->ReadInt(films)) films = 0;
    server->SetGenreList(std::move(list), films);
    return 1;
}

int CImergeMSDVD::WriteDiscInfo(CQMFile* file, int version) {
    CImergeMSInterface* server = m_pServer;
    if (!server) return 0;
    const auto library = server->GenreList();
    if (!library) {
        server->SetGenreListValue(0);
        return file->WriteInt(0) ? 1 : 0;
    }
    if (!file->WriteInt(static_cast<std::int32_t>(library->size()))) return 0;
    for (const auto& genre : *library)
        if (!genre->Write(file, version)) return 0;
    return file->WriteInt(server->GenreListValue()) ? 1 : 0;
}

void CImergeMSDVD::OnComponentIdle() {
    // A finished scan is joined before a new one is considered, because a set m_pScan is taken
    // below as a scan still running.
    if (m_bScanFinished) {
        Trace("Close ScanThread\n");
        if (m_pScan) QMJoinThread(m_pScan);
        m_pScan = nullptr;
        m_bScanFinished = 0;
    }
    if (m_bRescan && m_scanTimer.Elapsed() > kRescanAfterMs) {
        if (m_pScan) {
            // m_bRescan stays set, so the new scan starts in a later pass, after the aborted one
            // has ended. The same holds when the server link refuses to begin a scan.
            m_bScanAbort = 1;
        } else if (CImergeMSInterface* server = m_pServer; !server || server->BeginFilmScan()) {
            m_bRescan = 0;
            // Cleared before the start, or the new scan would see the last one's abort.
            m_bScanAbort = 0;
            StartScan();
        }
    }
    // Read and cleared in one step, so a change that comes during the broadcast is sent in the
    // next pass.
    if (m_bStatusChanged.exchange(0)) BroadcastStatus();
    CDVDPlayer::OnComponentIdle();
}

int CImergePlayDiscProc::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    CImergeCommand replace(kVideo, m_nZone, WithGuid("$REPLACE$<PLAYQUEUE><GUIDS>%s", m_guid));
    CImergeCommand holder;
    // A failed replace ends the procedure before play is sent, so the zone does not start on the
    // queue it had.
    if (!Exchange(&replace, &holder)) return 0;
    auto* player = dynamic_cast<CImergeMSDVD*>(CDVDPlayer::ByID(m_nPlayer));
    // The player is looked up by its ID; without one the zone is still driven, and only the local
    // GUID and status updates fall away.
    if (player) player->SetCurrentDiscGUID(m_guid);
    if (auto* server = dynamic_cast<CImergeMSInterface*>(link)) server->SetAVMode(m_nZone, 2);
    CImergeCommand play(kVideo, m_nZone, "$NAVIGATE$<COMMAND>Play");
    if (!Exchange(&play, &holder)) return 0;
    if (player) {
        player->Trace("..dvd MODE_PLAY");
        player->SetStatus(CDVDPlayer::kPlayModePlay);
    }
    return 1;
}

int CImergeGetDVDArtProc::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    link->Trace("CImergeGetDVDArtProc: %s", NarrowText(m_disc.Name()).c_str());
    if (auto* server = dynamic_cast<CImergeMSInterface*>(link)) server->HttpGetArt(m_disc, m_nPlayer, 1);
    return 1;
}
