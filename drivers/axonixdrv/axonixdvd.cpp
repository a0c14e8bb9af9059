#include "drivers/axonixdrv/axonixdvd.h"

#include <string>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/axonixdrv/axonixaudio.h"
#include "drivers/axonixdrv/axonixinterface.h"
#include "drivers/axonixdrv/axonixshare.h"
#include "varkel/audio/discgenre.h"
#include "varkel/audio/pictureserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr const char* kSource = "axonixdvd";
constexpr int kFirstCommand = 1844;
constexpr int kLastCommand = 1950;
constexpr int kFirstDigit = 1874;
constexpr int kLastDigit = 1883;
constexpr int kDiscCategory = 18;

struct CKeyRow {
    int command;
    const char* key;
};

// The keys that are the same on both deck types; 1852 and 1858 depend on the type.
constexpr CKeyRow kKeys[] = {{1853, "KEY_ESCAPE"},     {1854, "KEY_NEXT_TRACK"}, {1855, "KEY_PREVIOUS_TRACK"},
                             {1856, "KEY_FAST_FORWARD"}, {1857, "KEY_FAST_REWIND"}, {1862, "KEY_HOME_PAGE"},
                             {1864, "KEY_UP"},         {1865, "KEY_DOWN"},       {1866, "KEY_LEFT"},
                             {1867, "KEY_RIGHT"},      {1868, "KEY_ENTER"},      {1899, "KEY_ENTER"},
                             {1884, "KEY_PLUS_10"},    {1892, "KEY_ZOOM"},       {1914, "KEY_SETUP"},
                             {1916, "KEY_MUSIC"},      {1918, "KEY_MOVIE"},      {1922, "KEY_BACKSPACE"}};
constexpr const char* kDigitKeys[] = {"KEY_0_RC", "KEY_1_RC", "KEY_2_RC", "KEY_3_RC", "KEY_4_RC",
                                      "KEY_5_RC", "KEY_6_RC", "KEY_7_RC", "KEY_8_RC", "KEY_9_RC"};

int Toggled(int state) {
    switch (state) {
        case CDVDPlayer::kPlayModePlay: return CDVDPlayer::kPlayModePause;
        case CDVDPlayer::kPlayModePause:
        case CDVDPlayer::kPlayModeStop: return CDVDPlayer::kPlayModePlay;
        default: return CDVDPlayer::kPlayModeStop;
    }
}

}  // namespace

CAxonixDVD::CAxonixDVD(CSystemComponentDef* def) : CDVDPlayer(def, 400), CTraceProducer(TypeName()) {
    m_nClientSetting2 = 255;
}

CAxonixDVD::~CAxonixDVD() {
    ClearQueues();
    StopThread();
}

int CAxonixDVD::ReadData(CQMFile* file, int version) {
    if (!CSystemComponent::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    RegisterEventServer();
    return 1;
}

int CAxonixDVD::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CAxonixDVD::OnComponentInit() { m_requests.Forget(); }

void CAxonixDVD::OnComponentIdle() {
    for (;;) {
        std::unique_ptr<CAxonixArtworkRequest> ready;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_readyArtwork.empty()) break;
            ready = std::move(m_readyArtwork.front());
            m_readyArtwork.pop_front();
        }
        ready->Deliver();
    }
    if (m_bStatusChanged.exchange(0)) BroadcastStatus();
}

void CAxonixDVD::ClearQueues() {
    m_requests.Clear();
    std::lock_guard<std::mutex> lock(m_lock);
    m_pendingArtwork.clear();
    m_readyArtwork.clear();
}

int CAxonixDVD::CommandValid(int command) {
    if (command == 1899) return 0;
    return command == kPlay || command == 1852 || command == 1858 || (command >= kFirstDigit && command <= kLastDigit) ||
                   KeyOf(command)
               ? 1
               : 0;
}

void CAxonixDVD::RegisterEventServer() {
    for (int command = kFirstCommand; command <= kLastCommand; ++command)
        if (CommandValid(command)) CEventServer::CheckCommand(ID(), command, kDiscCategory, 1);
    CEventServer::CheckEvent(ID(), kFilmEvent, kDiscCategory, 0);
}

const char* CAxonixDVD::KeyOf(int command) const {
    const bool deck34 = ComponentType() == CAxonixInterface::kMovie34;
    if (command == 1852) return deck34 && m_nPlayState.load() == kPlayModePause ? "KEY_EPG" : "KEY_PLAYPAUSE";
    if (command == 1858) return deck34 ? "KEY_EPG" : "KEY_PLAYPAUSE";
    if (command >= kFirstDigit && command <= kLastDigit) return kDigitKeys[command - kFirstDigit];
    for (const CKeyRow& row : kKeys)
        if (row.command == command) return row.key;
    return nullptr;
}

void CAxonixDVD::ChangeState(int command) {
    const bool deck34 = ComponentType() == CAxonixInterface::kMovie34;
    if (command == 1852) m_nPlayState = deck34 ? kPlayModePlay : Toggled(m_nPlayState.load());
    if (command == 1858) m_nPlayState = Toggled(m_nPlayState.load());
    if (command == kStopKey) m_nPlayState = kPlayModeStop;
}

int CAxonixDVD::ExecuteCommand(int command, int argument) {
    if (!m_requests.Ready(*this, *this, true)) {
        AssertWrap(kSource, 144);
        return 0;
    }
    CAxonixInterface* link = Interface();
    const bool sendKeys = !link || link->DeckMode(Deck()) != CAxonixInterface::kModeAudio;
    if (command == kPlay) return PlayFilm(argument);
    const char* key = KeyOf(command);
    if (!key) return 0;
    ChangeState(command);
    // While the deck plays music only the home page reaches it.
    if (!sendKeys && command != kHomePage) return 1;
    m_requests.QueueKey(key, command);
    m_bStatusChanged = 1;
    if (TraceOn()) Trace("AxonixDVD Send: %s", key);
    QMSleep(kKeyPauseMs);
    return 1;
}

int CAxonixDVD::PlayFilm(int argument) {
    CEventServer::RegisterEvent(ID(), kFilmEvent, 0);
    const auto value = static_cast<std::uint32_t>(argument);
    const std::shared_ptr<CDisc> disc = Disc(static_cast<int>(value >> 16), static_cast<int>(value & 0xFFFF));
    if (!disc) return 0;
    const int type = ComponentType();
    if (type != CAxonixInterface::kMovie2 && type != CAxonixInterface::kMovie34) {
        AssertWrap(kSource, 265);
        return 0;
    }
    CQMString name;
    int id = 0;
    if (CAudioShareAxonix* share = Share())
        share->UseGenres([&](const CAudioShareAxonix::CGenres&) {
            name = disc->Name();
            id = type == CAxonixInterface::kMovie34 && disc->m_nNegDiscID < 0 ? disc->m_nNegDiscID : disc->m_nDiscID;
        });
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_discName = name;
    }
    m_nPlayState = kPlayModePlay;
    if (TraceOn()) Trace("\n>> Play DVD %d %s", id, NarrowText(name).c_str());
    m_requests.QueueKey("KEY_HOME_PAGE", kHomePage);
    const std::string server = type == CAxonixInterface::kMovie2
                                   ? "remote.php?com=playmedia&pm=" + m_requests.PlayerId() + "&db=DB_VIDEO&id="
                                   : "remote.php?com=playmedia&pm=" + m_requests.DeckAddress() + "&deck=G2&db=DB_VIDEO&id=";
    m_requests.QueueServer(server + std::to_string(id), kPlay);
    m_requests.QueueKey("KEY_DUMMY", 0);
    if (CAxonixInterface* link = Interface())
        if (auto* music = dynamic_cast<CAxonixAudio*>(link->FindAudio(Deck()))) music->StopMP3Source();
    return 1;
}

CAudioShareAxonix* CAxonixDVD::Share() const {
    CAxonixInterface* link = Interface();
    return link ? link->Share() : nullptr;
}

std::shared_ptr<CDisc> CAxonixDVD::Disc(int genre, int disc) {
    CAudioShareAxonix* share = Share();
    const std::shared_ptr<CDiscGenre> held = share ? share->Genre(genre) : nullptr;
    if (!held) return nullptr;
    CDisc* film = nullptr;
    share->UseGenres([&](const CAudioShareAxonix::CGenres&) { film = held->Disc(disc); });
    // The film lives as long as its genre.
    return film ? std::shared_ptr<CDisc>(held, film) : nullptr;
}

// The core keeps the film it was given while it reads it: it stays until the next one is asked.
CDisc* CAxonixDVD::Disc(int title) {
    const auto value = static_cast<std::uint32_t>(title);
    return DiscInGenre(static_cast<int>(value >> 16), static_cast<int>(value & 0xFFFF));
}

CDisc* CAxonixDVD::DiscInGenre(int genre, int title) {
    std::shared_ptr<CDisc> film = Disc(genre, title);
    std::lock_guard<std::mutex> lock(m_lock);
    m_handedOut = std::move(film);
    return m_handedOut.get();
}

int CAxonixDVD::LoadGenres(CQMMSG* message) {
    Trace("CAxonixDVD::LoadGenres");
    message->PutInt(ID());
    CAudioShareAxonix* share = Share();
    if (!share) {
        message->PutInt(0);
        return 1;
    }
    share->UseGenres([&](const CAudioShareAxonix::CGenres& genres) {
        if (TraceOn()) Trace(". NGenres %d", static_cast<int>(genres.size()));
        message->PutInt(static_cast<std::int32_t>(genres.size()));
        for (const auto& genre : genres) {
            message->PutString(genre->Name());
            if (TraceOn()) Trace(". %s", NarrowText(genre->Name()).c_str());
        }
    });
    return 1;
}

int CAxonixDVD::LoadList(int genre, CQMMSG* message) {
    Trace("CAxonixDVD::LoadList");
    message->PutInt(ID());
    CAudioShareAxonix* share = Share();
    const std::shared_ptr<CDiscGenre> held = share ? share->Genre(genre) : nullptr;
    if (!held) {
        message->PutInt(0);
        return 1;
    }
    share->UseGenres([&](const CAudioShareAxonix::CGenres&) {
        if (TraceOn()) Trace(". Genre: %s", NarrowText(held->Name()).c_str());
        message->PutInt(held->NDiscs());
        for (int i = 0; i < held->NDiscs(); ++i) {
            const CDisc* film = held->Disc(i);
            message->PutInt(i);
            message->PutInt(film->m_nNumber);
            message->PutString(film->Name());
            if (TraceOn()) Trace(". Disc: %s", NarrowText(film->Name()).c_str());
        }
    });
    return 1;
}

int CAxonixDVD::GetStatus(CQMMSG* message) {
    message->PutInt(ID());
    message->PutInt(m_nPlayState.load());
    CAudioShareAxonix* share = Share();
    if (!share) {
        message->PutInt(0);
        return 1;
    }
    CQMString name;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        name = m_discName;
    }
    share->UseGenres([&](const CAudioShareAxonix::CGenres& genres) {
        message->PutInt(static_cast<std::int32_t>(genres.size()));
        for (const auto& genre : genres) message->PutInt(genre->ActiveDiscByName(name));
    });
    return 1;
}

// The film is looked up among the share's genres, which then hold it until its picture came.
int CAxonixDVD::GetDVDArtwork(CDisc* disc, void* client, int sink, const CQMString&, int width, int height) {
    auto request = std::make_unique<CAxonixArtworkRequest>();
    if (CAudioShareAxonix* share = Share())
        share->UseGenres([&](const CAudioShareAxonix::CGenres& genres) {
            for (const auto& genre : genres)
                for (int i = 0; i < genre->NDiscs(); ++i)
                    if (genre->Disc(i) == disc) request->disc = std::shared_ptr<CDisc>(genre, disc);
        });
    request->component = this;
    request->client = static_cast<CServerClient*>(client);
    request->sink = static_cast<std::int16_t>(sink);
    request->width = width;
    request->height = height;
    std::lock_guard<std::mutex> lock(m_lock);
    m_pendingArtwork.push_back(std::move(request));
    return 1;
}

void CAxonixDVD::MarkStopped() {
    m_nPlayState = kPlayModeStop;
    m_bStatusChanged = 1;
}

int CAxonixDVD::ThreadProcedure() {
    while (!ShutDownFlag()) {
        if (std::unique_ptr<CAxonixRequest> request = m_requests.Take()) {
            Processed(*request, request->Process(Bridge(), *this, ". command failed, no response") != 0);
        } else {
            std::unique_ptr<CAxonixArtworkRequest> artwork;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                if (!m_pendingArtwork.empty()) {
                    artwork = std::move(m_pendingArtwork.front());
                    m_pendingArtwork.pop_front();
                }
            }
            if (artwork && artwork->Fetch()) {
                std::lock_guard<std::mutex> lock(m_lock);
                m_readyArtwork.push_back(std::move(artwork));
            }
        }
        QMSleep(kPassMs);
    }
    return 0;
}

// The reply's content plays no part, only whether one came.
void CAxonixDVD::Processed(const CAxonixRequest& request, bool replied) {
    CAxonixInterface* link = Interface();
    const auto set = [&](int state, int mode) {
        m_nPlayState = state;
        if (link) link->SetDeckMode(Deck(), mode);
    };
    if (request.ID() == kPlay)
        set(replied ? kPlayModePlay : kPlayModeStop, replied ? CAxonixInterface::kModeVideo : CAxonixInterface::kModeIdle);
    else if (replied && (request.ID() == kStopKey || request.ID() == kHomePage))
        set(kPlayModeStop, CAxonixInterface::kModeIdle);
}

int CAxonixArtworkRequest::Fetch() {
    CAxonixDVD& dvd = *component;
    if (dvd.TraceOn()) dvd.Trace("Getting Artwork for: %s", disc ? NarrowText(disc->Name()).c_str() : "");
    CAxonixInterface* link = dvd.Interface();
    CAudioShareAxonix* share = link ? link->Share() : nullptr;
    int error = 0;
    std::unique_ptr<CAudioShareAxonix> temporary;
    if (!disc || (share ? disc->CheckCoverArtPath(share->ID()) : disc->CheckCoverArtPath(dvd.ID())).empty()) {
        error = 1;
    } else if (!link) {
        error = 2;
    } else if (!share) {
        temporary = std::make_unique<CAudioShareAxonix>(CQMString("Temp"), link);
        share = temporary.get();
        if (!share->Locate()) error = 4;
    } else if (!share->IsLocated() && !share->Locate()) {
        error = 3;
    }
    if (!error) {
        std::string url;
        share->UseGenres([&](const CAudioShareAxonix::CGenres&) { url = NarrowText(disc->ImageURL); });
        if (!share->DownloadCoverArt(url, disc.get(), &dvd, 1)) error = 5;
    }
    if (!error) {
        if (dvd.TraceOn()) dvd.Trace(". Success");
        return 1;
    }
    if (dvd.TraceOn()) dvd.Trace(". ERROR (%d): Can't Get Cover Art", error);
    return 0;
}

// The picture is the file the share wrote for the film.
void CAxonixArtworkRequest::Deliver() {
    CAxonixInterface* link = component->Interface();
    CAudioShareAxonix* share = link ? link->Share() : nullptr;
    CPictureServer::Instance()->Load(client, sink, disc->CoverArtPath(share ? share->ID() : component->ID()), width, height, 1);
}
