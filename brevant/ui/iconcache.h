#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "common/qmtypes.h"

class CIcon;
class CQMImage;

// One icon per name and variant, shared by every button, tile and list of the panel.
class CIconCache {
public:
    CIconCache() = default;
    virtual ~CIconCache();
    CIconCache(const CIconCache&) = delete;
    CIconCache& operator=(const CIconCache&) = delete;

    // None for an empty name; else the shared icon, made (and requested) when new.
    CIcon* GetIcon(const CQMString& name, std::uint32_t variant);
    CIcon* Find(const CQMString& name, std::uint32_t variant) const;
    // Takes ownership unless an icon of that name and variant is already kept.
    void Add(CIcon* icon);
    bool Contains(const CIcon* icon) const;
    void FlushIcons();
    // Every cached picture and icon goes; the cache stays usable.
    void DeleteAll();
    // The named image of the cache, made (and requested) when new; only the name tells them apart.
    CQMImage* FindOrCreateImage(const CQMString& name);
    // The same, told apart by all six values of the request.
    CQMImage* FindOrCreateImage(const CQMString& name, COLORREF colour, int keyB, int requestKind, int keyD,
                                int param);
    // Deletes the images whose discard flag is set.
    void PurgeImages();
    int ImageCount() const { return static_cast<int>(m_images.size()); }

private:
    // The variants the theme recolours; the others count as plain.
    static std::uint32_t EffectiveVariant(std::uint32_t variant);

    std::vector<std::unique_ptr<CQMImage>> m_images;
    std::vector<std::unique_ptr<CIcon>> m_icons;
};

// Made at start-up, kept until shut-down.
extern CIconCache* g_pIconCache;
