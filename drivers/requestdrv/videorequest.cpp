/*
 * Turns panel commands into frames on a send queue and keeps what the house shows of the film
 * server: genres, active title and play mode. Playing a film becomes a computed row of menu keys,
 * queued in one go; nothing here writes to the socket, since the comm thread drains m_commands at
 * its own pace. The genres, the film total, the title and the play mode are shared between threads
 * and are touched here under m_libraryLock. That mutex is not recursive, so a method holding it
 * must not call another that takes it.
 */
#include "drivers/requestdrv/videorequest.h"

#include <cstdint>
#include <utility>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmthread.h"

namespace {

constexpr int kFamily = 18;
constexpr int kFirstCommand = 1844;
constexpr int kLastCommand = 1950;
constexpr int kFirstDigit = 1874;
constexpr int kLastDigit = 1883;
constexpr int kMostGenres = 10000;
constexpr int kDiscCount = 400;

// The panels' commands that are one key each.
struct CKeyCommand {
    int command;
    int key;
};
constexpr CKeyCommand kKeys[] = {
    {1850, 0x11}, {1851, 0x12}, {1852, 0x15}, {1853, 0x19}, {1854, 0x1C}, {1855, 0x1D}, {1858, 0x16},
    {1860, 0x25}, {1863, 0x14}, {1864, 0x03}, {1865, 0x00}, {1866, 0x01}, {1867, 0x02}, {1868, 0x0B},
    {1870, 0x24}, {1873, 0x26}, {1897, 0x0D}, {1898, 0x1B},
};

const CKeyCommand* KeyOf(int command) {
    for (const CKeyCommand& key : kKeys)
        if (key.command == command) return &key;
    return nullptr;
}

// The menu keys of a film's walk.
constexpr int kStopKey = 0x19;
// The times below are pauses after a key, not before it: each holds back the next frame while the
// server redraws its menu.
constexpr int kVrqModeKey = 0x0D;
constexpr int kAllMoviesKey = 0x07;
constexpr int kPageDownKey = 0x06;
constexpr int kLineDownKey = 0x00;
constexpr int kEnterKey = 0x0B;
constexpr int kPlayKey = 0x15;
constexpr int kVrqModeMs = 350;
constexpr int kAllMoviesMs = 300;
constexpr int kPageDownMs = 300;
constexpr int kLineDownMs = 250;
constexpr int kEnterMs = 500;

}  // namespace

CVideoRequest::CVideoRequest(CSystemComponentDef* def)
    : CDVDPlayer(def, kDiscCount), CNetworkCommThread(2048, 1000, TypeName(), kDefaultPort), m_commands(*this, "") {
    CSystemComponent::Settings().Declare(kCataloguePortSetting, std::to_string(kDefaultCataloguePort), CSettingTable::Kind::Port);
}

CVideoRequest::~CVideoRequest() {
    m_commands.Clear();
    StopScan();
}

// The scan works on this component: it must have ended before anything of it goes.
void CVideoRequest::StopScan() {
    if (!m_pScanThread) return;
    // The abort flag must be set before the wait, or the wait could last as long as the whole
    // scan.
    m_bScanAbort = 1;
    QMWaitThread(m_pScanThread, kQMWaitForever);
    QMCloseThread(m_pScanThread);
    m_pScanThread = nullptr;
    // Cleared with the pointer, so that a later pass does not take the ended thread for one still
    // to be joined.
    m_bScanFinished = 0;
}

int CVideoRequest::ReadData(CQMFile* file, int version) {
    // The component's part is read before the network part, the order in which WriteData writes
    // them; changing one order without the other breaks stored files.
    if (!CSystemComponent::ReadData(file, version) || !ReadNetData(file, version)) return 0;
    RegisterEventServer();
    CDVDPlayer::ReadDiscInfo();
    return 1;
}

int CVideoRequest::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && WriteNetData(file, version) ? 1 : 0;
}

int CVideoRequest::CommandValid(int command) {
    // Accepts what ExecuteCommand handles: the play command, the ten digit commands and the codes
    // in kKeys. A new branch there needs its counterpart here, or it will not be registered.
    return command == kPlayCommand || (command >= kFirstDigit && command <= kLastDigit) || KeyOf(command) ? 1 : 0;
}

void CVideoRequest::RegisterEventServer() {
    for (int id = kFirstCommand; id <= kLastCommand; ++id)
        if (CommandValid(id)) CEventServer::CheckCommand(ID(), id, kFamily, 1);
    CEventServer::CheckEvent(ID(), kPlayEvent, kFamily, 0);
}

void CVideoRequest::AddCommand(const CVideoRequestCommand& command) {
    m_commands.Add(std::make_unique<CVideoRequestCommand>(command));
}

int CVideoRequest::ExecuteCommand(int command, int argument) {
    if (TraceOn()) Trace("> ExecuteCommand %d", command);
    if (command == kPlayCommand) {
        // Registered before the film is looked up, so the event is raised even when the indices
        // name no film and the command returns 0.
        CEventServer::RegisterEvent(ID(), kPlayEvent, 0);
        // The argument packs the genre index in the high 16 bits and the film index in the low 16:
        // 0x00020005 is film 5 of genre 2, both counted from 0. The unsigned type keeps the shift
        // from dragging a sign bit along.
        const auto packed = static_cast<std::uint32_t>(argument);
        // The pointer is used after DiscInGenre has released the lock. It stays valid through one
        // library replacement, because Publish parks the old genres in m_retired.
        CDisc* film = DiscInGenre(static_cast<int>(packed >> 16), static_cast<int>(packed & 0xFFFF));
        if (!film) return 0;
        if (TraceOn()) Trace("\n>> Play DVD %d %s", film->m_nPosition, NarrowText(film->Name()).c_str());
        return PlayDisc(*film);
    }
    if (command >= kFirstDigit && command <= kLastDigit) {
        AddCommand(CVideoRequestCommand::Digit(command - kFirstDigit));
        return 1;
    }
    if (const CKeyCommand* key = KeyOf(command)) {
        AddCommand(CVideoRequestCommand::Key(key->key));
        return 1;
    }
    return 0;
}

int CVideoRequest::PlayDisc(const CDisc& film) {
    Trace("> entering PlayDisc()...");
    const int position = film.m_nPosition;
    {
        // The inner block ends the lock before TotalDiscs takes the same mutex further down;
        // holding it that long would deadlock.
        std::lock_guard<std::mutex> lock(m_libraryLock);
        m_activeTitle = film.Name();
    }
    const int index = position - 1;
    const int page = index / kFilmsPerPage;
    int line = index % kFilmsPerPage;
    if (TraceOn()) Trace("> index %d  page %d  line %d", index, page, line);
    const int total = TotalDiscs();
    const int lastPage = total / kFilmsPerPage;
    const int rest = total % kFilmsPerPage;
    if (TraceOn()) Trace("> NDiscs %d  lastpage %d", total, lastPage);
    // The last page is shown filled up to six lines, ending with the last film.
    if (page == lastPage && rest > 0) {
        line += kFilmsPerPage - rest;
        if (TraceOn()) Trace("> fixup, line %d", line);
    }
    // Takes the command by value, so each queued copy carries its own delay.
    const auto add = [this](CVideoRequestCommand command, int delay, const char* text) {
        Trace("%s", text);
        command.SetDelay(delay);
        AddCommand(command);
    };
    // The keys work blind, so their order matters: playback is stopped and the list reopened from
    // its top before any counting down. Film 19 of 20 takes three page keys and four line keys, 14
    // frames in all, with pauses adding up to 3050 ms.
    add(CVideoRequestCommand(CVideoRequestCommand::kStartUnit), 0, "> add command: 0x05 init");
    for (int i = 0; i < 2; ++i) add(CVideoRequestCommand::Key(kStopKey), 0, "> add command: 0x19 Stop");
    add(CVideoRequestCommand::Key(kVrqModeKey), kVrqModeMs, "> add command: 0x0D VRQ mode");
    add(CVideoRequestCommand::Key(kAllMoviesKey), kAllMoviesMs, "> add command: 0x07 All Movies");
    for (int i = 0; i < page; ++i) add(CVideoRequestCommand::Key(kPageDownKey), kPageDownMs, "> add command: 0x06 Page Down");
    for (int i = 0; i < line; ++i) add(CVideoRequestCommand::Key(kLineDownKey), kLineDownMs, "> add command: 0x00 Line Down");
    add(CVideoRequestCommand::Key(kEnterKey), kEnterMs, "> add command: 0x0B Enter");
    add(CVideoRequestCommand::Key(kPlayKey), 0, "> add command: 0x15 Play");
    return 1;
}

void CVideoRequest::Publish(Library& genres, int films) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    // Assigning to m_retired destroys the library retired before, so a film pointer survives one
    // replacement but not two.
    m_retired = std::move(m_genres);
    m_genres = std::move(genres);
    genres.clear();
    // A total of 0 means not counted yet; TotalDiscs then adds it up on demand.
    m_nTotalDiscs = films;
}

int CVideoRequest::ReadDiscInfo(CQMFile* file, int version) {
    std::int32_t count = 0;
    // An unreadable or out-of-range count leaves the present library untouched.
    if (!file->ReadInt(count) || count < 0 || count > kMostGenres) return 0;
    Library read;
    int result = 1;
    for (int i = 0; i < count; ++i) {
        auto genre = std::make_unique<CDiscGenre>();
        // A genre read in part is dropped, and the file's later genres with it.
        if (!genre->Read(file, version)) {
            result = 0;
            break;
        }
        read.push_back(std::move(genre));
    }
    // Reading went into a local library without the lock, which is held just for the swap. If the
    // third of five genres fails, the first two are still published and the result is 0.
    Publish(read, 0);
    return result;
}

int CVideoRequest::WriteDiscInfo(CQMFile* file, int version) {
    // Held for the whole write, so that the count and the genres after it come from the same
    // library.
    std::lock_guard<std::mutex> lock(m_libraryLock);
    if (!file->WriteInt(static_cast<std::int32_t>(m_genres.size()))) return 0;
    for (const auto& genre : m_genres)
        if (!genre->Write(file, version)) return 0;
    return 1;
}

int CVideoRequest::LoadList(int genreIndex, CQMMSG* msg) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    msg->PutInt(ID());
    // An unknown genre is answered as an empty list, component id and a count of 0, and still
    // counts as success.
    if (genreIndex < 0 || genreIndex >= static_cast<int>(m_genres.size())) {
        msg->PutInt(0);
        return 1;
    }
    const CDiscGenre& genre = *m_genres[static_cast<std::size_t>(genreIndex)];
    msg->PutInt(genre.NDiscs());
    for (int i = 0; i < genre.NDiscs(); ++i) {
        const CDisc* film = genre.Disc(i);
        msg->PutInt(i);
        msg->PutInt(film->m_nNumber);
        msg->PutString(film->Name());
    }
    return 1;
}

int CVideoRequest::LoadGenres(CQMMSG* msg) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    msg->PutInt(ID());
    msg->PutInt(static_cast<std::int32_t>(m_genres.size()));
    for (const auto& genre : m_genres) msg->PutString(genre->Name());
    return 1;
}

int CVideoRequest::GetStatus(CQMMSG* msg) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    msg->PutInt(ID());
    msg->PutInt(m_nPlayMode);
    msg->PutInt(static_cast<std::int32_t>(m_genres.size()));
    // One number for each genre, in genre order, follows the genre count, so a reader can pair
    // them with the names from LoadGenres.
    for (const auto& genre : m_genres) msg->PutInt(genre->ActiveDiscByName(m_activeTitle));
    return 1;
}

CDisc* CVideoRequest::DiscInGenre(int genreIndex, int discIndex) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    if (genreIndex < 0 || genreIndex >= static_cast<int>(m_genres.size())) return nullptr;
    return m_genres[static_cast<std::size_t>(genreIndex)]->Disc(discIndex);
}

int CVideoRequest::TotalDiscs() {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    // The sum is kept until Publish resets it; an empty library is simply counted again on each
    // call.
    if (m_nTotalDiscs) return m_nTotalDiscs;
    for (const auto& genre : m_genres) m_nTotalDiscs += genre->NDiscs();
    return m_nTotalDiscs;
}

void CVideoRequest::SetStatus(int status) {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    m_nPlayMode = status;
}

int CVideoRequest::PlayStatus() {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    return m_nPlayMode;
}

CQMString CVideoRequest::ActiveTitle() {
    std::lock_guard<std::mutex> lock(m_libraryLock);
    return m_activeTitle;
}
