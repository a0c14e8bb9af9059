/*
 * Manages the music shares from creation by a plug-in to their release, and the one thread that
 * scans them. Requests put share ids in a queue, and ScanLoop takes them one by one and resolves
 * the playlists after each scan. m_shareMutex guards the shares, the queue and the id being
 * scanned, but is released during the scan itself, so m_nScanning is what keeps RemoveShare from
 * freeing a share in use. WriteShares and ReadShares carry the list across restarts.
 */
#include <algorithm>

#include "common/memoryfile.h"
#include "common/qmfile.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioshare.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

// The thread must be joined before the members go: destroying a joinable std::thread ends the
// program.
CAudioServer::~CAudioServer() { StopScans(); }

CAudioShare* CAudioServer::AddNewShare(const CQMString& name, const CQMString& shareName, const CQMString&,
                                       const CQMString&, int kind, CDeviceInterface* link, int, const CQMString&) {
    CSystem* system = CSystem::Instance();
    CAudioShare* share = system ? system->CreateAudioShare(kind, name, link) : nullptr;
    if (!share) {
        CCallLog::Record("AddNewShare(%s, %d) refused", NarrowText(name).c_str(), kind);
        return nullptr;
    }
    share->SetNames(name, shareName);
    int id;
    {
        // The id is taken and the share listed under one lock, so no other thread finds it
        // unnumbered. The lock ends before QueueScan, which takes the same mutex.
        std::lock_guard<std::mutex> lock(m_shareMutex);
        id = m_nNextShareID++;
        share->SetID(id);
        m_shares.emplace_back(share);
    }
    CCallLog::Record("AddNewShare(%d, %d, %s)", id, kind, NarrowText(name).c_str());
    if (kind != CAudioShare::kFileShare) QueueScan(id);
    if (system) system->NotifyWrite();
    return share;
}

void CAudioServer::RemoveShare(int id) {
    std::unique_ptr<CAudioShare> removed;
    {
        std::unique_lock<std::mutex> lock(m_shareMutex);
        // Waits only for a scan of this very share; the wait releases the mutex so that ScanLoop
        // can finish. Calling this from within that share's own ScanShare would wait forever.
        m_scanChanged.wait(lock, [&] { return m_nScanning != id; });
        m_scanQueue.erase(std::remove(m_scanQueue.begin(), m_scanQueue.end(), id), m_scanQueue.end());
        auto found = std::find_if(m_shares.begin(), m_shares.end(), [id](const auto& share) { return share->ID() == id; });
        if (found == m_shares.end()) return;
        // Moved out so that the share's destructor runs at the end of the method, after the mutex
        // is released.
        removed = std::move(*found);
        m_shares.erase(found);
    }
    CCallLog::Record("RemoveShare(%d)", id);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CAudioServer::NShareNames() {
    std::lock_guard<std::mutex> lock(m_shareMutex);
    return static_cast<int>(m_shares.size());
}

CAudioShare* CAudioServer::X_GetShare(int i) {
    std::lock_guard<std::mutex> lock(m_shareMutex);
    return i >= 0 && i < static_cast<int>(m_shares.size()) ? m_shares[static_cast<std::size_t>(i)].get() : nullptr;
}

CAudioShare* CAudioServer::ShareByIDLocked(int id) {
    for (const auto& share : m_shares)
        if (share->ID() == id) return share.get();
    return nullptr;
}

CAudioShare* CAudioServer::ShareByID(int id) {
    std::lock_guard<std::mutex> lock(m_shareMutex);
    return ShareByIDLocked(id);
}

void CAudioServer::NotifySharesChanged() { CCallLog::Record("NotifySharesChanged()"); }

void CAudioServer::RefreshAudio(int shareId) {
    CCallLog::Record("RefreshAudio(%d)", shareId);
    CAudioShare* share = ShareByID(shareId);
    if (share && share->Kind() != CAudioShare::kFileShare) QueueScan(shareId);
}

void CAudioServer::QueueScan(int id) {
    std::lock_guard<std::mutex> lock(m_shareMutex);
    // An id already waiting is not queued twice. One being scanned has left the queue, so a
    // request during its scan brings another scan afterwards.
    if (std::find(m_scanQueue.begin(), m_scanQueue.end(), id) != m_scanQueue.end()) return;
    m_scanQueue.push_back(id);
    // The thread starts with the first request, and again after StopScans has joined the earlier
    // one.
    if (!m_scanThread.joinable()) m_scanThread = std::thread([this] { ScanLoop(); });
    m_scanChanged.notify_all();
}

// One scan at a time, in the order asked: a share's scan copies into the house's library, which
// two at once would interleave.
void CAudioServer::ScanLoop() {
    std::unique_lock<std::mutex> lock(m_shareMutex);
    for (;;) {
        m_scanChanged.wait(lock, [this] { return m_bScanExit || !m_scanQueue.empty(); });
        if (m_bScanExit) return;
        const int id = m_scanQueue.front();
        m_scanQueue.pop_front();
        CAudioShare* share = ShareByIDLocked(id);
        if (!share) continue;
        // Set before the mutex is released: from here RemoveShare waits, and the raw pointer stays
        // valid through the scan.
        m_nScanning = id;
        lock.unlock();
        CCallLog::Record("ScanShare(%d)", id);
        const int scanned = share->ScanShare();
        CCallLog::Record("ScanShare(%d) done %d", id, scanned);
        ResolvePlaylists();
        lock.lock();
        m_nScanning = 0;
        // Wakes a RemoveShare waiting for this scan; it shares the condition with this loop, hence
        // notify_all.
        m_scanChanged.notify_all();
    }
}

void CAudioServer::StopScans() {
    // Raised before the join, so that a long scan which looks at the flag can end early.
    CAudioShare::RequestScanStop(true);
    {
        std::lock_guard<std::mutex> lock(m_shareMutex);
        m_bScanExit = true;
        m_scanQueue.clear();
        m_scanChanged.notify_all();
    }
    // Joined without the mutex, which ScanLoop needs to take again after its scan; holding it here
    // would deadlock.
    if (m_scanThread.joinable()) m_scanThread.join();
    std::lock_guard<std::mutex> lock(m_shareMutex);
    // Both flags are reset, so a later QueueScan can start a new thread that does not end at once.
    m_bScanExit = false;
    CAudioShare::RequestScanStop(false);
}

void CAudioServer::FreeShares() {
    // Comes first, since the scan thread uses the shares, the playlists and the library freed
    // below.
    StopScans();
    std::vector<std::unique_ptr<CAudioShare>> shares;
    {
        std::lock_guard<std::mutex> lock(m_shareMutex);
        // Swapped out so that the destructors run without the mutex; other threads see an empty
        // list meanwhile.
        shares.swap(m_shares);
        m_nNextShareID = 1;
    }
    shares.clear();
    std::vector<std::unique_ptr<CPlaylist>> playlists;
    {
        std::lock_guard<std::mutex> lock(m_libraryMutex);
        playlists.swap(m_playlists);
    }
    playlists.clear();
    m_database.RemoveAll();
}

bool CAudioServer::HasShares() { return NShareNames() > 0; }

int CAudioServer::WriteShares(CQMFile* file) {
    std::lock_guard<std::mutex> lock(m_shareMutex);
    if (!file->WriteInt(static_cast<std::int32_t>(m_shares.size()))) return 0;
    for (const auto& share : m_shares) {
        // The share writes into memory first, so that its length can stand before its data.
        // ReadShares can then pass over the data of a share it cannot make and still find the next
        // record.
        CMemoryFile data;
        if (!share->WriteShareData(&data)) return 0;
        if (!file->WriteInt(share->Kind()) || !file->WriteString(share->Name()) || !file->WriteString(share->ShareName()) ||
            !file->WriteInt(share->ID()) || !file->WriteInt(data.GetLength()) ||
            (data.GetLength() > 0 && !file->WriteBytes(data.GetData(), data.GetLength())))
            return 0;
    }
    return 1;
}

// A share whose kind no plug-in serves any longer is reported and left out; its id is not
// handed out again.
int CAudioServer::ReadShares(CQMFile* file) {
    std::int32_t count = 0;
    if (!file->ReadInt(count) || count < 0) return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t kind = 0, id = 0, length = 0;
        CQMString name, shareName;
        // The length is checked against the file's size before it is used to allocate the buffer.
        // A failure here ends the reading, but shares already added stay.
        if (!file->ReadInt(kind) || !file->ReadString(name) || !file->ReadString(shareName) || !file->ReadInt(id) ||
            !file->ReadInt(length) || length < 0 || length > file->GetLength())
            return 0;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        if (length > 0 && !file->ReadBytes(bytes.data(), length)) return 0;
        {
            std::lock_guard<std::mutex> lock(m_shareMutex);
            // Raised even when the share is then left out: after id 7 the next new share gets at
            // least 8.
            m_nNextShareID = std::max(m_nNextShareID, id + 1);
        }
        CSystem* system = CSystem::Instance();
        std::unique_ptr<CAudioShare> share(system ? system->CreateAudioShare(kind, name, nullptr) : nullptr);
        CMemoryFile data;
        if (length > 0) data.Write(bytes.data(), length);
        // Named and numbered before its data is read: a share keeps files of its own by its id.
        if (share) {
            share->SetNames(name, shareName);
            share->SetID(id);
        }
        // On a failure the unique_ptr frees a share that was made but could not read its data, and
        // the loop goes on with the next record.
        if (!share || !share->ReadShareData(&data)) {
            CSystem::Report("share %d (%s) of kind %d could not be made again; it is left out", id,
                            NarrowText(name).c_str(), kind);
            continue;
        }
        std::lock_guard<std::mutex> lock(m_shareMutex);
        m_shares.push_back(std::move(share));
    }
    return 1;
}
