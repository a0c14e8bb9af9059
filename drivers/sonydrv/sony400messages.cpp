// What the changer reports: status, disc type, chapters, disc text and the loaded slots. Every
// field is checked against the packet's length before it is read.
#include <algorithm>

#include "drivers/sonydrv/sony400.h"
#include "drivers/sonydrv/sonyhex.h"
#include "varkel/runtime/assertwrap.h"

namespace {

// Blocks times slots per block must not exceed kSlots, because OnLoadedDiscs indexes the table
// with them directly.
constexpr int kSlotsPerBlock = 80;
constexpr int kBlocks = 5;
constexpr int kTextOffset = 8;
constexpr int kTextBytes = 48;

CQMString DiscName(int number) {
    CQMString name(CQMSTRING_CHAR);
    name.Format("Disc: %d", number);
    return name;
}

int FromBCDByte(std::uint8_t byte) { return (byte >> 4) * 10 + (byte & 0x0F); }

// An eight-digit BCD value in four bytes, high byte first.
int FromBCD32(const std::uint8_t* p) {
    // The bytes 00 01 23 45 give 1 * 10000 + 2345 = 12345.
    return CSony400::FromBCD(p) * 10000 + CSony400::FromBCD(p + 2);
}

}  // namespace

void CSony400::HandleMessage(std::uint8_t code, const std::uint8_t* p, int length) {
    Trace("RECV CMD MESSAGE: %02X DATA: %s", code, HexText(p, length).c_str());
    switch (code) {
        case 0x82: OnStatus(p, length); break;
        case 0x8A: OnDiscType(p, length); break;
        case 0x8B: OnChapters(p, length); break;
        case 0x90: OnText(p, length); break;
        case 0x8C: OnLoadedDiscs(p, length); break;
        default: break;
    }
}

CDisc* CSony400::ReportedDisc(const std::uint8_t* p, int length) {
    // The changer counts from 1: 04 00 is position 399, and 00 00 becomes -1, for which Disc
    // returns null.
    return length >= 2 ? Disc(FromBCD(p) - 1) : nullptr;
}

void CSony400::DiscChanged() {
    CDVDPlayer::WriteDiscInfo();
    m_bDiscInfoChanged = 1;
}

void CSony400::OnStatus(const std::uint8_t* p, int length) {
    // Seven bytes are needed because the play state is read from p[6].
    if (length < 7 || !ReportedDisc(p, length)) return;
    m_nCurrentDisc = FromBCD(p);
    switch (p[6]) {
        case 0x10: m_nPlayMode = kPlayModeStop; break;
        case 0x11: m_nPlayMode = kPlayModePlay; break;
        case 0x12: m_nPlayMode = kPlayModePause; break;
        // The play mode keeps its last value here, as it does for unknown states, but the status
        // is still broadcast.
        case 0x00: Trace(". Power OFF"); break;
        default: break;
    }
    m_bStatusChanged = 1;
}

void CSony400::OnDiscType(const std::uint8_t* p, int length) {
    CDisc* disc = ReportedDisc(p, length);
    // A type that is already 0 returns early, which spares a write of the disc information for
    // every repeated report.
    if (!disc || disc->m_nType == 0) return;
    disc->m_nType = 0;
    DiscChanged();
}

void CSony400::OnChapters(const std::uint8_t* p, int length) {
    CDisc* disc = ReportedDisc(p, length);
    // Until the last report of a disc has come, chapters are only collected; saving and
    // broadcasting happen once, at the end.
    if (!disc || !AddChapters(*disc, p, length)) return;
    disc->DumpContents(*this);
    m_bTitlesCleared = 0;
    DiscChanged();
}

bool CSony400::AddChapters(CDisc& disc, const std::uint8_t* p, int length) {
    if (length < 3) return false;
    // One flag serves all discs: it stays set between the reports of a disc, so that later ones
    // add to the titles, and OnChapters resets it after the last.
    if (!m_bTitlesCleared) {
        disc.RemoveAllTitles();
        m_bTitlesCleared = 1;
    }
    CDiscTitle* title = disc.TitleByNumber(p[2] == 0xCD ? 1 : FromBCDByte(p[2]));
    // Three bytes lead and one ends the report, with four for each chapter between: a length of 12
    // holds 2 chapters.
    const int chapters = std::max(0, (length - 4) / 4);
    for (int i = 0; i < chapters; ++i) {
        CQMString name(CQMSTRING_CHAR);
        // Numbered from the title's own count, so the numbering runs on across several reports.
        name.Format("Chapter %d", title->NChapters() + 1);
        title->AddChapter(FromBCD32(p + 3 + 4 * i), name);
    }
    return p[length - 1] == 0xFF;
}

void CSony400::OnText(const std::uint8_t* p, int length) {
    CDisc* disc = ReportedDisc(p, length);
    if (!disc) return;
    // At most 47 text bytes are used: a length of 30 leaves 22, and one below 8 leaves 0, so
    // nothing past the report is read.
    const int available = std::clamp(length - kTextOffset, 0, kTextBytes - 1);
    const std::uint8_t* text = p + kTextOffset;
    const int n = static_cast<int>(std::find(text, text + available, 0) - text);
    CQMString name = n > 0 ? CQMString(std::string(reinterpret_cast<const char*>(text), n).c_str())
                           : DiscName(FromBCD(p));
    Trace(". text data: %s", NarrowText(name).c_str());
    // Compared before the new name is stored; afterwards the two would always be equal.
    const bool changed = name.Compare(disc->Name()) != 0;
    disc->m_strName = name;
    if (changed) DiscChanged();
}

void CSony400::OnLoadedDiscs(const std::uint8_t* p, int length) {
    // One block number and ten bytes of bits, one bit for each of 80 slots.
    if (length < 11) return;
    if (p[0] >= kBlocks) {
        AssertWrap("sony400", 764);
        return;
    }
    bool changed = false;
    for (int i = 0; i < kSlotsPerBlock; ++i) {
        const int slot = p[0] * kSlotsPerBlock + i;
        // The lowest bit comes first: in block 2, i = 13 is slot 173 and bit 5 of p[2].
        const int bit = (p[1 + i / 8] >> (i % 8)) & 1;
        CDisc& disc = m_discs[static_cast<std::size_t>(slot)];
        if (bit == disc.m_bLoaded) continue;
        changed = true;
        // Only a newly loaded slot is reset. An emptied one keeps its name and titles until a disc
        // is loaded there again.
        if (bit) {
            disc.m_nType = 0;
            disc.m_strName = DiscName(slot + 1);
            disc.RemoveAllTitles();
            Trace(". new disk: %s", NarrowText(disc.Name()).c_str());
        }
        disc.m_bLoaded = bit;
    }
    // Written once for the whole block, not for each slot that changed.
    if (changed) CDVDPlayer::WriteDiscInfo();
}
