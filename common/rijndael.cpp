#include "common/rijndael.h"

#include <array>
#include <cstring>
#include <memory>

#include "common/qmstring.h"

namespace {

constexpr std::uint8_t XTime(std::uint8_t b) {
    return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1B : 0));
}

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

// The standard substitution box: multiplicative inverse in GF(2^8) followed by the affine map.
constexpr std::array<std::uint8_t, 256> MakeSBox() {
    std::array<std::uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        std::uint8_t inverse = 0;
        for (int y = 1; y < 256 && x != 0; ++y)
            if (Multiply(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
                inverse = static_cast<std::uint8_t>(y);
                break;
            }
        std::uint8_t s = inverse;
        std::uint8_t result = 0x63;
        for (int i = 0; i < 5; ++i) {
            result ^= s;
            s = static_cast<std::uint8_t>((s << 1) | (s >> 7));
        }
        box[static_cast<std::size_t>(x)] = result;
    }
    return box;
}

constexpr std::array<std::uint8_t, 256> kSBox = MakeSBox();

// Encryption T-table: one round's SubBytes and MixColumns for a byte in row 0; the other rows
// are byte rotations of it.
constexpr std::array<std::uint32_t, 256> MakeT0() {
    std::array<std::uint32_t, 256> t{};
    for (int x = 0; x < 256; ++x) {
        std::uint8_t s = kSBox[static_cast<std::size_t>(x)];
        t[static_cast<std::size_t>(x)] = (static_cast<std::uint32_t>(Multiply(s, 2)) << 24) |
                                         (static_cast<std::uint32_t>(s) << 16) | (static_cast<std::uint32_t>(s) << 8) |
                                         Multiply(s, 3);
    }
    return t;
}

constexpr std::array<std::uint32_t, 256> kT0 = MakeT0();

constexpr std::uint32_t Rotr8(std::uint32_t w, int n) { return (w >> (8 * n)) | (w << (32 - 8 * n)); }

std::uint32_t T(int row, std::uint8_t b) { return row == 0 ? kT0[b] : Rotr8(kT0[b], row); }

std::uint32_t ReadBigEndian(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

void WriteBigEndian(std::uint32_t w, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(w >> 24);
    p[1] = static_cast<std::uint8_t>(w >> 16);
    p[2] = static_cast<std::uint8_t>(w >> 8);
    p[3] = static_cast<std::uint8_t>(w);
}

std::uint32_t SubWord(std::uint32_t w) {
    return (static_cast<std::uint32_t>(kSBox[w >> 24]) << 24) | (static_cast<std::uint32_t>(kSBox[(w >> 16) & 0xFF]) << 16) |
           (static_cast<std::uint32_t>(kSBox[(w >> 8) & 0xFF]) << 8) | kSBox[w & 0xFF];
}

bool ValidLength(int n) { return n == 16 || n == 24 || n == 32; }

// ShiftRows offsets of rows 1..3 for 4, 6 and 8 columns.
int Shift(int columns, int row) {
    if (columns == 8) return row == 1 ? 1 : row + 1;
    return row;
}

}  // namespace

int CRijndael::MakeKey(const std::uint8_t* key, const std::uint8_t* chain, int keyLength, int blockLength) {
    if (!key || !ValidLength(keyLength) || !ValidLength(blockLength)) return 0;
    m_nKeyLength = keyLength;
    m_nBlockLength = blockLength;
    if (chain) {
        std::memcpy(m_chain, chain, static_cast<std::size_t>(blockLength));
        std::memcpy(m_chainCopy, chain, static_cast<std::size_t>(blockLength));
    }
    const int nk = keyLength / 4;
    const int nb = blockLength / 4;
    m_nRounds = 6 + (nk > nb ? nk : nb);
    const int total = nb * (m_nRounds + 1);
    std::uint32_t words[15 * 8];
    for (int i = 0; i < nk; ++i) words[i] = ReadBigEndian(key + 4 * i);
    std::uint32_t rcon = 0x01;
    for (int i = nk; i < total; ++i) {
        std::uint32_t temp = words[i - 1];
        if (i % nk == 0) {
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (rcon << 24);
            rcon = XTime(static_cast<std::uint8_t>(rcon));
        } else if (nk > 6 && i % nk == 4) {
            temp = SubWord(temp);
        }
        words[i] = words[i - nk] ^ temp;
    }
    for (int i = 0; i < total; ++i) m_encryptKeys[i / nb][i % nb] = words[i];
    m_bKeySet = true;
    return 1;
}

int CRijndael::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    if (!m_bKeySet || !in || !out) return 0;
    if (m_nBlockLength == 16)
        EncryptAes(in, out);
    else
        EncryptGeneral(in, out);
    return 1;
}

void CRijndael::EncryptAes(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint32_t s[4];
    for (int c = 0; c < 4; ++c) s[c] = ReadBigEndian(in + 4 * c) ^ m_encryptKeys[0][c];
    for (int r = 1; r < m_nRounds; ++r) {
        std::uint32_t t[4];
        for (int c = 0; c < 4; ++c)
            t[c] = T(0, static_cast<std::uint8_t>(s[c] >> 24)) ^ T(1, static_cast<std::uint8_t>(s[(c + 1) % 4] >> 16)) ^
                   T(2, static_cast<std::uint8_t>(s[(c + 2) % 4] >> 8)) ^ T(3, static_cast<std::uint8_t>(s[(c + 3) % 4])) ^
                   m_encryptKeys[r][c];
        std::memcpy(s, t, sizeof s);
    }
    for (int c = 0; c < 4; ++c) {
        std::uint32_t w = (static_cast<std::uint32_t>(kSBox[s[c] >> 24]) << 24) |
                          (static_cast<std::uint32_t>(kSBox[(s[(c + 1) % 4] >> 16) & 0xFF]) << 16) |
                          (static_cast<std::uint32_t>(kSBox[(s[(c + 2) % 4] >> 8) & 0xFF]) << 8) |
                          kSBox[s[(c + 3) % 4] & 0xFF];
        WriteBigEndian(w ^ m_encryptKeys[m_nRounds][c], out + 4 * c);
    }
}

// The round steps one by one on a state of 4 rows and nb columns (state[row][column]).
void CRijndael::EncryptGeneral(const std::uint8_t* in, std::uint8_t* out) const {
    const int nb = m_nBlockLength / 4;
    std::uint8_t state[4][8];
    auto addRoundKey = [&](int round) {
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r)
                state[r][c] ^= static_cast<std::uint8_t>(m_encryptKeys[round][c] >> (24 - 8 * r));
    };
    for (int c = 0; c < nb; ++c)
        for (int r = 0; r < 4; ++r) state[r][c] = in[4 * c + r];
    addRoundKey(0);
    for (int round = 1; round <= m_nRounds; ++round) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < nb; ++c) state[r][c] = kSBox[state[r][c]];
        for (int r = 1; r < 4; ++r) {
            std::uint8_t row[8];
            for (int c = 0; c < nb; ++c) row[c] = state[r][(c + Shift(nb, r)) % nb];
            std::memcpy(state[r], row, static_cast<std::size_t>(nb));
        }
        if (round != m_nRounds) {
            for (int c = 0; c < nb; ++c) {
                std::uint8_t a0 = state[0][c], a1 = state[1][c], a2 = state[2][c], a3 = state[3][c];
                state[0][c] = static_cast<std::uint8_t>(Multiply(a0, 2) ^ Multiply(a1, 3) ^ a2 ^ a3);
                state[1][c] = static_cast<std::uint8_t>(a0 ^ Multiply(a1, 2) ^ Multiply(a2, 3) ^ a3);
                state[2][c] = static_cast<std::uint8_t>(a0 ^ a1 ^ Multiply(a2, 2) ^ Multiply(a3, 3));
                state[3][c] = static_cast<std::uint8_t>(Multiply(a0, 3) ^ a1 ^ a2 ^ Multiply(a3, 2));
            }
        }
        addRoundKey(round);
    }
    for (int c = 0; c < nb; ++c)
        for (int r = 0; r < 4; ++r) out[4 * c + r] = state[r][c];
}

std::uint8_t* PadToBlockSize(CQMString text, int* length, std::uint8_t fill) {
    text.ConvertTochar();
    int n = text.GetType() == CQMSTRING_CHAR ? text.GetLength() : 0;
    int blocks = n == 0 ? 1 : (n + 15) / 16;
    int size = 16 * blocks;
    auto* buffer = new std::uint8_t[static_cast<std::size_t>(size)];
    std::memset(buffer, fill, static_cast<std::size_t>(size));
    if (n > 0) std::memcpy(buffer, text.RawBuffer(), static_cast<std::size_t>(n));
    if (length) *length = size;
    return buffer;
}

void MakeLoginResponse(const CQMString& challenge, const CQMString& password, std::uint8_t response[16]) {
    static constexpr std::uint8_t kZeroChain[16] = {};
    std::unique_ptr<std::uint8_t[]> key(PadToBlockSize(password, nullptr, 0));
    std::unique_ptr<std::uint8_t[]> plain(PadToBlockSize(challenge, nullptr, 0));
    CRijndael cipher;
    cipher.MakeKey(key.get(), kZeroChain, 16, 16);
    cipher.EncryptBlock(plain.get(), response);
}
