#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "drivers/pk7drv/md5.h"
#include "drivers/pk7drv/pk7manifest.h"
#include "drivers/pk7drv/pk7resource.h"
#include "varkel/runtime/qmtimer.h"

class CPK7Button;
class CPK7Stream;
class CSystemComponent;

// One named set of a remote's resources: built from a manifest, kept on the controller's disk so
// that a restart need not rebuild it, and sent as one data block named by its MD5 digest. The
// remote draws a resource by that digest and the resource's offset in the block.
class CPK7ResourceFile {
public:
    static constexpr int kVersion = 369;
    static constexpr int kLargestLabelFont = 40;
    static constexpr int kSmallestFittedFont = 11;

    explicit CPK7ResourceFile(const CQMString& path) : m_path(path) {}
    virtual ~CPK7ResourceFile() = default;

    void Clear();
    // What was read before a damaged or cut file ends stays; the data count as valid only when
    // the whole file was read with them.
    void Load(bool withData);
    // False at once while the data are released, else at the first write that fails.
    bool Save();
    // Every entry of the manifest is listed here and its source is not newer than this file.
    bool IsCurrent(const CPK7Manifest& manifest);
    // Progress goes out under the component's name when one is given.
    bool Build(CSystemComponent* progress, const CPK7Manifest& manifest);
    std::uint32_t DataSize() const;
    std::uint32_t NextOffset() const;
    void ComputeDigest();
    void ReleaseData();
    // The block's length in a packet of its own, then the block in packets of at most 1024.
    void SendBlock(CPK7Stream& stream) const;

    CPK7Resource* FindResource(const CQMString& name) const;
    // The font whose size (its name) is closest; the first of equals.
    CPK7Resource* NearestFont(int size) const;
    int TextWidthAt(int size, const CQMString& text) const;
    CQMString EllipsizeAt(int size, const CQMString& text, int maxWidth) const;
    // One label size for a row of buttons: the largest, from their smallest and at most 40 down,
    // whose font fits every label within its button less a pixel each side; 11 or less when none
    // does (a button already below 12 keeps the row there).
    void FitFontSize(const std::vector<CPK7Button*>& buttons) const;

    const CQMString& Path() const { return m_path; }
    const CPK7Manifest& Manifest() const { return m_manifest; }
    bool DataValid() const { return m_bDataValid; }
    const std::uint8_t* Digest() const { return m_digest; }
    int ResourceCount() const { return static_cast<int>(m_resources.size()); }
    const CPK7Resource& Resource(int index) const { return *m_resources[static_cast<std::size_t>(index)]; }
    void AddResource(std::unique_ptr<CPK7Resource> resource) { m_resources.push_back(std::move(resource)); }
    const CQMTimer& AgeTimer() const { return m_ageTimer; }

private:
    bool Read(CQMFile& file, bool withData);
    // The pack's fonts in order, up to the first that does not read.
    void AddFontPack(const CQMString& path);
    std::vector<std::uint8_t> DataBlock() const;

    CQMString m_path;
    CPK7Manifest m_manifest;
    bool m_bDataValid = true;
    std::vector<std::unique_ptr<CPK7Resource>> m_resources;
    std::uint8_t m_digest[CMD5::kDigestSize] = {};
    CQMTimer m_ageTimer;
};
