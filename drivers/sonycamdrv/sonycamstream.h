#pragma once
#include <cstdint>

#include "varkel/audio/g726.h"
#include "varkel/links/httpbuffer.h"

// The camera's one stream cut into what it carries: picture parts at "Content-Type: image/jpeg"
// and G.726 sound parts at "Content-Type: audio/32kadpcm", each part's payload ending at the
// first CR LF after its header.
class CSonyCamStream {
public:
    static constexpr int kBufferBytes = 150000;
    static constexpr int kWarnBytes = 100000;
    // Sound is looked at once this much has gathered, so that a part is whole.
    static constexpr int kAudioBytes = 5000;
    static constexpr char kVideoMarker[] = "Content-Type: image/jpeg";
    static constexpr char kAudioMarker[] = "Content-Type: audio/32kadpcm";

    class Receiver {
    public:
        virtual ~Receiver() = default;
        // One picture part, from its marker up to the next one; valid during the call.
        virtual void OnPicturePart(const std::uint8_t* part, int length) = 0;
        virtual void OnPCM(const std::uint8_t* pcm, int bytes) = 0;
    };

    CSonyCamStream();
    // The stream's bytes come into this buffer (ReadFrom).
    CHTTPBuffer& Video() { return m_video; }
    // A new connection: its bytes start anew, and so does the decoder.
    void Restart();
    // The last n bytes that came into the video buffer, with the sound decoded when wanted.
    // False when no marker came in more than kWarnBytes.
    bool Received(int n, bool audio, Receiver& receiver);

private:
    // The sound parts gathered; false once a part was cut short (the buffer is then emptied).
    bool DecodeAudioPart(Receiver& receiver);

    CHTTPBuffer m_video;
    CHTTPBuffer m_audio;
    G726 m_decoder;
};
