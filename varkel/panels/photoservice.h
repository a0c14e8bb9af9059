#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "varkel/panels/panelservice.h"
#include "varkel/panels/photolibrary.h"
#include "varkel/runtime/photopicture.h"
#include "varkel/panels/recordfaults.h"

class CServerClient;
class CWorkerPool;

// The photos tab (kind 11) of a house with a photo folder, and the screen saver's pictures: the
// album tree (11016 → 11017), each picture scaled to the box a panel names (11054 → 11000, on the
// worker pool, kept in a bounded memory cache), and the saver's next or previous picture of all
// albums (11048 → 11000, or 11001 when there is none). The folder is looked at again on each
// 11016 and every 30 s; a change sends 11003 to every panel. The saver's question for the tab to
// show on waking (15531) is answered with the home tab, and its notice 5052 is taken.
class CPhotoService : public CPanelService {
public:
    static constexpr std::uint32_t kScanMs = 30000;
    static constexpr std::size_t kCacheBytes = 64u * 1024 * 1024;

    explicit CPhotoService(CWorkerPool& workers) : m_workers(workers) {}
    void Configure(const std::optional<std::string>& folder);

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void Tick(std::uint32_t now) override;
    void ClientGone(CServerClient* client) override;
    std::vector<PanelTab> Tabs() const override;

private:
    using CacheKey = std::tuple<std::string, std::int64_t, std::uintmax_t, int, int>;
    // Thread-safe: the workers fill it.
    class Cache {
    public:
        std::shared_ptr<const CPanelPicture> Find(const CacheKey& key);
        void Keep(const CacheKey& key, std::shared_ptr<const CPanelPicture> picture);

    private:
        std::mutex m_lock;
        std::list<std::pair<CacheKey, std::shared_ptr<const CPanelPicture>>> m_entries;  // newest first
        std::size_t m_nBytes = 0;
    };

    void Rescan();
    void Tree(CClientLink& link, CQMMSG& record);
    void Picture(CClientLink& link, CQMMSG& record);
    void SaverPicture(CClientLink& link, CQMMSG& record);
    // The picture fitting the box, from the cache or made now (a worker's call); none when it does
    // not read.
    std::shared_ptr<const CPanelPicture> Scaled(const CPhotoLibrary::Picture& picture, int width, int height);

    CWorkerPool& m_workers;
    std::optional<CPhotoLibrary> m_library;
    std::uint32_t m_dwLastScan = 0;
    std::map<CServerClient*, int> m_saverPlaces;  // the screen saver's picture of each panel
    std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
    CRecordFaults m_faults{"photos"};
};
