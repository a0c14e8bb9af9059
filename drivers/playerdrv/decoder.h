#pragma once
#include <cstdint>
#include <memory>

#include "drivers/playerdrv/filebuffer.h"
#include "varkel/audio/mp3source.h"

class CQMPlayer;

// A stream decoder of the internal player: it keeps the compressed input, turns it into 16-bit
// PCM in the player's wave buffers and opens the device with the stream's format when sound first
// comes. The base plays WAV PCM as it comes. Decoders run on the player's comm thread only.
class CDecoder {
public:
    // The stream types of the packets.
    static constexpr int kMP3 = CMP3Source::kMP3Stream;
    static constexpr int kWAV = CMP3Source::kWAVStream;
    static constexpr int kM4A = CMP3Source::kM4AStream;

    CDecoder(CQMPlayer& player, int streamParam);
    virtual ~CDecoder() = default;
    CDecoder(const CDecoder&) = delete;
    CDecoder& operator=(const CDecoder&) = delete;

    virtual int CanDecode(int type, int param);
    virtual void Stop();
    virtual void Pause();
    virtual void Resume();
    virtual void Restart();
    virtual int HasRoom();
    // Plays out what is buffered before the decoder goes.
    virtual void Drain();
    virtual void Feed(const std::uint8_t* data, int size);
    virtual int WritePCM(int channels, int bits, int rate, const std::uint8_t* data, int size);
    // One step of decoding; nonzero when it made progress. final: the stream has ended, so the
    // reserve kept for a frame's look-ahead goes too.
    virtual int Decode(int final);

    int Started() const { return m_bStarted; }
    int OutputRate() const { return m_nOutputRate; }
    CFileBuffer& Input() { return *m_pInput; }

protected:
    CQMPlayer& m_player;
    const int m_nStreamParam;
    int m_bRestartPending = 1;
    std::unique_ptr<CFileBuffer> m_pInput;
    int m_nOutputRate = 0;
    int m_bStarted = 0;
};
