#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/graphics/dibdc.h"

// What a cached face looks like; two faces are the same when every field is.
struct CFaceKey {
    std::uint16_t kind = 0;  // 0 rounded frame, 1 and 2 horizontal strips, 3 vertical strip, 4 rimmed gradient
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t radius = 0;
    std::uint16_t border = 0;
    std::uint16_t depth = 0;
    std::int32_t colourA = 0;  // kind 3: the strip's offset in the whole gradient
    std::int32_t colourB = 0;  // kind 3: the whole gradient's height
    std::uint32_t flags = 0;
    std::uint8_t fade = 0;

    bool operator==(const CFaceKey&) const = default;
};

class CDIBCacheEntry {
public:
    CDIBCacheEntry(const CFaceKey& key, std::unique_ptr<CDIBDC> image);
    // A face still referenced is reported; its image goes all the same.
    virtual ~CDIBCacheEntry();

    std::unique_ptr<CDIBDC> m_pImage;
    CFaceKey m_key;
    std::int32_t refCount = 0;
};

// Holds a face for as long as it is drawn: a cache entry (shared) or an image of its own.
class CDIBRef {
public:
    CDIBRef() = default;
    explicit CDIBRef(CDIBCacheEntry* entry);
    explicit CDIBRef(std::unique_ptr<CDIBDC> image);
    virtual ~CDIBRef();
    CDIBRef(const CDIBRef&) = delete;
    CDIBRef& operator=(const CDIBRef&) = delete;

    CDIBDC* GetImage() const { return m_pImage; }

private:
    CDIBCacheEntry* m_pEntry = nullptr;
    CDIBDC* m_pImage = nullptr;
    std::unique_ptr<CDIBDC> m_pOwned;
};

// The cache of rendered button and frame faces, charged by their memory and shrunk on demand;
// faces still referenced stay.
class CDIBServer {
public:
    static constexpr int kCapacity = 256;
    static constexpr std::uint32_t kPurgeTarget = 500000;
    static constexpr std::uint32_t kPurgeThreshold = 750000;

    CDIBServer() = default;
    virtual ~CDIBServer();
    CDIBServer(const CDIBServer&) = delete;
    CDIBServer& operator=(const CDIBServer&) = delete;

    // The cached face, rendered on a miss; null when none can be made or the table is full.
    CDIBCacheEntry* GetImage(int kind, int width, int height, int radius, int border, int depth, int colourA,
                             int colourB, std::uint32_t flags, int fade);
    // Drops unreferenced faces, oldest first, down to 500000 bytes, or to none with all.
    void Purge(bool all);
    void Clear();
    static std::unique_ptr<CDIBDC> RenderFace(const CFaceKey& key);
    // Pixels at 2 bytes, plus 1 for an alpha plane, over whole padded rows.
    static std::uint32_t ImageCost(CDIBDC& image);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    std::uint32_t GetTotalBytes() const { return m_totalBytes; }

private:
    std::vector<std::unique_ptr<CDIBCacheEntry>> m_entries;
    std::uint32_t m_totalBytes = 0;
};

extern CDIBServer* g_pImageService;
