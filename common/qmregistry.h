#pragma once
#include <cstdint>
#include <memory>

#include "common/qmstring.h"
#include "platform/registrykey.h"

// The settings of one section of the running program, under HKEY_LOCAL_MACHINE
// "SOFTWARE\Quillmont\<program>\<section>". The key opens on the first read or write, in the mode
// of that access, and stays so: a write after a read fails, so a program that writes uses an
// object of its own for it. Every read and write answers 1 on success, 0 on any failure (missing
// key or value, wrong type or size), and a failed read leaves the output as it was.
class CQMRegistry {
public:
    explicit CQMRegistry(const CQMString& section);
    CQMRegistry(const CQMRegistry&) = delete;
    CQMRegistry& operator=(const CQMRegistry&) = delete;
    virtual ~CQMRegistry();

    const CQMString& GetKeyPath() const { return m_strKeyPath; }
    int OpenKey(int forReading);

    int ReadString(const CQMString& name, CQMString& value);
    int ReadDWORD(const CQMString& name, int& value);
    int ReadInt(const CQMString& name, int& value);
    int ReadUINT(const CQMString& name, unsigned int& value);
    int ReadBinary(const CQMString& name, std::int64_t& value);  // a binary value of 8 bytes

    int WriteString(const CQMString& name, const CQMString& value);
    int WriteDWORD(const CQMString& name, int value);
    int WriteInt(const CQMString& name, int value);
    int WriteUINT(const CQMString& name, unsigned int value);
    int WriteBinary(const CQMString& name, std::int64_t value);

private:
    bool Query(const CQMString& name, platform::RegistryValue& value);
    int ReadFixed(const CQMString& name, platform::RegistryType type, void* out, std::size_t size);
    int WriteFixed(const CQMString& name, platform::RegistryType type, const void* bytes, std::size_t size);

    CQMString m_strKeyPath;
    std::unique_ptr<platform::RegistryKey> m_pKey;
};
