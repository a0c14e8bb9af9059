#include "drivers/pk7drv/pk7resourcehash.h"

namespace {

void PutLittleEndian(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

CPK7ResourceHash::CPK7ResourceHash(CPK7HashedRemote& remote) {
    std::uint32_t n = 0;
    for (int index = 0; index < CPK7HashedRemote::kResourceFiles; ++index) {
        if (remote.ResourceDataSize(index) == 0) continue;
        remote.ResourceDigest(index, m_input.data() + 4 + CMD5::kDigestSize * n);
        ++n;
    }
    PutLittleEndian(m_input.data(), n);
    PutLittleEndian(m_input.data() + 4 + CMD5::kDigestSize * n, (remote.Options() >> 24) * 1000);
    m_nInputLength = static_cast<int>(8 + CMD5::kDigestSize * n);
    CMD5::Compute(m_input.data(), m_nInputLength, m_digest.data());
}
