// The configuration hash over given resource files: the packed digests, the count and the
// options' top byte.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "drivers/pk7drv/md5.h"
#include "drivers/pk7drv/pk7resourcehash.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Ten files, each empty unless given a size; a file's digest is its index repeated.
class Remote : public CPK7HashedRemote {
public:
    int ResourceDataSize(int index) override { return sizes[static_cast<std::size_t>(index)]; }
    void ResourceDigest(int index, std::uint8_t* digest) override { std::memset(digest, 0xD0 + index, CMD5::kDigestSize); }
    std::uint32_t Options() override { return options; }

    std::array<int, kResourceFiles> sizes{};
    std::uint32_t options = 0;
};

Bytes Input(const CPK7ResourceHash& hash) { return Bytes(hash.Input(), hash.Input() + hash.InputLength()); }

Bytes MD5Of(const Bytes& bytes) {
    Bytes digest(CMD5::kDigestSize);
    CMD5::Compute(bytes.data(), static_cast<int>(bytes.size()), digest.data());
    return digest;
}

TEST(PK7ResourceHash, EmptyFilesLeaveTheCountAndTheOptionsTopByteTimes1000) {
    Remote remote;
    remote.options = (1u << 25) | (1u << 27) | 0x00FFFFFF;
    const CPK7ResourceHash hash(remote);
    const Bytes expected{0, 0, 0, 0, 0x10, 0x27, 0, 0};
    EXPECT_EQ(Input(hash), expected);
    EXPECT_EQ(Bytes(hash.Digest(), hash.Digest() + 16), MD5Of(expected));
    // The top byte at its largest still leaves the integer's own top byte 0.
    remote.options = 0xFF000000;
    EXPECT_EQ(Input(CPK7ResourceHash(remote)), (Bytes{0, 0, 0, 0, 0x18, 0xE4, 0x03, 0}));
}

TEST(PK7ResourceHash, TheDigestsOfNonEmptyFilesStandPackedInIndexOrder) {
    Remote remote;
    remote.sizes[2] = 100;
    remote.sizes[5] = 1;
    remote.options = 3u << 24;
    const CPK7ResourceHash hash(remote);
    Bytes expected{2, 0, 0, 0};
    expected.insert(expected.end(), 16, 0xD2);
    expected.insert(expected.end(), 16, 0xD5);
    expected.insert(expected.end(), {0xB8, 0x0B, 0, 0});
    ASSERT_EQ(hash.InputLength(), 40);
    EXPECT_EQ(Input(hash), expected);
    EXPECT_EQ(Bytes(hash.Digest(), hash.Digest() + 16), MD5Of(expected));
    // Any change the remote must fetch again changes the hash.
    const Bytes before(hash.Digest(), hash.Digest() + 16);
    remote.sizes[9] = 7;
    const CPK7ResourceHash grown(remote);
    EXPECT_EQ(grown.InputLength(), 56);
    EXPECT_NE(Bytes(grown.Digest(), grown.Digest() + 16), before);
}

TEST(PK7ResourceHash, AllTenFilesFillTheBuffer) {
    Remote remote;
    remote.sizes.fill(1);
    const CPK7ResourceHash hash(remote);
    EXPECT_EQ(hash.InputLength(), 168);
    EXPECT_EQ(hash.Input()[0], 10);
    EXPECT_EQ(hash.Input()[4 + 16 * 9], 0xD9);
}

}  // namespace
