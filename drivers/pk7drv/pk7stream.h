#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"
#include "drivers/pk7drv/pk7packet.h"
#include "platform/socket.h"
#include "varkel/runtime/qmtimer.h"

class CPK7Remote;
class CPK7Resource;
class CPK7ResourceFile;
class CPK7Sender;
class CRGBAImage;
class CTraceProducer;

// A text waiting on a stream to be drawn with the other texts of its font: its line, the font
// size it was measured at, its colour, the rectangle it is placed in and how.
struct CPK7TextItem {
    CQMString text;
    int fontSize = 0;
    std::uint32_t color = 0;
    CQMRect rect;
    int alignment = 0;
    const CPK7Resource* font = nullptr;
};

// One numbered stream of a remote: the packets queued for it, sent two at a time, resent until
// the remote acknowledges them, and the link's statistics that the measurement packet reports.
class CPK7Stream {
public:
    enum Kind { kInbound = 0, kCommand = 1, kDownload = 2 };
    enum State { kOpening = 0, kReady = 1, kFailed = 2, kWaiting = 3, kComplete = 4 };
    // Packets are filled to just under this many encoded bytes.
    static constexpr int kPacketRoom = 1400;
    static constexpr int kFileChunk = 1024;
    static constexpr int kDelayRing = 100;
    // The smallest acknowledgement delay before any was measured.
    static constexpr int kNoSmallestDelay = 1000;

    CPK7Stream(std::uint8_t streamId, CPK7Remote* owner, int kind);
    // Streams 1 to 127 carry what the remote asked to download.
    static bool IsDownload(std::uint8_t id) { return id >= 1 && id <= 127; }
    CPK7Stream(const CPK7Stream&) = delete;
    CPK7Stream& operator=(const CPK7Stream&) = delete;

    // The newest packet while it is not numbered and n more bytes keep it below the room;
    // otherwise a new one at the tail. Commands ask for room for the whole command.
    CPK7Packet* LastOpenPacket(int n);
    CPK7Packet* NewPacket();
    // The length as a 32-bit value in a packet of its own, then the bytes in packets of at most
    // 1024. SendFile queues nothing when the file cannot be read.
    bool SendFile(const CQMString& path);
    void SendBuffer(const std::uint8_t* data, int length);
    void Restart();
    // One step of the stream; true when it sent something.
    bool Pump(CPK7Sender& server, const platform::SocketAddress& peer);
    void OnAck(std::uint8_t sequence);
    void ResetStats();
    void SendSpeedPacket();

    // Drawing commands: each is queued whole in one packet; the stream sends them on its pumps.
    // Colours are 0xAABBGGRR; rectangles are screen pixels.
    enum Alignment { kCentre = 2, kRight = 4, kMiddle = 16 };
    static constexpr int kScreenHeight = 320;
    static constexpr int kPixelRun = 120;
    // Longer lines would not fit the text command's length byte.
    static constexpr int kMaxTextLine = 123;
    void DrawLine(int x1, int y1, int x2, int y2, std::uint32_t color);
    void FillRect(int left, int top, int width, int height, std::uint32_t color);
    void FillRectOpaque(const CQMRect& rect, std::uint32_t color);
    void FillRectColor(const CQMRect& rect, std::uint32_t color);
    void ShadeRect(const CQMRect& rect, std::uint32_t color, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    void GlossRect(const CQMRect& rect, int n);
    // Centred in the rectangle; nothing for a missing file or key.
    void DrawPicture(const CQMRect& rect, const CPK7ResourceFile* file, const CQMString& key);
    void DrawPictureAt(int x, int y, const CPK7ResourceFile* file, const CQMString& key);
    // Rows of a 16-bit image in runs of at most 120 pixels; the number of rows.
    int DrawPixels(const CRGBAImage& image, int x, int y, int sourceX, int sourceY, int width, int rows);
    // Queued as text items: "\n" breaks the line, "\\" is a backslash.
    void DrawText(const CQMString& text, int fontSize, std::uint32_t color, const CQMRect& rect, int alignment);
    void DrawWrappedText(const CQMString& text, int fontSize, std::uint32_t color, const CQMRect& rect, int alignment, int maxLines);
    // The pending texts, grouped by font with one font selection per group.
    void FlushTexts();
    void ClearTexts() { m_texts.clear(); }
    int PendingTexts() const { return static_cast<int>(m_texts.size()); }
    const CPK7TextItem& PendingText(int index) const { return m_texts[static_cast<std::size_t>(index)]; }
    void BeginDrawing();
    void BeginDirect();
    void EndDrawing();
    void SendFirmwareOffer(std::uint32_t version);

    std::uint8_t StreamID() const { return m_nStreamID; }
    int Kind() const { return m_nKind; }
    int State() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    std::uint8_t NextSequence() const { return m_nNextSequence; }
    std::uint8_t ExpectedSequence() const { return m_nExpected; }
    void SetExpectedSequence(std::uint8_t sequence) { m_nExpected = sequence; }
    int FontSize() const { return m_nFontSize; }
    void SetFontSize(int size) { m_nFontSize = size; }
    int QueuedPackets() const { return static_cast<int>(m_queue.size()); }
    const CPK7Packet& QueuedPacket(int index) const { return *m_queue[static_cast<std::size_t>(index)]; }

    int BitRate() const { return m_nBitRate; }
    int Resends() const { return m_nResends; }
    int Restarts() const { return m_nRestarts; }
    int SmallestDelay() const { return m_nMinDelay; }
    int LargestDelay() const { return m_nMaxDelay; }
    // The mean of the last 100 acknowledgement delays (entries not yet written count as 0).
    int AverageDelay() const;

private:
    bool PumpOpening(CPK7Sender& server, const platform::SocketAddress& peer);
    bool PumpReady(CPK7Sender& server, const platform::SocketAddress& peer);
    bool PumpWaiting(CPK7Sender& server, const platform::SocketAddress& peer);
    void AckWaiting(std::uint8_t sequence);
    // Counts a retry; more than 5 fail the stream.
    void CountRetry();
    void KeepDelay(int delay);
    CTraceProducer& Trace() const;
    // A packet with room for the command, its opcode and length already in.
    CPK7Packet* Command(std::uint8_t opcode, int length);
    void PutRect(CPK7Packet* packet, const CQMRect& rect);
    // The font for the size (the size then names it), or null when the remote has no fonts.
    const CPK7Resource* TextFont(int& fontSize);
    // The text's characters with right-to-left runs corrected, and its font; null when there is
    // nothing to draw or no font.
    const CPK7Resource* TextToDraw(const CQMString& text, int& fontSize, std::u16string& chars);
    void QueueLines(const std::vector<CQMString>& lines, int fontSize, std::uint32_t color, const CQMRect& rect,
                    int alignment, const CPK7Resource* font);
    void SendText(const CPK7TextItem& item);

    CPK7Remote* m_pOwner;
    std::uint8_t m_nStreamID;
    int m_nKind;
    std::uint8_t m_nNextSequence = 0;
    std::uint8_t m_nExpected = 0;
    int m_nState = kOpening;
    int m_nRetries = 0;
    int m_nResendDelay = 0;
    std::deque<std::unique_ptr<CPK7Packet>> m_queue;
    int m_nFontSize = 0;
    std::deque<CPK7TextItem> m_texts;
    CQMTimer m_sendTimer;

    CQMTimer m_statsTimer;
    int m_nBytes = 0;
    int m_nBitRate = 0;
    int m_nResends = 0;
    int m_nRestarts = 0;
    int m_nMinDelay = kNoSmallestDelay;
    int m_nMaxDelay = 0;
    std::array<int, kDelayRing> m_delays{};
    int m_nDelayIndex = 0;
};
