#pragma once
#include <memory>
#include <vector>

#include "drivers/pk7drv/pk7manifestentry.h"

class CQMFile;

// What a resource file is to hold, in the order given: never twice the same entry, and never an
// entry whose source file is missing.
class CPK7Manifest {
public:
    CPK7Manifest() = default;
    virtual ~CPK7Manifest() = default;
    CPK7Manifest(CPK7Manifest&&) = default;
    CPK7Manifest& operator=(CPK7Manifest&&) = default;

    bool AddImage(const CQMString& name, const CQMString& path, int width, int height, int opacity);
    bool AddPhoto(const CQMString& name, const CQMString& path, int width, int height);
    bool AddFontPack(const CQMString& path);
    // True when the entry is listed now (it was, or its source file exists); false when its
    // source file is missing.
    bool Add(std::unique_ptr<CPK7ManifestEntry> entry);
    bool Contains(const CPK7ManifestEntry& entry) const;
    void Clear() { m_entries.clear(); }
    // A 32-bit count, then the entries; a failed entry ends the read with those before it kept.
    bool Read(CQMFile* file, int version);
    bool Write(CQMFile* file, int version) const;

    int Count() const { return static_cast<int>(m_entries.size()); }
    const CPK7ManifestEntry& Entry(int index) const { return *m_entries[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::unique_ptr<CPK7ManifestEntry>> m_entries;
};
