// What the Blu-ray changer reports: status, disc type, chapters, loaded discs, disc text and disc
// identifiers. Every field is checked against the packet's length before it is read, and a
// report for a disc that is not in the list changes nothing.
#include <algorithm>
#include <cstdio>

#include "drivers/sonydrv/sony7000.h"
#include "drivers/sonydrv/sonyhex.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "Sony7000";
constexpr int kSlotsPerBlock = 80;
constexpr int kBlocks = 5;
constexpr int kTextOffset = 7;
constexpr int kTextMax = 47;
constexpr int kIDFirst = 9;
constexpr int kIDLast = 71;
constexpr int kIDEndMark = 72;
constexpr int kTextTitle = 0;
constexpr int kTextGenre = 2;

}  // namespace

void CSony7000::HandleMessage(std::uint8_t code, const std::uint8_t* p, int length) {
    Trace("RECV CMD MESSAGE: %02X DATA: %s", code, HexText(p, length).c_str());
    switch (code) {
        case 0x82: OnStatus(p, length); break;
        case 0x8A: OnDiscType(p, length); break;
        case 0x8B: OnChapters(p, length); break;
        case 0x8C: OnLoadedDiscs(p, length); break;
        case 0x8D: OnDiscText(p, length); break;
        case 0x8E: OnDiscID(p, length); break;
        default: break;
    }
}

CDisc* CSony7000::ReportedDisc(const std::uint8_t* p, int length) {
    return length >= 2 ? m_discList.FindDiscBySlot(FromBCD(p) - 1) : nullptr;
}

void CSony7000::OnStatus(const std::uint8_t* p, int length) {
    if (length < 7) return;
    const int disc = FromBCD(p);
    switch (p[6]) {
        case 0x00: Trace(". Power OFF"); break;
        case 0x10: m_nPlayMode = kPlayModeStop; break;
        case 0x11:
            m_nPlayMode = kPlayModePlay;
            if (m_nScannedDisc > 0 && m_nScannedDisc == disc) m_scanEvent.Set();
            break;
        case 0x12: m_nPlayMode = kPlayModePause; break;
        case 0x20:
            if (m_bReloadPending) {
                m_bReloadPending = 0;
                StartCheckDisc();
            }
            break;
        case 0x30: m_bReloadPending = 1; break;
        default: break;
    }
    m_nCurrentDisc = disc;
    m_bStatusChanged = 1;
}

void CSony7000::OnDiscType(const std::uint8_t* p, int length) {
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    CDisc* disc = ReportedDisc(p, length);
    if (!disc || length < 3) return;
    switch (p[2] & 0x0F) {
        case 1: disc->m_nType = 1; break;
        case 3: disc->m_nType = 3; break;
        case 5: disc->m_nType = 4; break;
        default: disc->m_nType = 0; break;
    }
}

void CSony7000::OnChapters(const std::uint8_t* p, int length) {
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    CDisc* disc = ReportedDisc(p, length);
    if (disc && AddChapters(*disc, p, length)) CDVDPlayer::WriteDiscInfo();
}

void CSony7000::OnLoadedDiscs(const std::uint8_t* p, int length) {
    if (length < 11) return;
    if (p[0] >= kBlocks) {
        AssertWrap(kSource, 483);
        return;
    }
    for (int k = 0; k < kSlotsPerBlock; ++k) {
        const int bit = (p[1 + k / 8] >> (7 - k % 8)) & 1;
        UpdateSlot(p[0] * kSlotsPerBlock + k, bit, CQMString(), CQMString());
    }
}

void CSony7000::OnDiscText(const std::uint8_t* p, int length) {
    if (length < 6 || (p[0] == 0xFF && p[1] == 0xFF)) return;
    const int slot = FromBCD(p) - 1;
    CQMString text("Unknown");
    if (p[2] != 0) {
        const int available = std::clamp(length - kTextOffset, 0, kTextMax);
        const std::uint8_t* begin = p + std::min(length, kTextOffset);
        const int n = static_cast<int>(std::find(begin, begin + available, 0) - begin);
        text.Assign8(reinterpret_cast<const char*>(begin), n);
    }
    switch (p[5]) {
        case kTextTitle:
            m_bTitlesCleared = 0;
            UpdateSlot(slot, 1, text, CQMString());
            QueryDiscType();
            QueryDiscID(1);
            QueryDiscID(2);
            QueryDiscInfo(2);
            break;
        case kTextGenre: UpdateSlot(slot, 1, CQMString(), text); break;
        default: break;
    }
    BroadcastDiscInfo();
}

void CSony7000::OnDiscID(const std::uint8_t* p, int length) {
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    CDisc* disc = ReportedDisc(p, length);
    if (!disc || length < kIDFirst || (p[2] != 1 && p[2] != 2)) return;
    const int kind = p[2];
    CQMString& id = kind == 1 ? disc->DiscUID : disc->DiscUID2;
    int& remaining = m_nIDRemaining[kind - 1];
    std::string taken = NarrowText(id);
    if (p[7] == 0 && p[8] == 0) {
        taken.clear();
        const std::uint32_t announced = std::uint32_t{p[3]} << 24 | std::uint32_t{p[4]} << 16 | std::uint32_t{p[5]} << 8 | p[6];
        remaining = static_cast<int>(std::min<std::uint32_t>(announced, 0x7FFFFFFF));
    }
    // Without the end mark the identifier ends at the first FF; a block shorter than its
    // fixed layout ends where the packet does.
    const bool marked = length > kIDEndMark && p[kIDEndMark] == 0xCC;
    for (int i = kIDFirst; i <= kIDLast && i < length && remaining > 0; ++i) {
        if (!marked && p[i] == 0xFF) break;
        if (kind == 1) {
            taken.push_back(static_cast<char>(p[i]));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X:", p[i]);
            taken += hex;
        }
        --remaining;
    }
    id.Assign8(taken.data(), static_cast<int>(taken.size()));
    SaveIfIdentified(*disc);
}
