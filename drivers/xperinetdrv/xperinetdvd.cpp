#include "drivers/xperinetdrv/xperinetdvd.h"

#include <string>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/xperinetdrv/xperinetinterface.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kFamily = 18;
constexpr int kFirstCommand = 1844;
constexpr int kLastCommand = 1950;
constexpr int kKeyPlay = 1852;
constexpr int kKeyStop = 1862;
constexpr int kMostGenres = 10000;
constexpr int kMenuStepMs = 1500;
constexpr int kMenuOpenMs = 4000;
constexpr int kEscapeMs = 1000;
constexpr int kEscapeGapMs = 700;
constexpr int kTitleGapMs = 2000;
constexpr int kMenuCode = 27;
constexpr int kPlaybackCode = 6;

// The keys that are one device command each.
struct CKey {
    int command;
    const char* words;
};
constexpr CKey kKeys[] = {
    {1851, "shutdown"}, {1854, "forward3"},        {1855, "reverse3"},     {1856, "forward1"}, {1857, "reverse1"},
    {1858, "pause"},    {1860, "togglesubtitles"}, {1863, "dvdmenu main"}, {1864, "Up"},       {1865, "Down"},
    {1866, "Left"},     {1867, "Right"},           {1868, "Enter"},        {1892, "zoom in"},  {1893, "zoom out"},
};

}  // namespace

CXperinetDVD::CXperinetDVD(CSystemComponentDef* def) : CDVDPlayer(def, 400), CTraceProducer(TypeName()) {
    SetDeviceNetID(1);
    m_nClientSetting2 = 19;
    m_nPlayMode = 1000;
}

CXperinetDVD::~CXperinetDVD() = default;

int CXperinetDVD::ReadData(CQMFile* file, int version) {
    if (!CSystemComponent::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    RegisterEventServer();
    CDVDPlayer::ReadDiscInfo();
    return 1;
}

int CXperinetDVD::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CXperinetDVD::OnComponentInit() { m_nUnit = DeviceNetID(); }

void CXperinetDVD::OnComponentIdle() {
    if (m_bStatusChanged.exchange(0)) BroadcastStatus();
}

void CXperinetDVD::RegisterEventServer() {
    for (int id = kFirstCommand; id <= kLastCommand; ++id)
        if (CommandValid(id)) CEventServer::CheckCommand(ID(), id, kFamily, 1);
    CEventServer::CheckEvent(ID(), kStatusEvent, kFamily, 0);
}

int CXperinetDVD::CommandValid(int command) {
    return command == kPlayCommand || (command >= 1851 && command <= 1858) || command == 1860 ||
                   (command >= 1862 && command <= 1868) || command == 1892 || command == 1893
               ? 1
               : 0;
}

CXperinetInterface* CXperinetDVD::XperinetInterface() const { return CXperinetInterface::Of(*this); }

int CXperinetDVD::SendCommand(std::unique_ptr<CXperinetCommand> record) {
    CXperinetInterface* link = XperinetInterface();
    if (!link || !record) return 0;
    link->QueueCommand(std::move(record));
    return 1;
}

int CXperinetDVD::SendCommand(const char* words, int awaitCode, int timeoutMs, int gapMs, int unit) {
    std::unique_ptr<CXperinetCommand> record = CXperinetCommand::Unit(unit < 0 ? m_nUnit : unit, words);
    if (!record) {
        Trace("Command too long for its record, not sent: %.40s...", words);
        return 0;
    }
    record->SetReply(timeoutMs, awaitCode);
    record->SetGap(gapMs);
    return SendCommand(std::move(record));
}

void CXperinetDVD::SendUnlessRemote(const char* words) {
    CXperinetInterface* link = XperinetInterface();
    if (link && link->ControlMode() != CXperinetInterface::kModeRemote) SendCommand(words);
}

int CXperinetDVD::ExecuteCommand(int command, int argument) {
    if (m_bScanning || !XperinetInterface()) return 0;
    if (command == kPlayCommand) {
        CEventServer::RegisterEvent(ID(), kStatusEvent, 0);
        CDisc* disc = DiscInGenre(argument >> 16, argument & 0xFFFF);
        if (!disc) return 0;
        if (TraceOn()) Trace("\n>> Play DVD %d %s", disc->m_nPosition, NarrowText(disc->Name()).c_str());
        return PlayDisc(*disc);
    }
    return SendKey(command);
}

int CXperinetDVD::SendKey(int command) {
    switch (command) {
        case kKeyPlay:
            if (m_bLineIsPlay) {
                Trace("\nExecute CMD_KEY_PLAY");
                SendCommand("PageUp");
                SendCommand("Enter");
            }
            return 1;
        case 1853:
            SendCommand("Escape");
            SendUnlessRemote("set mode remote control");
            return 1;
        case kKeyStop:
            if (PlayState() == kPlayModePlay) {
                SendCommand("Escape");
                SendCommand("mainmenu");
                SendUnlessRemote("set mode remote control");
            } else {
                SendCommand("mainmenu");
            }
            return 1;
        default: break;
    }
    for (const CKey& key : kKeys)
        if (key.command == command) {
            SendCommand(key.words);
            return 1;
        }
    return 0;
}

int CXperinetDVD::PlayDisc(const CDisc& disc) {
    int genreLine = -1;
    {
        std::lock_guard<std::mutex> lock(m_libraryLock);
        m_currentTitle = disc.Name();
        for (const auto& genre : m_genres)
            if (genre->m_nID == disc.m_nGenreID) genreLine = genre->m_nID2;
    }
    if (!XperinetInterface()) return 0;
    if (genreLine < 0) {
        if (TraceOn()) Trace(". no genre %d for %s: not played", disc.m_nGenreID, NarrowText(disc.Name()).c_str());
        return 0;
    }
    SendCommand("Escape", kPlaybackCode, kEscapeMs, kEscapeGapMs);
    SendUnlessRemote("set mode remote control");
    Trace("Add (lib jump genre) command");
    SendCommand("lib jump genre", kMenuCode, kMenuOpenMs);
    for (int i = 0; i < genreLine; ++i) {
        Trace("Add (Down) command");
        SendCommand("Down", kMenuCode, kMenuStepMs);
    }
    Trace("Add (Enter) command");
    SendCommand("Enter", kMenuCode, kMenuOpenMs, kEscapeGapMs);
    for (int i = 0; i < disc.m_nPosition; ++i) {
        Trace("Add (Down) command");
        SendCommand("Down", kMenuCode, kMenuStepMs);
    }
    Trace("Add (Enter) command");
    SendCommand("Enter", 0, 0, kTitleGapMs);
    Trace("Add (Enter-Play) command");
    SendCommand("Enter");
    return 1;
}

int CXperinetDVD::PlayState() {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    return m_nPlayMode;
}

CQMString CXperinetDVD::CurrentTitle() {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    return m_currentTitle;
}

int CXperinetDVD::NGenres() {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    return static_cast<int>(m_genres.size());
}

CDisc* CXperinetDVD::DiscInGenre(int genreIndex, int discIndex) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    if (genreIndex < 0 || genreIndex >= static_cast<int>(m_genres.size())) return nullptr;
    return m_genres[static_cast<std::size_t>(genreIndex)]->Disc(discIndex);
}

// The old library is kept until the next one replaces this one: a film the core took from it
// stays whole meanwhile.
void CXperinetDVD::Publish(Library& genres) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    m_retired = std::move(m_genres);
    m_genres = std::move(genres);
    genres.clear();
}

int CXperinetDVD::ReadDiscInfo(CQMFile* file, int version) {
    std::int32_t count = 0;
    if (!file->ReadInt(count) || count < 0 || count > kMostGenres) return 0;
    Library read;
    for (int i = 0; i < count; ++i) {
        auto genre = std::make_unique<CDiscGenre>();
        // A genre read in part is dropped, and the file's later genres with it.
        if (!genre->Read(file, version)) {
            Publish(read);
            return 0;
        }
        read.push_back(std::move(genre));
    }
    Publish(read);
    return 1;
}

int CXperinetDVD::WriteDiscInfo(CQMFile* file, int version) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    if (!file->WriteInt(static_cast<std::int32_t>(m_genres.size()))) return 0;
    for (const auto& genre : m_genres)
        if (!genre->Write(file, version)) return 0;
    return 1;
}

int CXperinetDVD::LoadList(int genreIndex, CQMMSG* message) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    message->PutInt(ID());
    if (genreIndex < 0 || genreIndex >= static_cast<int>(m_genres.size())) {
        message->PutInt(0);
        return 1;
    }
    const CDiscGenre& genre = *m_genres[static_cast<std::size_t>(genreIndex)];
    message->PutInt(genre.NDiscs());
    for (int i = 0; i < genre.NDiscs(); ++i) {
        const CDisc* disc = genre.Disc(i);
        message->PutInt(i);
        message->PutInt(disc->m_nDiscID);
        message->PutString(disc->Name());
    }
    return 1;
}

int CXperinetDVD::LoadGenres(CQMMSG* message) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    message->PutInt(ID());
    message->PutInt(static_cast<std::int32_t>(m_genres.size()));
    for (const auto& genre : m_genres) message->PutString(genre->Name());
    return 1;
}

int CXperinetDVD::GetStatus(CQMMSG* message) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    message->PutInt(ID());
    message->PutInt(m_nPlayMode);
    message->PutInt(static_cast<std::int32_t>(m_genres.size()));
    for (const auto& genre : m_genres) message->PutInt(genre->ActiveDiscByName(m_currentTitle));
    return 1;
}

void CXperinetDVD::CopyDiscsFrom(CXperinetDVD& other) {
    Library copy;
    {
        std::lock_guard<std::mutex> lock(other.m_libraryLock);
        for (const auto& genre : other.m_genres) {
            auto added = std::make_unique<CDiscGenre>(genre->m_nID, genre->Name());
            added->m_nID2 = genre->m_nID2;
            for (int i = 0; i < genre->NDiscs(); ++i) {
                const CDisc* disc = genre->Disc(i);
                CDisc* film = added->AddDisc();
                film->m_strName = disc->Name();
                film->m_nGenreID = disc->m_nGenreID;
                film->m_nPosition = disc->m_nPosition;
                // The identifier too: it names the film to the panels and its cover file.
                film->m_nNumber = disc->m_nNumber;
                film->m_nDiscID = disc->m_nDiscID;
            }
            copy.push_back(std::move(added));
        }
    }
    Publish(copy);
    CDVDPlayer::WriteDiscInfo();
}
