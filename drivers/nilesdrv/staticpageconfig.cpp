/*
 * Runs a source device's page from fixed items for known types, soft keys read from setup packets,
 * and items from later page data. HandleCode tries fixed keys, tuner entry, page items and soft
 * keys in that order, and the first stage that takes the code ends the search. These stages share
 * m_nEntryMode: for type 77 it is the current soft-key page, for tuners other than AM/FM it says
 * whether digits are being typed. Caption, Active and Template read the same state. Setup answers
 * append to m_softKeys, while Data rebuilds m_items from scratch.
 */
#include "drivers/nilesdrv/staticpageconfig.h"

#include <algorithm>

#include "drivers/nilesdrv/gxr2packet.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr int kAMFM = 75;
constexpr int kSoftKeyType = 77;
constexpr int kXM = 79;
constexpr int kSirius = 81;
constexpr int kHD = 87;
constexpr int kPlayer = 95;
constexpr int kMediaPlayer = 96;
constexpr int kClear = 14;
constexpr int kEnter = 15;
constexpr int kEntryText = 114;
constexpr int kTitleItem = 269;
constexpr int kConfigByte = 11;
constexpr int kLabelsAt = 13;
constexpr int kLabelBytes = 10;
constexpr const char* kPlay = "\x84";
constexpr const char* kPause = "\x85";
constexpr const char* kActiveMark = "\x87";

// A count below zero is read as zero, and the text ends at the first NUL, so padded fixed-width
// labels lose their padding.
std::string Bytes(const std::uint8_t* bytes, int count) {
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(count, 0)));
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    return text;
}

// The device code of a digit key 4-13 (digits 1-9, then 0).
int DigitOf(int code) { return code == 13 ? 0 : code - 3; }

}  // namespace

CStaticPageConfig::CStaticPageConfig(int deviceType) : m_nType(deviceType) { BuiltInItems(); }

bool CStaticPageConfig::IsBuiltIn(int deviceType) {
    return deviceType == kAMFM || deviceType == kXM || deviceType == kSirius || deviceType == kHD ||
           deviceType == kPlayer || deviceType == kMediaPlayer;
}

bool CStaticPageConfig::IsTuner() const {
    return m_nType == kAMFM || m_nType == kXM || m_nType == kSirius || m_nType == kHD;
}

// AM/FM has no entry mode to switch on: its digit keys work all the time, while the other tuners
// need m_nEntryMode set.
bool CStaticPageConfig::InEntry() const { return m_nType == kAMFM || (IsTuner() && m_nEntryMode != 0); }

// Replaces the caption of the first item with that code, so repeated calls do not pile up items;
// only an unknown code appends one.
void CStaticPageConfig::SetCaption(int code, const std::string& caption) {
    for (NilesPageItem& item : m_items)
        if (item.code == code) {
            item.caption = caption;
            return;
        }
    NilesPageItem item;
    item.kind = code;
    item.code = code;
    item.caption = caption;
    m_items.push_back(item);
}

void CStaticPageConfig::BuiltInItems() {
    if (!IsBuiltIn(m_nType)) return;
    if (IsTuner()) {
        for (int code = 4; code <= 12; ++code) SetCaption(code, std::to_string(code - 3));
        SetCaption(13, "0");
        SetCaption(kClear, "Clear");
        SetCaption(kEnter, "Enter");
        SetCaption(kEntryText, "");
    }
    switch (m_nType) {
        case kAMFM:
            SetCaption(100, "AM");
            SetCaption(101, "FM");
            m_entry.Start(m_band, false);
            break;
        case kXM:
        case kSirius:
        case kHD:
            SetCaption(100, "1 2 3...");
            SetCaption(112, m_nType == kXM ? "XM" : m_nType == kSirius ? "Sirius" : "HD");
            SetCaption(113, "Channel");
            if (m_nType == kHD) {
                SetCaption(101, "AM");
                SetCaption(102, "FM");
            }
            break;
        case kPlayer:
            SetCaption(100, "Shuffle");
            SetCaption(101, "Menu");
            SetCaption(102, kPause);
            break;
        case kMediaPlayer:
            SetCaption(100, "Options");
            SetCaption(101, "Menu");
            SetCaption(102, kPause);
            SetCaption(kTitleItem, "");
            break;
        default: break;
    }
}

// Takes effect only for a command 3 packet that holds a tag 32 item and reaches past byte 11;
// other packets leave the state untouched.
void CStaticPageConfig::AddConfigAnswer(const std::uint8_t* packet, int count) {
    GXR2Header header;
    if (!GXR2Header::Read(packet, count, header) || header.cmd != 3) return;
    bool tagged = false;
    CGXR2Items items(packet + CGXR2Packet::kHeaderBytes, count - CGXR2Packet::kHeaderBytes);
    CGXR2Items::Item item;
    while (items.Next(item)) tagged = tagged || item.type == kTagConfig;
    if (!tagged || count <= kConfigByte) return;
    m_nEntryMode = m_nEntryDefault = packet[kConfigByte];
    for (int i = 0; i < 4; ++i) {
        SoftKey key;
        key.slot = 100 + i;
        // Labels lie 10 bytes apart from byte 13, so slot 102 reads from byte 33. A short packet
        // cuts a label or leaves it empty, but all four slots are added regardless.
        const int at = kLabelsAt + i * kLabelBytes;
        if (at < count) key.caption = Bytes(packet + at, std::min(kLabelBytes, count - at));
        if (key.caption == "-") key.caption.clear();
        // The page stays 0 and the command 255 here, so these labels show only while the entry
        // mode is 0.
        m_softKeys.push_back(key);
    }
}

void CStaticPageConfig::AddSoftKeyPage(const std::uint8_t* packet, int count, CTraceProducer& trace) {
    if (count <= CGXR2Packet::kHeaderBytes) return;
    CGXR2Items items(packet + CGXR2Packet::kHeaderBytes, count - CGXR2Packet::kHeaderBytes);
    CGXR2Items::Item item;
    while (items.Next(item)) {
        // The five fixed bytes are read without further checks, so shorter records must be
        // skipped; one of exactly five has an empty caption.
        if (item.type != kTagSoftKeys || item.length < 5) continue;
        SoftKey key;
        key.key = item.data[0];
        key.page = item.data[1];
        key.slot = item.data[2];
        key.command = item.data[3];
        key.other = item.data[4];
        key.caption = Bytes(item.data + 5, item.length - 5);
        trace.Trace("S %d PG %d NO %d CM %d OTHER %d %s\n", key.key, key.page, key.slot, key.command, key.other,
                    key.caption.c_str());
        m_softKeys.push_back(key);
    }
}

bool CStaticPageConfig::Data(const std::uint8_t* bytes, int count, CTraceProducer& trace) {
    const std::vector<std::uint8_t> data(bytes, bytes + std::max(count, 0));
    if (data == m_lastData) return false;
    m_lastData = data;
    NilesPageTags tags;
    NilesReadPageTags(bytes, count, tags, trace);
    m_items.clear();
    BuiltInItems();
    // Appended after the built-in items because Caption keeps the last match, which lets the
    // device's items override built-in ones.
    for (const NilesPageItem& item : tags.items) m_items.push_back(item);
    SetCaption(kTitleItem, tags.title);
    return true;
}

bool CStaticPageConfig::RefreshCaptions(int shuffle, int playing, int bandTag) {
    bool changed = false;
    if (bandTag == 13 || bandTag == 14) {
        const CTunerEntry::Band band = bandTag == 13 ? CTunerEntry::Band::AM : CTunerEntry::Band::FM;
        if (band != m_band && m_nType != kXM && m_nType != kSirius) {
            m_band = band;
            // Only AM/FM restarts its entry at once; HD keeps the band in m_band and uses it when
            // code 100 next starts an entry.
            if (m_nType == kAMFM) m_entry.Start(m_band, false);
            changed = true;
        }
    }
    if (m_nType != kPlayer && m_nType != kMediaPlayer) return changed;
    changed = changed || shuffle != m_bShuffle || playing != m_bPlaying;
    m_bShuffle = shuffle;
    m_bPlaying = playing;
    if (m_nType == kPlayer) SetCaption(100, std::string("Shuffle") + (shuffle ? kActiveMark : ""));
    // Set even when nothing changed, because Data rebuilds the items with their default captions
    // and the current state must be put back.
    SetCaption(102, playing ? std::string(kPlay) + kActiveMark : std::string(kPause));
    return changed;
}

bool CStaticPageConfig::RefreshAllowed() {
    // A refused call leaves the timer running, so frequent asking does not push the next permit
    // away.
    if (m_bRefreshed && m_refresh.Elapsed() < kRefreshMs) return false;
    m_bRefreshed = true;
    m_refresh.Restart();
    return true;
}

// HandleCode restarts m_reset on every panel code, so the time counts from the last press. At
// exactly 30000 ms nothing happens yet, and an expiry restarts the timer even when there is
// nothing to reset.
bool CStaticPageConfig::TimedReset() {
    if (m_reset.Elapsed() <= kResetMs) return false;
    m_reset.Restart();
    if (m_nType == kSoftKeyType && m_nEntryMode != m_nEntryDefault) {
        m_nEntryMode = m_nEntryDefault;
        return true;
    }
    if ((m_nType == kXM || m_nType == kSirius) && m_nEntryMode) {
        m_nEntryMode = 0;
        m_entry.Clear();
        return true;
    }
    return false;
}

bool CStaticPageConfig::HandleTunerCode(int code, NilesKeypadSender& sender) {
    if (m_nType != kAMFM && code == 100) {
        m_nEntryMode = m_nEntryMode ? 0 : 1;
        const CTunerEntry::Band band = m_nType == kHD ? m_band : CTunerEntry::Band::Channel;
        m_entry.Start(band, m_nType == kHD);
        SetCaption(kEntryText, m_nEntryMode ? m_entry.Text() : "");
        return true;
    }
    if (m_nType == kAMFM && (code == 100 || code == 101)) {
        m_band = code == 100 ? CTunerEntry::Band::AM : CTunerEntry::Band::FM;
        m_entry.Start(m_band, false);
        SetCaption(kEntryText, "");
        return true;
    }
    if (!InEntry() || code < 4 || code > kEnter) return false;
    std::string complete;
    if (code == kClear) {
        m_entry.Clear();
    } else if (code == kEnter) {
        complete = m_entry.Finish();
    } else if (m_entry.AddDigit(DigitOf(code)) && m_entry.Complete()) {
        complete = m_entry.Finish();
    }
    // The text goes out either on Enter or as soon as a digit completes the entry. Afterwards
    // AM/FM stays ready for digits, while the other tuners leave entry mode.
    if (!complete.empty()) {
        sender.SendText(complete);
        SetCaption(kEntryText, "");
        if (m_nType != kAMFM) m_nEntryMode = 0;
    } else {
        SetCaption(kEntryText, m_entry.Text());
    }
    return true;
}

bool CStaticPageConfig::HandleCode(int code, NilesKeypadSender& sender) {
    m_reset.Restart();
    if (code == 115 || code == 116) {
        sender.SendKey(code == 115 ? 43 : 44);
        return false;
    }
    if (m_nType == kSoftKeyType && code >= 100 && code <= 102) {
        // Codes 100 to 102 select pages 1 to 3, but a page without soft keys is refused: code 101
        // sets mode 2 only if some key has page 2.
        const int page = code - 99;
        for (const SoftKey& key : m_softKeys)
            if (key.page == page) {
                m_nEntryMode = page;
                return true;
            }
        return false;
    }
    if (m_nType == kPlayer && (code == 100 || code == 102)) {
        sender.SendKey(code == 100 ? 45 : 17);
        return false;
    }
    if (m_nType == kMediaPlayer && code == 102) {
        sender.SendKey(17);
        return false;
    }
    // A code the tuner does not take, such as 101 on HD, goes on to the lookups below.
    if (IsTuner() && HandleTunerCode(code, sender)) return true;
    const NilesPageItem* match = nullptr;
    // Built-in items have positive codes, so only items from page data can qualify here. The last
    // match wins, as in Caption.
    for (const NilesPageItem& item : m_items)
        if (item.code < 0 && NilesItemMatches(item, code, m_nType)) match = &item;
    if (match) {
        if (match->kind == 8)
            sender.SendKey(match->address.data[0]);
        else
            sender.QueryPage(match->address, nullptr, "");
        return false;
    }
    int command = 255;
    for (const SoftKey& key : m_softKeys)
        if (key.slot == code && key.page == m_nEntryMode) command = key.command;
    sender.SendKey(command);
    return false;
}

int CStaticPageConfig::Template() const {
    if (m_nType == kAMFM) return 5;
    // Modes 1 to 3 give templates 0 to 2; mode 0 would give -1 and is clamped to 0.
    if (m_nType == kSoftKeyType) return std::clamp(m_nEntryMode - 1, 0, 2);
    if ((m_nType == kXM || m_nType == kSirius || m_nType == kHD) && m_nEntryMode) return 4;
    return m_nType;
}

int CStaticPageConfig::Buttons() const {
    return m_nType == kAMFM || m_nType == kPlayer || m_nType == kMediaPlayer ? 3 : 4;
}

std::string CStaticPageConfig::Caption(int code, bool* found) const {
    std::string caption;
    bool any = false;
    for (const NilesPageItem& item : m_items)
        if (NilesItemMatches(item, code, m_nType)) {
            caption = item.caption;
            any = true;
        }
    // Searched after the items so that a soft key of the current page overrides them. The found
    // flag tells an empty caption from a code that matches nothing.
    for (const SoftKey& key : m_softKeys)
        if (key.slot == code && key.page == m_nEntryMode) {
            caption = key.caption;
            any = true;
        }
    if (found) *found = any;
    return caption;
}

bool CStaticPageConfig::Active(int code) const {
    // Page 0 is ruled out, so in mode 0 the answer is false for every code.
    for (const SoftKey& key : m_softKeys)
        if (key.slot == code && key.page == m_nEntryMode && key.page != 0) return true;
    return false;
}
