/*
 * Turns MP3 bytes into stereo 16-bit PCM with libmpg123, but finds the frames itself and feeds the
 * library one whole frame at a time. Bytes move from the input buffer to m_ring, where FrameStep
 * brings a frame to the front, checks it and has it decoded into the wave buffers. Feed starts a
 * stream once enough is held: Probe reads its rate without using up the bytes, then StartOutput
 * opens the device and reads them again. A change of rate is only noted while decoding, and the
 * next Feed acts on it.
 */
#include "drivers/playerdrv/mp3decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

#include "drivers/playerdrv/qmplayer.h"
#include "platform/clock.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = ".\\mp3decoder";
constexpr int kOutputLine = 404;
constexpr int kRelockLine = 742;
constexpr int kLongestFrame = 1441;

bool ReopenRate(int rate) { return rate == 8000 || rate == 22050 || rate == 44100; }
}  // namespace

CMP3Decoder::CMP3Decoder(CQMPlayer& player, int streamParam) : CDecoder(player, streamParam) {}

CMP3Decoder::~CMP3Decoder() { FreeFrameDecoder(); }

int CMP3Decoder::CanDecode(int type, int) { return type == kMP3 || type == kWAV ? 1 : 0; }

void CMP3Decoder::Feed(const std::uint8_t* data, int size) {
    // The change was noted in FrameStep, in the middle of decoding, when the wave buffers could
    // still hold sound at the old rate. That sound has to be played out before the device is
    // opened anew.
    if (m_nPendingRate && m_nPendingChannels) {
        // The core may go on queuing while the device plays out at its old rate.
        m_player.QMUnlock();
        m_player.TraceText("RESET WAV");
        m_player.DrainWaveOut();
        m_player.CloseWaveOut();
        // The lock is taken again before StartOutput touches the buffers.
        m_player.QMLock(kSource, kRelockLine);
        m_player.TraceText("RESET WAV COMPLETE");
        StartOutput(m_nPendingRate, m_nPendingChannels, 0);
        m_nPendingRate = m_nPendingChannels = 0;
    }
    CWAVEBuffer& buffers = m_player.WaveBuffers();
    if (m_player.TraceOn()) {
        const platform::SystemTime now = platform::LocalTime();
        m_player.TraceText("%02d:%02d:%02d:%03d MP3: Size %6d Free %2d WaveDev %2d Ready %2d FileBuf %5d", now.wHour,
                           now.wMinute, now.wSecond, now.wMilliseconds, size, buffers.FreeCount(), buffers.AtDevice(),
                           buffers.ReadyCount(), m_pInput->Size());
    }
    m_pInput->Append(data, size);
    while (buffers.FreeCount() > 2 && !m_bRestartPending) {
        if (!m_bStarted || m_pInput->Unread() <= kReserveBytes) break;
        // A failed frame only ends this call. The restart of the frame decoder is left to Decode.
        if (!DecodeFrame(0)) return;
    }
    // Until more than kStartBytes are held, packets just collect and nothing is decoded.
    if (!m_bRestartPending || m_pInput->Size() <= kStartBytes) return;
    m_bStarted = 1;
    m_bRestartPending = 0;
    m_pInput->Rewind();
    int rate = 0;
    int channels = 0;
    if (Probe(&rate, &channels)) StartOutput(rate, channels, 1);
}

// Looks for the first frame header and reports its rate and channels. Its decoder and ring are
// thrown away afterwards, since StartOutput begins again from the same bytes.
bool CMP3Decoder::Probe(int* rate, int* channels) {
    if (!AllocateFrameDecoder()) return false;
    ResetFrameState();
    // With keep set, reading only moves the read position, and the Rewind that follows undoes it.
    // Otherwise the start of the stream would be lost to the probe.
    m_pInput->SetKeep(1);
    ReadIntoRing(kRingBytes);
    m_pInput->Rewind();
    const int at = FindSync();
    CMP3FrameHeader header;
    const bool found = at >= 0 && header.Unpack(m_ring.data() + at) && header.Rate();
    if (found) {
        *rate = header.Rate();
        *channels = header.Channels();
    }
    ResetFrameState();
    FreeFrameDecoder();
    return found;
}

// The device always gets stereo, whatever the stream's channels: mono is written to both.
int CMP3Decoder::StartOutput(int rate, int /*channels*/, int reinitialise) {
    if (reinitialise) ResetFrameState();
    if (!m_player.OpenWaveOut(platform::PcmFormat(static_cast<std::uint32_t>(rate), 16, 2))) {
        Stop();
        return 0;
    }
    // Set before any frame is decoded, because FrameStep compares each frame's rate with it and
    // would note the same change again.
    m_nOutputRate = rate;
    // Must come before keep is cleared. From then on Read removes bytes from the front, and these
    // are the bytes just read only if the position was 0: at position 500, reading 100 would
    // remove the first 100 instead.
    m_pInput->Rewind();
    m_pInput->SetKeep(0);
    if (!PreRead()) {
        m_player.TraceText("ERROR IN MP3PREREAD");
        Stop();
        return 0;
    }
    CWAVEBuffer& buffers = m_player.WaveBuffers();
    int failures = 0;
    // Fills the wave buffers before the device is given the first one, so that playing starts with
    // a supply.
    while (buffers.FreeCount() > 2 && m_pInput->Size() >= kLongestFrame) {
        if (DecodeFrame(0)) continue;
        // Failures are counted over the whole loop, not in a row. Once m_bNeedData is set
        // DecodeFrame refuses at once and the input no longer shrinks, so this count is also what
        // ends the loop.
        if (++failures > kMaxFailures) {
            m_player.TraceText("ERROR IN MP3DECODE WOM_OPEN");
            Stop();
            return 0;
        }
    }
    m_player.TraceText("Starting WAVEOUT");
    while (m_player.WriteNextBuffer()) {
    }
    return 1;
}

// Starts over with a new library decoder and an empty ring, since what the old one kept from
// earlier frames does not belong to the bytes that come next. Resetting also clears m_bNeedData,
// without which DecodeFrame would go on refusing. Returns 0 when there was nothing to read.
int CMP3Decoder::PreRead() {
    FreeFrameDecoder();
    if (!AllocateFrameDecoder()) return 0;
    ResetFrameState();
    return ReadIntoRing(kRingBytes) > 0 ? 1 : 0;
}

int CMP3Decoder::Decode(int final) {
    CWAVEBuffer& buffers = m_player.WaveBuffers();
    if (!m_bStarted || buffers.FreeCount() <= 1) return 0;
    if (m_pInput->Unread() < (final ? 1 : kReserveBytes)) {
        // At the end of the stream the input may be empty while the ring still holds frames, so
        // decoding goes on until the ring is empty too.
        if (!final || m_ring.empty()) return 0;
    }
    if (DecodeFrame(final)) return 1;
    m_player.TraceText(m_bNeedData ? "ERROR:Stream Empty, trying to restart decoder..."
                                   : "ERROR:Can't Decode Stream, trying to restart decoder...");
    // A frame that failed is not the end: the decoder is made anew and tries the bytes that
    // follow, up to the permitted number of failures.
    if (!PreRead()) {
        m_player.TraceText("ERROR IN MP3PREREAD");
        return 0;
    }
    int failures = 0;
    while (buffers.FreeCount() > 2 && m_pInput->Unread() > (final ? 0 : kRefillBytes)) {
        if (!DecodeFrame(final) && ++failures > kMaxFailures) return 0;
    }
    m_player.TraceText("Decoder Restart OK");
    return 1;
}

int CMP3Decoder::DecodeFrame(int final) {
    if (m_bNeedData || !m_pFrameDecoder) return 0;
    const int samples = FrameStep(final);
    // Zero samples is a success, since the library may take a frame without giving sound for it
    // yet.
    if (samples < 0) return 0;
    // The count is limited to the room left, so the ring does not grow past kRingBytes.
    if (m_bRefill && m_bStarted) ReadIntoRing(std::min(kRefillBytes, kRingBytes - static_cast<int>(m_ring.size())));
    return 1;
}

void CMP3Decoder::Fail(const char* text) { m_player.TraceText("%s", text); }

// Returns the samples written, or -1. A failure either sets m_bNeedData, which stops decoding
// until the state is reset, or takes bytes off the ring, so that the next call searches further on
// and does not meet the same candidate again.
int CMP3Decoder::FrameStep(int final) {
    m_bRefill = false;
    // A frame header is four bytes long, so fewer cannot hold one.
    if (m_ring.size() <= 3) {
        Fail("Stream Empty1");
        m_bNeedData = true;
        return -1;
    }
    const int at = FindSync();
    if (at < 0) {
        Fail("Stream Empty2");
        m_ring.erase(m_ring.begin(), m_ring.end() - 3);  // a sync may begin in the last bytes
        m_bNeedData = true;
        return -1;
    }
    // From here on the candidate is at the front of the ring, where SkipCandidate and
    // DecodeWithLibrary expect it.
    m_ring.erase(m_ring.begin(), m_ring.begin() + at);
    CMP3FrameHeader header;
    if (!header.Unpack(m_ring.data())) {
        Fail("Error In UnpackFrameHeadher");
        SkipCandidate();
        return -1;
    }
    if (!header.Check()) {
        Fail("Error In CheckHeader");
        SkipCandidate();
        return -1;
    }
    const int length = header.FrameLength();
    const int ring = static_cast<int>(m_ring.size());
    // A frame header must follow (another stream's may), unless the stream has ended with this
    // frame: a stretch of other bytes that merely looks like a header is never decoded.
    const bool last = final && ring == length;
    // The four extra bytes are the next header. A frame of 417 bytes needs 421 in the ring, unless
    // the stream has ended and the ring holds exactly 417.
    if (ring < length + (last ? 0 : 4)) {
        Fail("Error In headerSideInfoCurrentLength");
        m_bNeedData = true;
        return -1;
    }
    CMP3FrameHeader next;
    if (!last && !ValidHeaderAt(static_cast<std::size_t>(length), &next)) {
        Fail("Error In CheckHeader");
        SkipCandidate();
        return -1;
    }
    if (header.Rate() != m_nOutputRate && ReopenRate(header.Rate())) {
        m_nPendingRate = header.Rate();
        m_nPendingChannels = header.Channels();
    }
    const int samples = DecodeWithLibrary(length);
    if (samples < 0) return -1;
    // Refilling waits until there is room for a full kRefillBytes, so bytes are moved in larger
    // pieces. A frame that gave no samples asks for more at once.
    m_bRefill = kRingBytes - static_cast<int>(m_ring.size()) >= kRefillBytes || samples == 0;
    return samples;
}

// Compares two headers without the bits that may change from frame to frame within a stream.
bool CMP3Decoder::SameStream(std::uint32_t word) const {
    return (word & ~CMP3FrameHeader::kVaryingBits) == (m_nReference & ~CMP3FrameHeader::kVaryingBits);
}

// Returns the place of the first sync that fits the reference header, or -1. Without a reference
// the first sync found becomes it and is returned at once; FrameStep then checks the header and
// the one after it.
int CMP3Decoder::FindSync() {
    // Written as a sum because the size is unsigned: size() - 3 would wrap round on a ring of
    // fewer than three bytes.
    for (std::size_t i = 0; i + 3 < m_ring.size(); ++i) {
        if (!CMP3FrameHeader::IsSync(m_ring.data() + i)) continue;
        const std::uint32_t word = CMP3FrameHeader::Word(m_ring.data() + i);
        if (!m_nReference) m_nReference = word;
        if (SameStream(word)) return static_cast<int>(i);
        // Another stream begins here when its frame is followed by one of its own kind.
        CMP3FrameHeader header;
        CMP3FrameHeader next;
        // The order matters: the first check fills in header, and its frame length tells where the
        // second has to look.
        if (ValidHeaderAt(i, &header) && ValidHeaderAt(i + static_cast<std::size_t>(header.FrameLength()), &next) &&
            ((next.word ^ word) & ~CMP3FrameHeader::kVaryingBits) == 0) {
            m_nReference = word;
            return static_cast<int>(i);
        }
        // Neither the old stream nor a confirmed new one, so the next sync is accepted as the
        // reference whatever its header says.
        m_nReference = 0;
    }
    return -1;
}

// The bounds are checked first, so a place past the end of the ring gives false and no byte there
// is read. The header may be filled in even when the result is false.
bool CMP3Decoder::ValidHeaderAt(std::size_t at, CMP3FrameHeader* header) const {
    return at + 4 <= m_ring.size() && CMP3FrameHeader::IsSync(m_ring.data() + at) && header->Unpack(m_ring.data() + at) &&
           header->Check();
}

// The candidate at the front was no frame: the search goes on past its first byte, with no
// reference, since the reference may have been the candidate itself.
void CMP3Decoder::SkipCandidate() {
    m_nReference = 0;
    m_ring.erase(m_ring.begin());
}

int CMP3Decoder::DecodeWithLibrary(int frameLength) {
    const int fed = mpg123_feed(m_pFrameDecoder, m_ring.data(), static_cast<std::size_t>(frameLength));
    // Removed before the result is looked at: the library has its own copy, and a frame it refused
    // must not be fed again.
    m_ring.erase(m_ring.begin(), m_ring.begin() + frameLength);
    if (fed != MPG123_OK) {
        Fail("Error In CopyMainData");
        return -1;
    }
    int samples = 0;
    CWAVEBuffer& buffers = m_player.WaveBuffers();
    for (;;) {
        off_t frame = 0;
        unsigned char* audio = nullptr;
        std::size_t bytes = 0;
        const int result = mpg123_decode_frame(m_pFrameDecoder, &frame, &audio, &bytes);
        // The usual way out, reached when the library has used up the frame it was fed.
        if (result == MPG123_NEED_MORE) return samples;
        // Reported ahead of the sound it applies to. Only stereo at 16 bits is accepted, which is
        // what the device was opened with.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(m_pFrameDecoder, &rate, &channels, &encoding);
            if (channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
                Fail("Error in SynthPQMF");
                return -1;
            }
            continue;
        }
        if (result != MPG123_OK) {
            const int code = mpg123_errcode(m_pFrameDecoder);
            Fail(code == MPG123_OUT_OF_SYNC || code == MPG123_RESYNC_FAIL ? "Error In UnpackSideInfo"
                                                                          : "Error in HuffmanDecode");
            return -1;
        }
        // Checked before the copy, since m_output would otherwise be overrun.
        if (bytes > m_output.size()) {
            AssertWrap(kSource, kOutputLine);
            Fail("Error in sample check");
            return -1;
        }
        std::memcpy(m_output.data(), audio, bytes);
        buffers.WriteBytes(m_output.data(), static_cast<int>(bytes));
        // Samples are counted over both channels: 1152 for each channel are 4608 bytes and count
        // as 2304.
        samples += static_cast<int>(bytes / 2);
    }
}

int CMP3Decoder::ReadIntoRing(int count) {
    if (count <= 0 || m_pInput->Unread() <= 0) return 0;
    const std::size_t at = m_ring.size();
    // The ring is grown by the full count and then cut back to what was read: asking for 4000 with
    // 1000 unread adds 1000. The test for unread bytes above keeps Read from asserting on an empty
    // input.
    m_ring.resize(at + static_cast<std::size_t>(count));
    const int read = m_pInput->Read(m_ring.data() + at, count);
    m_ring.resize(at + static_cast<std::size_t>(read));
    return read;
}

bool CMP3Decoder::AllocateFrameDecoder() {
    if (m_pFrameDecoder) return true;
    m_player.TraceText("USERSYSTEMINIT");
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    // Forced stereo makes the library write mono to both channels. With gapless off it does not
    // trim samples at the ends of the stream.
    const bool ready = handle && mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0) == MPG123_OK &&
                       mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0) == MPG123_OK &&
                       mpg123_format_none(handle) == MPG123_OK;
    const long* rates = nullptr;
    std::size_t nRates = 0;
    mpg123_rates(&rates, &nRates);
    bool formats = ready;
    // All formats were cleared above, and now stereo at 16 bits is allowed for each rate the
    // library knows, so sound comes out at the stream's own rate.
    for (std::size_t i = 0; formats && i < nRates; ++i)
        formats = mpg123_format(handle, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK;
    // Any earlier failure leaves formats false and ends here too, so the handle is deleted in one
    // place.
    if (!formats || mpg123_open_feed(handle) != MPG123_OK) {
        m_player.TraceText("Can't allocate enough memory");
        if (handle) mpg123_delete(handle);
        return false;
    }
    m_pFrameDecoder = handle;
    return true;
}

void CMP3Decoder::FreeFrameDecoder() {
    if (!m_pFrameDecoder) return;
    m_player.TraceText("USERFREEMEM");
    mpg123_delete(m_pFrameDecoder);
    m_pFrameDecoder = nullptr;
}

void CMP3Decoder::ResetFrameState() {
    m_ring.clear();
    m_ring.reserve(kRingBytes);
    // Without a reference the next stream's first header can become the new one.
    m_nReference = 0;
    m_bNeedData = false;
    m_bRefill = false;
}
