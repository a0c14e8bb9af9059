#pragma once
#include <cstdint>

struct g726_state_s;

// The G.726 decoder of the cameras' sound: ADPCM codes to 16-bit linear samples (little-endian
// bytes). Law 2 and rate 4 are the only set-up the cameras use: 4 bits a code, 32 kbit/s. The
// codes of a byte are taken high nibble first (the first sample in bits 7-4), the order the
// cameras' 32 kbit/s parts have.
class G726 {
public:
    G726();
    ~G726();
    G726(const G726&) = delete;
    G726& operator=(const G726&) = delete;

    // The decoder's state back to its start (a new stream).
    void Reset();
    void SetLaw(int law) { m_nLaw = law; }
    void SetRate(int rate) { m_nRate = rate; }
    // Decodes bits / 8 bytes of codes into out, which holds 8 bytes per input byte: the bytes
    // produced (0 for a set-up other than law 2, rate 4).
    int Decode(std::uint8_t* out, const std::uint8_t* in, int flags, int bits);

private:
    g726_state_s* m_pState = nullptr;
    int m_nLaw = 2;
    int m_nRate = 4;
};
