/*
 * Holds the movie library and turns panel commands into messages for the server. Nothing here
 * writes to the socket: commands and procedures are appended to queues under m_queueLock, and
 * finished procedures are completed from OnComponentIdle. The library, the current disc and the
 * status flag are guarded by the separate m_genreLock, which is held while a panel's message is
 * filled. Where both locks are needed, m_genreLock is taken first, and that order must be kept to
 * avoid a deadlock.
 */
#include "drivers/escientdrv/escientdvd.h"

#include <iterator>
#include <utility>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/escientdrv/escientmovieprocs.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr int kKeyClass = 10;
constexpr int kGroupClass = 20;
constexpr int kPlayCode = 5;
constexpr int kComponentFlags = 4;
constexpr int kDiscCount = 400;
constexpr int kFirstCommand = 1844;
constexpr int kLastCommand = 1950;
constexpr int kAllCommandsVersion = 255;
constexpr int kGenreShift = 16;
constexpr int kDiscMask = 0xFFFF;

struct KeyCode {
    int command;
    int code;
};

// The panels' disc-player commands as the server's keys; 1874 to 1883 are the digit keys.
constexpr KeyCode kKeys[] = {
    {1850, 8},  {1851, 9},  {1852, 54}, {1853, 55}, {1854, 58}, {1855, 57}, {1856, 66}, {1857, 65},
    {1858, 56}, {1861, 39}, {1862, 40}, {1863, 46}, {1864, 2},  {1865, 4},  {1866, 1},  {1867, 3},
    {1868, 5},  {1871, 69}, {1874, 10}, {1875, 11}, {1876, 12}, {1877, 13}, {1878, 14}, {1879, 15},
    {1880, 16}, {1881, 17}, {1882, 18}, {1883, 19}, {1887, 52}, {1927, 30}, {1928, 31}, {1913, 41},
    {1914, 40}, {1915, 32}, {1916, 61}, {1917, 62}, {1918, 60}, {1919, 67}, {1920, 68}, {1921, 59},
    {1948, 45},
};

// Null marks a command without a key; CommandValid and ExecuteCommand both depend on that.
const KeyCode* KeyOf(int command) {
    for (const KeyCode& key : kKeys)
        if (key.command == command) return &key;
    return nullptr;
}

}  // namespace

CEscientDVD::CEscientDVD(CSystemComponentDef* def)
    : CDVDPlayer(def, kDiscCount), CNetworkDevice(kDefaultPort), CTraceProducer(TypeName()) {
    SetComponentFlags(kComponentFlags);
}

// The thread has to end while this class's members still exist, since they are destroyed right
// after this body.
CEscientDVD::~CEscientDVD() { StopThread(); }

int CEscientDVD::ReadData(CQMFile* file, int version) {
    // The base data comes before the network data, in the order WriteData saves them.
    if (!CSystemComponent::ReadData(file, version) || !ReadNetData(file, version)) return 0;
    RegisterEventServer();
    // Settings saved before the command table was settled offer commands it does not know.
    if (version < kAllCommandsVersion)
        for (int id = kFirstCommand; id <= kLastCommand; ++id)
            if (!CommandValid(id)) CEventServer::DeleteCommand(ID(), id);
    // Without a readable saved library, a scan is queued to build one.
    if (!ReadDiscInfo()) Reset();
    return 1;
}

int CEscientDVD::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && WriteNetData(file, version) ? 1 : 0;
}

// A component new to the house has no library yet.
void CEscientDVD::Install() {
    CDVDPlayer::Install();
    Reset();
}

void CEscientDVD::OnComponentIdle() {
    std::deque<std::unique_ptr<CEscientProc>> completed;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        // Swapping the list out lets Complete run without the lock. The mutex is not recursive, so
        // a completion that queued a procedure with it held would deadlock.
        completed.swap(m_completions);
    }
    for (const std::unique_ptr<CEscientProc>& proc : completed) proc->Complete(nullptr, this);
    bool changed = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_genreLock);
        // The flag is read and cleared in one locked step, so a change that comes later waits for
        // the next idle pass and is not lost. The broadcast follows once the lock is released.
        changed = std::exchange(m_bStatusChanged, false);
    }
    if (changed) BroadcastStatus();
}

void CEscientDVD::Reset() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    // Procedures still waiting are dropped, leaving the scan alone in the queue; queued commands
    // are not touched.
    m_procedures.clear();
    m_procedures.push_back(std::make_unique<CScanDatabaseProc>());
}

void CEscientDVD::Queue(std::unique_ptr<CEscientCommand> command) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_commandQueue.push_back(std::move(command));
}

void CEscientDVD::QueueProc(std::unique_ptr<CEscientProc> proc) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_procedures.push_back(std::move(proc));
}

int CEscientDVD::NQueuedCommands() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    return static_cast<int>(m_commandQueue.size());
}

int CEscientDVD::NProcedures() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    return static_cast<int>(m_procedures.size());
}

int CEscientDVD::CommandValid(int command) {
    // Rescan and play have no entry in the key table, so they are tested separately.
    return command == kRescanCommand || command == kPlayCommand || KeyOf(command) ? 1 : 0;
}

int CEscientDVD::ExecuteCommand(int command, int param) {
    if (command == kRescanCommand) {
        Reset();
        return 1;
    }
    if (command == kPlayCommand) {
        CEventServer::RegisterEvent(ID(), kPlayEvent, 0);
        // The parameter packs the genre index above the low 16 bits and the disc index in them:
        // 0x00020005 is genre 2, disc 5. The unsigned cast keeps a set top bit from producing a
        // negative index.
        const int genreIndex = static_cast<int>(static_cast<unsigned>(param) >> kGenreShift);
        std::lock_guard<std::recursive_mutex> lock(m_genreLock);
        // DiscInGenre takes the same lock again, which works only because it is recursive. Holding
        // it here keeps the genre and disc in place until the message is built. A disc found also
        // proves that the genre index used next is in range.
        const CDisc* disc = DiscInGenre(genreIndex, param & kDiscMask);
        if (!disc) return 0;
        const CDiscGenre& genre = *m_genres[static_cast<std::size_t>(genreIndex)];
        auto play = std::make_unique<CEscientCommand>(kGroupClass, kPlayCode);
        play->AddNumber2(genre.m_nID);
        // The numbers sent are one higher than those stored: position 0 goes out as "0001".
        play->AddNumber4(genre.m_nID2 + 1);
        play->AddNumber4(disc->m_nPosition + 1);
        play->AddNumber4(1);
        Queue(std::move(play));
        return 1;
    }
    const KeyCode* key = KeyOf(command);
    if (!key) return 0;
    Queue(std::make_unique<CEscientCommand>(kKeyClass, key->code));
    return 1;
}

int CEscientDVD::ReadDiscInfo(CQMFile* file, int version) {
    std::int32_t count = 0;
    // The layout mirrors WriteDiscInfo, a count followed by that many genres. A negative count is
    // refused before the library is touched.
    if (!file->ReadInt(count) || count < 0) return 0;
    std::lock_guard<std::recursive_mutex> lock(m_genreLock);
    for (int i = 0; i < count; ++i) {
        auto genre = std::make_unique<CDiscGenre>();
        if (!genre->Read(file, version)) return 0;
        m_genres.push_back(std::move(genre));
    }
    return 1;
}

int CEscientDVD::WriteDiscInfo(CQMFile* file, int version) {
    std::lock_guard<std::recursive_mutex> lock(m_genreLock);
    if (!file->WriteInt(static_cast<int>(m_genres.size()))) return 0;
    for (const std::unique_ptr<CDiscGenre>& genre : m_genres)
        if (!genre->Write(file, version)) return 0;
    return 1;
}

int CEscientDVD::LoadList(int genreIndex, CQMMSG* msg) {
    if (!msg) return 0;
    std::lock_guard<std::recursive_mutex> lock(m_genreLock);
    msg->PutInt(ID());
    // An unknown genre is answered with a count of 0 and still succeeds, so the panel receives an
    // empty list.
    if (genreIndex < 0 || genreIndex >= static_cast<int>(m_genres.size())) {
        msg->PutInt(0);
        return 1;
    }
    const CDiscGenre& genre = *m_genres[static_cast<std::size_t>(genreIndex)];
    // After the count, each disc is written as position, number and name, and the reader must take
    // them in that order.
    msg->PutInt(genre.NDiscs());
    for (int i = 0; i < genre.NDiscs(); ++i) {
        const CDisc* disc = genre.Disc(i);
        msg->PutInt(disc->m_nPosition);
        msg->PutInt(disc->m_nNumber);
        msg->PutString(disc->Name());
    }
    return 1;
}

int CEscientDVD::LoadGenres(CQMMSG* msg) {
    if (!msg) return 0;
    std::lock_guard<std::recursive_mutex> lock(m_genreLock);
    msg->PutInt(ID());
    msg->PutInt(static_cast<int>(m_genres.size()));
    for (const std::unique_ptr<CDiscGenre>& genre : m_genres) msg->PutString(genre->Name());
    return 1;
}

int CEscientDVD::GetStatus(CQMMSG* msg) {
    if (!msg) return 0;
    std::lock_guard<std::recursive_mutex> lock(m_genreLock);
    msg->PutInt(ID());
    msg->PutInt(m_nPlayMode);
    msg->PutInt(static_cast<int>(m_genres.size()));
    const CQMString current(m_currentDisc.c_str());
    // One number per genre, in the order LoadGenres sends the names, so a panel can match them by
    // place.
    for (const std::unique_ptr<CDiscGenre>& genre : m_genres) msg->PutInt(genre->ActiveDiscByName(current));
    return 1;
}

CDisc* CEscientDVD::DiscInGenre(int genreIndex, int index) {
    std::lock_guard<std::recursive_mutex> lock(m_genreLock);
    if (genreIndex < 0 || genreIndex >= static_cast<int>(m_genres.size())) return nullptr;
    // Only the genre index is checked here; the disc index is left to the genre, and callers test
    // the result for null.
    return m_genres[static_cast<std::size_t>(genreIndex)]->Disc(index);
}

int CEscientDVD::GetDVDArtwork(CDisc* disc, void* client, int sink, const CQMString&, int width, int height) {
    if (!disc) return 0;
    // The picture is fetched later by the queued procedure, so returning 1 means only that the
    // request was accepted.
    QueueProc(std::make_unique<CGetDVDArtProc>(disc, ID(), static_cast<CServerClient*>(client), static_cast<std::int16_t>(sink),
                                               width, height));
    return 1;
}

void CEscientDVD::TakeLibrary(std::vector<std::unique_ptr<CDiscGenre>> genres) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_genreLock);
        // If libraries A, B and C arrive in turn, taking B retires A, and taking C retires B and
        // frees A. A disc pointer therefore outlives one swap but not two.
        m_retired = std::exchange(m_genres, std::move(genres));
    }
    WriteDiscInfo();
    BroadcastDiscInfo();
}

std::string CEscientDVD::CurrentDisc() const {
    std::lock_guard<std::recursive_mutex> lock(m_genreLock);
    // The copy is made under the lock, so the caller's string is unaffected by later status
    // changes.
    return m_currentDisc;
}
