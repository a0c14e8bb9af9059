#include "drivers/korbixdrv/broadcastmessageset.h"

#include <algorithm>
#include <atomic>

#include "common/stringlib.h"
#include "drivers/deviceimage/windowtexts.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "broadcastmessageset";
constexpr std::uint8_t kSequenceBits = 0x3F;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Every packet of the plug-in takes the next number.
std::atomic<unsigned> g_sequence{0};

void PushCorners(CKorbixBytes& bytes, int x, int y, int width, int height) {
    bytes.Push16(static_cast<unsigned>(x));
    bytes.Push16(static_cast<unsigned>(y));
    bytes.Push16(static_cast<unsigned>(x + width - 1));
    bytes.Push16(static_cast<unsigned>(y + height - 1));
}

void PushLong(CKorbixBytes& bytes, std::uint32_t value) {
    bytes.Push16(value & 0xFFFF);
    bytes.Push16(value >> 16);
}

void CorrectRTL(CQMString& text) {
    if (const CStringLib* strings = CStringLib::Instance()) strings->CorrectRTL(text);
}

}  // namespace

CBroadcastMessageSet::CBroadcastMessageSet(std::uint8_t destination, std::uint8_t subAddress)
    : m_nDestination(destination), m_nSubAddress(subAddress) {}

void CBroadcastMessageSet::SetKeys(int key1, int key2) {
    m_nKey1 = key1;
    m_nKey2 = key2;
}

void CBroadcastMessageSet::AddCommand(const std::uint8_t* bytes, int n, bool last) {
    std::uint8_t header = 0;
    while (n > 0) {
        if (m_pCurrent) {
            header = static_cast<std::uint8_t>(m_pCurrent->payload.Get(0) & ~kLastPacket);
        } else {
            auto packet = std::make_unique<CKorbixPacket>();
            packet->destination = m_nDestination;
            packet->subAddress = m_nSubAddress;
            packet->payload.Push(0);
            m_pCurrent = packet.get();
            m_packets.push_back(std::move(packet));
            header = static_cast<std::uint8_t>((header & ~kSequenceBits) | (g_sequence++ & kSequenceBits));
        }
        const int room = kPacketLimit - m_pCurrent->payload.Length();
        int take = room;
        if (n <= room) {
            take = n;
            if (last) header |= kLastPacket;
        }
        m_pCurrent->payload.Append(bytes, take);
        m_pCurrent->payload.Set(0, header);
        bytes += take;
        n -= take;
        if (m_pCurrent->payload.Length() >= kPacketLimit || (last && n == 0)) m_pCurrent = nullptr;
        header = kContinued;
    }
}

void CBroadcastMessageSet::End() {
    const std::uint8_t end = kEnd;
    AddCommand(&end, 1, false);
}

void CBroadcastMessageSet::FillRect(std::uint32_t colour, int x, int y, int width, int height) {
    CKorbixBytes bytes;
    bytes.Push(kFill);
    PushCorners(bytes, x, y, width, height);
    bytes.Push24(colour);
    bytes.Push(0xFF);
    AddCommand(bytes, false);
}

void CBroadcastMessageSet::ShadeRect(std::uint32_t colour, const CQMRect& rect, int corner1, int corner2, int level1, int level2) {
    CKorbixBytes bytes;
    bytes.Push(kShade);
    PushCorners(bytes, rect.x, rect.y, rect.width, rect.height);
    bytes.Push24(colour);
    for (int value : {corner1, corner2, level1, level2}) bytes.Push(static_cast<std::uint8_t>(value));
    AddCommand(bytes, false);
}

void CBroadcastMessageSet::FilledRoundRect(std::uint32_t fill, std::uint32_t shade, const CQMRect& rect, int corner) {
    RoundRect(fill, rect, corner);
    ShadeRect(shade, rect, corner, corner, 0, 255);
}

void CBroadcastMessageSet::Gloss(const CQMRect& rect, int corner) {
    ShadeRect(kWhite, CQMRect(rect.x, rect.y, rect.width, rect.height / 2), corner, corner, 70, 40);
    const int quarter = rect.height / 4;
    ShadeRect(kWhite, CQMRect(rect.x, rect.y + rect.height - quarter, rect.width, quarter), 0, corner, 0, 40);
}

void CBroadcastMessageSet::DrawPicture(int x, int y, std::uint32_t address) {
    if (x < 0) AssertWrap(kSource, __LINE__);
    if (y < 0) AssertWrap(kSource, __LINE__);
    CKorbixBytes bytes;
    bytes.Push(kPicture);
    bytes.Push16(static_cast<unsigned>(x));
    bytes.Push16(static_cast<unsigned>(y));
    PushLong(bytes, address);
    AddCommand(bytes, false);
}

void CBroadcastMessageSet::SelectFont(const CRV5ResourceFile* set, int size) {
    if (size == m_nFont) return;
    m_nFont = size;
    const CFlashChunk* font = set ? set->FindNearest(size) : nullptr;
    if (!font) return;
    CKorbixBytes bytes;
    bytes.Push(kFont);
    PushLong(bytes, set->ChunkAddress(font));
    AddCommand(bytes, false);
}

void CBroadcastMessageSet::DrawText(const CRV5ResourceFile* set, const CQMString& text, int size, std::uint32_t colour, int x, int y) {
    CQMString shown = text;
    CorrectRTL(shown);
    SelectFont(set, size);
    const CFlashChunk* font = set ? set->FindNearest(size) : nullptr;
    if (!font) return;
    if (x < 0) AssertWrap(kSource, __LINE__);
    if (y < 0) AssertWrap(kSource, __LINE__);
    std::vector<int> glyphs = font->Glyphs(shown);
    // The count is one byte.
    if (glyphs.size() > 255) glyphs.resize(255);
    CKorbixBytes bytes;
    bytes.Push(kText);
    bytes.Push16(static_cast<unsigned>(x));
    bytes.Push16(static_cast<unsigned>(y));
    bytes.Push24(colour);
    bytes.Push(0);
    bytes.Push(static_cast<std::uint8_t>(glyphs.size()));
    for (const int glyph : glyphs) bytes.Push(static_cast<std::uint8_t>(glyph));
    AddCommand(bytes, false);
}

void CBroadcastMessageSet::DrawTextLines(const CRV5ResourceFile* set, const CQMString& text, int size, std::uint32_t colour,
                                         const CQMRect& rect, int flags) {
    // Each line is put right to left as it is drawn: the text as a whole is not, or its lines
    // would be reordered twice.
    CQMString shown = text;
    shown.ToWide();
    const std::u16string all(static_cast<const char16_t*>(shown), static_cast<std::size_t>(shown.GetLength()));
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == u'\\' && i + 1 < all.size() && all[i + 1] == u'n') {
            lines.emplace_back();
            ++i;
        } else {
            lines.back() += all[i];
        }
    }
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        const CQMString line(lines[static_cast<std::size_t>(i)].c_str());
        const CQMRect band = rect.CreateYSection(i, n, 0);
        int x = band.x, y = band.y;
        if (flags & kCentre) x += band.width / 2 - TextWidth(set, size, line) / 2;
        if (flags & kMiddle) y += band.height / 2 - size / 2;
        DrawText(set, line, size, colour, x, y);
    }
}

int CBroadcastMessageSet::TextWidth(const CRV5ResourceFile* set, int size, const CQMString& text) {
    const CFlashChunk* font = set ? set->FindNearest(size) : nullptr;
    return font ? font->TextWidth(text) : 0;
}

CQMString CBroadcastMessageSet::FitText(const CRV5ResourceFile* set, int size, const CQMString& text, int width) {
    return CutToWidth(text, width, [&](const CQMString& shown) { return TextWidth(set, size, shown); });
}

std::vector<std::unique_ptr<CKorbixPacket>> CBroadcastMessageSet::TakePackets() {
    for (const auto& packet : m_packets) {
        packet->key1 = m_nKey1;
        packet->key2 = m_nKey2;
    }
    m_pCurrent = nullptr;
    return std::move(m_packets);
}
