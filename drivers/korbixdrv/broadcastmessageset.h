#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"
#include "drivers/korbixdrv/korbixbytes.h"
#include "drivers/korbixdrv/korbixpacket.h"

class CRV5ResourceFile;

// The drawing commands of one redraw of a keypad, cut into bus packets of at most 64 bytes. Each
// packet starts with a header: bits 0-5 a sequence number (one counter for the plug-in), 0x40
// on the last packet of a message, 0x80 on a packet that goes on with a command begun in the one
// before. Numbers go least significant byte first; colours are 0xRRGGBB, sent in 3 bytes;
// pictures and fonts are named by their keypad flash address.
class CBroadcastMessageSet {
public:
    static constexpr int kPacketLimit = 64;
    static constexpr std::uint8_t kLastPacket = 0x40;
    static constexpr std::uint8_t kContinued = 0x80;
    // Command codes.
    static constexpr std::uint8_t kEnd = 1;
    static constexpr std::uint8_t kFill = 3;
    static constexpr std::uint8_t kShade = 4;
    static constexpr std::uint8_t kPicture = 5;
    static constexpr std::uint8_t kFont = 6;
    static constexpr std::uint8_t kText = 7;
    // DrawTextLines flags.
    static constexpr int kCentre = 0x2;
    static constexpr int kMiddle = 0x10;

    CBroadcastMessageSet(std::uint8_t destination, std::uint8_t subAddress);
    virtual ~CBroadcastMessageSet() = default;

    void SetKeys(int key1, int key2);
    // One command; with last, the packet that ends it ends the message.
    void AddCommand(const std::uint8_t* bytes, int n, bool last);
    void AddCommand(const CKorbixBytes& bytes, bool last) { AddCommand(bytes.Data(), bytes.Length(), last); }

    void Begin(std::uint32_t colour, const CQMRect& rect) { FillRect(colour, rect.x, rect.y, rect.width, rect.height); }
    void End();
    void FillRect(std::uint32_t colour, int x, int y, int width, int height);
    void ShadeRect(std::uint32_t colour, const CQMRect& rect, int corner1, int corner2, int level1, int level2);
    void RoundRect(std::uint32_t colour, const CQMRect& rect, int corner) { ShadeRect(colour, rect, corner, corner, 255, 255); }
    void FilledRoundRect(std::uint32_t fill, std::uint32_t shade, const CQMRect& rect, int corner);
    void Gloss(const CQMRect& rect, int corner);
    void DrawPicture(int x, int y, std::uint32_t address);
    // Selects the set's font nearest to size, once for each change of size.
    void SelectFont(const CRV5ResourceFile* set, int size);
    void DrawText(const CRV5ResourceFile* set, const CQMString& text, int size, std::uint32_t colour, int x, int y);
    // Lines split at "\n" (a backslash and an n), each in its band of equal height: centred
    // across with kCentre, in the band's middle with kMiddle. Right-to-left lines are reordered
    // once each.
    void DrawTextLines(const CRV5ResourceFile* set, const CQMString& text, int size, std::uint32_t colour, const CQMRect& rect, int flags);

    // In the set's font nearest to size; 0 without set or font.
    static int TextWidth(const CRV5ResourceFile* set, int size, const CQMString& text);
    // The text shortened at its end until it is at most width wide, or empty.
    static CQMString FitText(const CRV5ResourceFile* set, int size, const CQMString& text, int width);

    int Key1() const { return m_nKey1; }
    int Key2() const { return m_nKey2; }
    int NPackets() const { return static_cast<int>(m_packets.size()); }
    const CKorbixPacket& Packet(int i) const { return *m_packets[static_cast<std::size_t>(i)]; }
    // The packets in order, for the bus layer's queue, with the set's keys.
    std::vector<std::unique_ptr<CKorbixPacket>> TakePackets();

private:
    std::vector<std::unique_ptr<CKorbixPacket>> m_packets;
    CKorbixPacket* m_pCurrent = nullptr;
    std::uint8_t m_nDestination;
    std::uint8_t m_nSubAddress;
    int m_nFont = -1;
    int m_nKey1 = 0;
    int m_nKey2 = 0;
};
