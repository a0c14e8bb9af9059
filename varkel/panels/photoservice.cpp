/*
 * Serves the photo folder to panels: the album tree, scaled pictures by album and index, and a
 * screen saver's walk through all pictures. Configure sets up the library, and must run before
 * Records and Tabs are asked, since both depend on it. Answer sends each record to its handler;
 * Tick and Tree scan the folder again and broadcast when it changed. Reading and scaling run on
 * m_workers with copies of the picture entries, share only the locked cache, and leave the sending
 * to the Done step they return.
 */
#include "varkel/panels/photoservice.h"

#include <fstream>
#include <iterator>

#include "common/qmmsg.h"
#include "platform/clock.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/workerpool.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgTree = 11016;
constexpr std::int16_t kMsgPictureRequest = 11054;
constexpr std::int16_t kMsgPicture = 11000;
constexpr std::int16_t kMsgNoPicture = 11001;
constexpr std::int16_t kMsgChanged = 11003;
constexpr std::int16_t kMsgSaverPicture = 11048;
constexpr std::int16_t kMsgSaverNotice = 5052;
constexpr std::int16_t kMsgWakeTab = 15531;

// A file that does not open gives an empty vector.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes an album before its inner albums, each with both counts, so a reader knows how many
// albums follow. Pictures are only counted; a panel asks for them by index.
void PutTree(CQMMSG& record, const CPhotoLibrary::Album& album) {
    record.PutInt(album.id);
    record.PutString(CQMString(platform::FromUtf8(album.name).c_str()));
    record.PutInt(static_cast<std::int32_t>(album.pictures.size()));
    record.PutInt(static_cast<std::int32_t>(album.albums.size()));
    for (const CPhotoLibrary::Album& inner : album.albums) PutTree(record, inner);
}

// Null makes the "no picture" form: width and height 0 and no data.
CQMMSG PictureRecord(const CPanelPicture* picture) {
    CQMMSG answer(0, kMsgPicture);
    answer.PutInt(picture ? picture->width : 0);
    answer.PutInt(picture ? picture->height : 0);
    if (picture) answer.PutData(picture->jpeg.data(), static_cast<int>(picture->jpeg.size()));
    return answer;
}

}  // namespace

std::shared_ptr<const CPanelPicture> CPhotoService::Cache::Find(const CacheKey& key) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto at = m_entries.begin(); at != m_entries.end(); ++at)
        if (at->first == key) {
            // Moves the entry to the front without copying it, so the back of the list is the one
            // unused for longest.
            m_entries.splice(m_entries.begin(), m_entries, at);
            return m_entries.front().second;
        }
    return nullptr;
}

void CPhotoService::Cache::Keep(const CacheKey& key, std::shared_ptr<const CPanelPicture> picture) {
    std::lock_guard<std::mutex> lock(m_lock);
    // The size is taken before the pointer is moved away on the next line.
    m_nBytes += picture->jpeg.size();
    m_entries.emplace_front(key, std::move(picture));
    // Drops the oldest entries until the total fits, but keeps the newest even when it alone is
    // over the limit. A dropped picture lives on while a caller still holds its shared pointer.
    while (m_nBytes > kCacheBytes && m_entries.size() > 1) {
        m_nBytes -= m_entries.back().second->jpeg.size();
        m_entries.pop_back();
    }
}

void CPhotoService::Configure(const std::optional<std::string>& folder) {
    if (!folder) return;
    const std::filesystem::path path(*folder);
    // A relative folder is taken below the root folder.
    m_library.emplace(path.is_absolute() ? path : platform::MapPath(u"\\" + platform::FromUtf8(*folder)));
    // Scanned at once, so the first requests find a tree without waiting for Tick.
    m_library->Scan();
    m_dwLastScan = platform::TickCount();
}

std::vector<PanelTab> CPhotoService::Tabs() const {
    if (!m_library) return {};
    return {{11, "Photos"}};
}

std::vector<std::int16_t> CPhotoService::Records() const {
    // Without a library the tree and picture requests are not registered, which is why Tree and
    // Picture use m_library unchecked.
    if (!m_library) return {kMsgWakeTab, kMsgSaverNotice, kMsgSaverPicture};
    return {kMsgWakeTab, kMsgSaverNotice, kMsgSaverPicture, kMsgTree, kMsgPictureRequest};
}

void CPhotoService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    switch (record.MessageID()) {
    case kMsgWakeTab: {
        // The home tab is shown when the panel wakes.
        CQMMSG answer(record.SenderID(), kMsgWakeTab + 1);
        answer.PutInt(0);
        answer.PutInt(0);
        return link.Send(answer);
    }
    case kMsgSaverNotice:
        return;
    case kMsgSaverPicture:
        return SaverPicture(link, record);
    case kMsgTree:
        return Tree(link, record);
    default:
        return Picture(link, record);
    }
}

void CPhotoService::Rescan() {
    // Restarts the interval for Tick too, so a scan asked for by a panel puts off the next timed
    // one.
    m_dwLastScan = platform::TickCount();
    // Panels hear of a scan only when it found a change.
    if (!m_library->Scan()) return;
    CQMMSG changed(0, kMsgChanged);
    CServerHost::Broadcast(changed);
}

void CPhotoService::Tick(std::uint32_t now) {
    if (m_library && now - m_dwLastScan >= kScanMs) Rescan();
}

void CPhotoService::Tree(CClientLink& link, CQMMSG& record) {
    // The tree sent is fresh, and the indexes a panel then asks with refer to this scan.
    Rescan();
    CQMMSG answer(record.SenderID(), kMsgTree + 1);
    PutTree(answer, m_library->Root());
    link.Send(answer);
}

std::shared_ptr<const CPanelPicture> CPhotoService::Scaled(const CPhotoLibrary::Picture& picture, int width, int height) {
    // Time and size are part of the key, so a file replaced under the same name is scaled anew,
    // and the old entry ages out of the cache.
    const CacheKey key{picture.path.string(), picture.time, picture.size, width, height};
    if (auto kept = m_cache->Find(key)) return kept;
    std::optional<CPanelPicture> made = MakePanelPicture(ReadFileBytes(picture.path), width, height);
    // A failure is not cached; a later request tries the file again.
    if (!made) {
        CSystem::Report("photos: %s cannot be read as a picture, it is left out", picture.path.string().c_str());
        return nullptr;
    }
    auto shared = std::make_shared<const CPanelPicture>(std::move(*made));
    m_cache->Keep(key, shared);
    return shared;
}

// 11054 {sink, width, height, album, index, extra} → 11000 to the item's sink; width 0 when the
// picture is unknown or does not read.
void CPhotoService::Picture(CClientLink& link, CQMMSG& record) {
    std::int32_t sink = 0, width = 0, height = 0, album = 0, index = 0;
    CServerClient* client = &link.Client();
    if (!record.GetInt(&sink) || !record.GetInt(&width) || !record.GetInt(&height) || !record.GetInt(&album) || !record.GetInt(&index)) {
        m_faults.Trace(client->ID(), record.MessageID(), "is cut short");
        CQMMSG none = PictureRecord(nullptr);
        // The sink may not have been read, so the answer goes to the record's sender.
        return static_cast<void>(CServerHost::SendToClient(client, record.SenderID(), none));
    }
    const CPhotoLibrary::Album* found = m_library->FindAlbum(album);
    // The index may come from an older tree, so it is checked against the current one.
    if (!found || index < 0 || index >= static_cast<std::int32_t>(found->pictures.size())) {
        m_faults.Trace(client->ID(), record.MessageID(), "names an unknown album or picture");
        CQMMSG none = PictureRecord(nullptr);
        return static_cast<void>(CServerHost::SendToClient(client, static_cast<std::int16_t>(sink), none));
    }
    // A copy, because a rescan may replace the tree while the worker still needs the entry.
    const CPhotoLibrary::Picture picture = found->pictures[static_cast<std::size_t>(index)];
    // A picture made before goes at once; only a new one waits on a worker.
    if (auto kept = m_cache->Find({picture.path.string(), picture.time, picture.size, width, height})) {
        // The key is built from the same fields as in Scaled; if they differed, this lookup would
        // miss what Scaled kept.
        CQMMSG answer = PictureRecord(kept.get());
        return static_cast<void>(CServerHost::SendToClient(client, static_cast<std::int16_t>(sink), answer));
    }
    m_workers.Post(client, [this, client, sink, width, height, picture] {
        auto scaled = Scaled(picture, width, height);
        return CWorkerPool::Done([client, sink, scaled] {
            CQMMSG answer = PictureRecord(scaled.get());
            CServerHost::SendToClient(client, static_cast<std::int16_t>(sink), answer);
        });
    });
}

// 11048 {sink, width, height, step}: the next (+1) or previous (-1) picture of all albums, kept
// per panel and wrapping; one that does not read is passed over.
void CPhotoService::SaverPicture(CClientLink& link, CQMMSG& record) {
    std::int32_t sink = 0, width = 0, height = 0, step = 0;
    CServerClient* client = &link.Client();
    if (!record.GetInt(&sink) || !record.GetInt(&width) || !record.GetInt(&height) || !record.GetInt(&step)) {
        m_faults.Trace(client->ID(), record.MessageID(), "is cut short");
        sink = record.SenderID();
    }
    // Copied for the worker, as the pointers from AllPictures end with the next scan.
    std::vector<CPhotoLibrary::Picture> pictures;
    if (m_library)
        for (const CPhotoLibrary::Picture* picture : m_library->AllPictures()) pictures.push_back(*picture);
    if (pictures.empty()) {
        CQMMSG none(0, kMsgNoPicture);
        return static_cast<void>(CServerHost::SendToClient(client, static_cast<std::int16_t>(sink), none));
    }
    const int count = static_cast<int>(pictures.size());
    // A step of 0 counts as forward.
    const int direction = step < 0 ? -1 : 1;
    const auto place = m_saverPlaces.find(client);
    // Starts one off the wanted place, as the loop steps before it looks: forward from -1 gives
    // picture 0, backward from 0 gives the last one.
    const int from = place == m_saverPlaces.end() ? (direction > 0 ? -1 : 0) : place->second;
    m_workers.Post(client, [this, client, sink, width, height, pictures, count, direction, from] {
        std::shared_ptr<const CPanelPicture> shown;
        int at = from;
        // At most one full round, so a library in which nothing reads still ends, with the answer
        // 11001.
        for (int tried = 0; tried < count && !shown; ++tried) {
            // The second modulo lifts negative results: with 5 pictures, 0 - 1 gives 4. A place
            // left from a larger library also lands in range: 7 + 1 gives 3.
            at = ((at + direction) % count + count) % count;
            shown = Scaled(pictures[static_cast<std::size_t>(at)], width, height);
        }
        return CWorkerPool::Done([this, client, sink, shown, at] {
            // The place is stored in the Done step, not in the work itself, as m_saverPlaces has
            // no lock here.
            m_saverPlaces[client] = at;
            CQMMSG answer = shown ? PictureRecord(shown.get()) : CQMMSG(0, kMsgNoPicture);
            CServerHost::SendToClient(client, static_cast<std::int16_t>(sink), answer);
        });
    });
}

void CPhotoService::ClientGone(CServerClient* client) { m_saverPlaces.erase(client); }
