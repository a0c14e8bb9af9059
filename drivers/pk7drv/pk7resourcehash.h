#pragma once
#include <array>
#include <cstdint>

#include "drivers/pk7drv/md5.h"

// What the configuration hash reads of a remote: its ten resource files by index, and its
// options word.
class CPK7HashedRemote {
public:
    static constexpr int kResourceFiles = 10;

    virtual ~CPK7HashedRemote() = default;
    // The total size of the file's resource data; 0 for an empty file or none.
    virtual int ResourceDataSize(int index) = 0;
    // The file's 16-byte digest (asked only of files with data).
    virtual void ResourceDigest(int index, std::uint8_t* digest) = 0;
    virtual std::uint32_t Options() = 0;
};

// A remote's configuration hash: one digest over the count of its non-empty resource files, their
// digests in index order and the options' top byte times 1000. It changes whenever anything the
// remote must fetch again changes.
class CPK7ResourceHash {
public:
    explicit CPK7ResourceHash(CPK7HashedRemote& remote);
    virtual ~CPK7ResourceHash() = default;

    const std::uint8_t* Digest() const { return m_digest.data(); }
    // The hashed bytes.
    const std::uint8_t* Input() const { return m_input.data(); }
    int InputLength() const { return m_nInputLength; }

private:
    std::array<std::uint8_t, 4 + CPK7HashedRemote::kResourceFiles * CMD5::kDigestSize + 4> m_input{};
    int m_nInputLength = 0;
    std::array<std::uint8_t, CMD5::kDigestSize> m_digest{};
};
