#pragma once
#include <cstdint>

class CQMString;

// The block cipher that answers the controller's login challenge: Rijndael as published, so
// AES (FIPS-197) for 16-byte blocks. Only single-block encryption is used.
class CRijndael {
public:
    CRijndael() = default;
    virtual ~CRijndael() = default;

    // Key and block lengths of 16, 24 or 32 bytes; 0 (nothing changed) otherwise.
    int MakeKey(const std::uint8_t* key, const std::uint8_t* chain, int keyLength, int blockLength);
    int EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

private:
    friend struct RijndaelPaths;  // lets the tests hold the two paths against each other
    void EncryptAes(const std::uint8_t* in, std::uint8_t* out) const;
    void EncryptGeneral(const std::uint8_t* in, std::uint8_t* out) const;

    bool m_bKeySet = false;
    std::uint32_t m_encryptKeys[15][8] = {};
    int m_nKeyLength = 0;
    int m_nBlockLength = 0;
    int m_nRounds = 0;
    std::uint8_t m_chain[32] = {};
    std::uint8_t m_chainCopy[32] = {};
};

// The text as 8-bit bytes, filled with fill up to a whole number of 16-byte blocks (at least
// one). The caller deletes[] the buffer.
std::uint8_t* PadToBlockSize(CQMString text, int* length, std::uint8_t fill);

// The 16-byte answer to a login challenge: AES-128 of the first 16 bytes of the zero-filled
// challenge under the first 16 bytes of the zero-filled password.
void MakeLoginResponse(const CQMString& challenge, const CQMString& password, std::uint8_t response[16]);
