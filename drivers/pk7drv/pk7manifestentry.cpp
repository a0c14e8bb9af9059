#include "drivers/pk7drv/pk7manifestentry.h"

#include "common/qmfile.h"

CPK7ManifestEntry::CPK7ManifestEntry(int type, int width, int height, int opacity, std::uint32_t background, const CQMString& name,
                                     const CQMString& path)
    : m_nType(type), m_nWidth(width), m_nHeight(height), m_nOpacity(opacity), m_nBackground(background), m_name(name), m_path(path) {}

bool CPK7ManifestEntry::Read(CQMFile* file) {
    std::int32_t type = 0, width = 0, height = 0, opacity = 0;
    std::uint32_t background = 0;
    if (!file || !file->ReadInt(type) || !file->ReadInt(width) || !file->ReadInt(height) || !file->ReadInt(opacity) ||
        !file->ReadDWORD(background) || !file->ReadString(m_name) || !file->ReadString(m_path))
        return false;
    m_nType = type;
    m_nWidth = width;
    m_nHeight = height;
    m_nOpacity = opacity;
    m_nBackground = background;
    return true;
}

bool CPK7ManifestEntry::Write(CQMFile* file) const {
    return file && file->WriteInt(m_nType) && file->WriteInt(m_nWidth) && file->WriteInt(m_nHeight) && file->WriteInt(m_nOpacity) &&
           file->WriteDWORD(m_nBackground) && file->WriteString(m_name) && file->WriteString(m_path);
}

bool CPK7ManifestEntry::Equals(const CPK7ManifestEntry& other) const {
    return m_nType == other.m_nType && m_nWidth == other.m_nWidth && m_nHeight == other.m_nHeight && m_nOpacity == other.m_nOpacity &&
           m_nBackground == other.m_nBackground && m_name.Compare(other.m_name) == 0 && m_path.Compare(other.m_path) == 0;
}
