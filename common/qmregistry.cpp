#include "common/qmregistry.h"

#include <cstring>

#include "common/qmassert.h"
#include "common/widetext.h"
#include "platform/programpath.h"

namespace {

constexpr std::size_t kMaxModulePath = 120;

// The program's name: its module file name between the last backslash and the last dot.
std::u16string ProgramName() {
    std::u16string path = platform::ProgramPath().substr(0, kMaxModulePath);
    std::size_t slash = path.rfind(u'\\');
    std::size_t dot = path.rfind(u'.');
    std::size_t begin = slash == std::u16string::npos ? 0 : slash + 1;
    bool dotAfterSlash = dot != std::u16string::npos && dot >= begin;
    if (slash == std::u16string::npos || !dotAfterSlash) QMAssert(__FILE__, __LINE__, 1);
    return path.substr(begin, dotAfterSlash ? dot - begin : std::u16string::npos);
}

}  // namespace

CQMRegistry::CQMRegistry(const CQMString& section) {
    CQMString name(ProgramName().c_str());
    CQMString wideSection(WideText(section).c_str());
    m_strKeyPath.Format(u"SOFTWARE\\Quillmont\\%s\\%s", static_cast<const char16_t*>(name),
                        static_cast<const char16_t*>(wideSection));
}

CQMRegistry::~CQMRegistry() = default;

int CQMRegistry::OpenKey(int forReading) {
    if (m_pKey) return 1;
    std::u16string path = WideText(m_strKeyPath);
    m_pKey = forReading ? platform::RegistryKey::OpenForReading(path) : platform::RegistryKey::OpenForWriting(path);
    return m_pKey ? 1 : 0;
}

bool CQMRegistry::Query(const CQMString& name, platform::RegistryValue& value) {
    return OpenKey(1) && m_pKey->QueryValue(WideText(name), value);
}

int CQMRegistry::ReadString(const CQMString& name, CQMString& value) {
    platform::RegistryValue stored;
    if (!Query(name, stored) || stored.type != platform::RegistryType::String) return 0;
    std::u16string text(stored.data.size() / 2, u'\0');
    if (!text.empty()) std::memcpy(text.data(), stored.data.data(), text.size() * 2);
    std::size_t terminator = text.find(u'\0');
    if (terminator != std::u16string::npos) text.resize(terminator);
    CQMString read;
    if (!read.Assign16(text.data(), static_cast<int>(text.size()))) return 0;
    value = read;
    return 1;
}

int CQMRegistry::ReadFixed(const CQMString& name, platform::RegistryType type, void* out, std::size_t size) {
    platform::RegistryValue stored;
    if (!Query(name, stored) || stored.type != type || stored.data.size() != size) return 0;
    std::memcpy(out, stored.data.data(), size);
    return 1;
}

int CQMRegistry::ReadDWORD(const CQMString& name, int& value) {
    return ReadFixed(name, platform::RegistryType::DWord, &value, sizeof value);
}
int CQMRegistry::ReadInt(const CQMString& name, int& value) { return ReadDWORD(name, value); }
int CQMRegistry::ReadUINT(const CQMString& name, unsigned int& value) {
    return ReadFixed(name, platform::RegistryType::DWord, &value, sizeof value);
}
int CQMRegistry::ReadBinary(const CQMString& name, std::int64_t& value) {
    return ReadFixed(name, platform::RegistryType::Binary, &value, sizeof value);
}

int CQMRegistry::WriteFixed(const CQMString& name, platform::RegistryType type, const void* bytes, std::size_t size) {
    if (!OpenKey(0)) return 0;
    platform::RegistryValue value;
    value.type = type;
    value.data.assign(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + size);
    return m_pKey->SetValue(WideText(name), value) ? 1 : 0;
}

int CQMRegistry::WriteString(const CQMString& name, const CQMString& value) {
    std::u16string text = WideText(value);
    return WriteFixed(name, platform::RegistryType::String, text.c_str(), (text.size() + 1) * 2);
}

int CQMRegistry::WriteDWORD(const CQMString& name, int value) {
    return WriteFixed(name, platform::RegistryType::DWord, &value, sizeof value);
}
int CQMRegistry::WriteInt(const CQMString& name, int value) { return WriteDWORD(name, value); }
int CQMRegistry::WriteUINT(const CQMString& name, unsigned int value) {
    return WriteFixed(name, platform::RegistryType::DWord, &value, sizeof value);
}
int CQMRegistry::WriteBinary(const CQMString& name, std::int64_t value) {
    return WriteFixed(name, platform::RegistryType::Binary, &value, sizeof value);
}
