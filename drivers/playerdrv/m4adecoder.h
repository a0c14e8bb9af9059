#pragma once
#include <cstdint>

#include "drivers/playerdrv/decoder.h"

// MPEG-4 AAC (SBR included) as raw access units: after a restart the first packet is the
// stream's AudioSpecificConfig, every later one access units, decoded with libfaad.
class CM4ADecoder : public CDecoder {
public:
    static constexpr int kRoomBytes = 20000;
    static constexpr int kReserveBytes = 12000;

    CM4ADecoder(CQMPlayer& player, int streamParam);
    ~CM4ADecoder() override;

    int CanDecode(int type, int param) override;
    int HasRoom() override;
    void Feed(const std::uint8_t* data, int size) override;
    int Decode(int final) override;

private:
    void Configure(const std::uint8_t* data, int size);
    // Opens or keeps the device for the frame's format and writes its samples; false when the
    // device cannot be had.
    bool Play(const void* samples, unsigned long count, unsigned long rate, int channels);
    void FreeWorkMemory();

    void* m_pWork = nullptr;  // the library's decoder
};
