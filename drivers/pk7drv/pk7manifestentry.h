#pragma once
#include <cstdint>
#include <memory>

#include "common/qmstring.h"

class CQMFile;

// One line of a resource file's manifest: which source file on the controller's disk becomes
// what resource, at which size.
class CPK7ManifestEntry {
public:
    enum Type { kPhoto = 0, kFlatImage = 1, kImage = 2, kFontPack = 3 };

    CPK7ManifestEntry() = default;
    CPK7ManifestEntry(int type, int width, int height, int opacity, std::uint32_t background, const CQMString& name, const CQMString& path);
    virtual ~CPK7ManifestEntry() = default;

    std::unique_ptr<CPK7ManifestEntry> Clone() const { return std::make_unique<CPK7ManifestEntry>(*this); }
    // The numbers as 32-bit little-endian values, then the name and the path as file strings;
    // false at the first field that fails.
    bool Read(CQMFile* file);
    bool Write(CQMFile* file) const;
    // Every field the same, the strings compared case-sensitively.
    bool Equals(const CPK7ManifestEntry& other) const;

    int Type() const { return m_nType; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Opacity() const { return m_nOpacity; }
    std::uint32_t Background() const { return m_nBackground; }
    CQMString Name() const { return m_name; }
    CQMString Path() const { return m_path; }

private:
    int m_nType = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nOpacity = 0;
    std::uint32_t m_nBackground = 0;
    CQMString m_name;
    CQMString m_path;
};
