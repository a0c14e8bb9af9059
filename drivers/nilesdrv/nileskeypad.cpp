// The keypad menu's state: the unit's menu lines, and the numeric entry and letter search.
#include "drivers/nilesdrv/nileskeypad.h"

#include <algorithm>

#include "drivers/nilesdrv/gxr2fields.h"
#include "drivers/nilesdrv/nilesgxr2.h"

namespace {

constexpr std::size_t kDisplayChars = 63;
constexpr std::size_t kCaptionChars = 15;
constexpr std::size_t kTitleChars = 64;
constexpr std::size_t kListChars = 32;
constexpr int kSatelliteMax = 100;  // three digits: the channel is complete

// The unit's glyph bytes of its soft keys.
constexpr char kGlyphPageUp = '\x80';
constexpr char kGlyphDown = '\x81';
constexpr char kGlyphPlay = '\x84';
constexpr char kGlyphPlayEnd = '\x85';

std::string Printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

}  // namespace

void CNilesKeypad::ParseMenuLine(std::string_view line, int type) {
    // The fields after "USC,<type>,".
    GXR2Fields fields(line, line.find(',', 4) + 1);
    if (type == 4) {
        const int count = fields.Number();
        m_nLineCount = std::clamp(count, 0, kDisplayLines);
        for (int i = 0; i < kDisplayLines; ++i) {
            m_lineItems[i] = 0;
            m_lines[i].clear();
            if (i < m_nLineCount) {
                m_lineItems[i] = fields.Number();
                fields.Text(m_lines[i], kDisplayChars);
            }
        }
        m_nListCount = 0;
    } else if (type == 9) {
        m_nSoftKeyCount = std::clamp(fields.Number(), 0, kSoftKeys);
        for (int i = 0; i < kSoftKeys; ++i) {
            SoftKey& key = m_softKeys[i];
            key = SoftKey{};
            if (i >= m_nSoftKeyCount) continue;
            fields.Number();
            key.value = fields.Number();
            fields.Number();
            fields.Text(key.caption, kCaptionChars);
            const std::string& c = key.caption;
            if (i == 0 && c.size() >= 2 && c[0] == kGlyphPageUp && c[1] == 'P')
                key.caption = "Page Up";
            else if (i == 2 && c.size() >= 3 && c[0] == kGlyphPlay && c[2] == kGlyphPlayEnd)
                key.caption = "Play";
            else if (i == 2 && c.size() >= 5 && c[0] == 'P' && c[4] == kGlyphDown)
                key.caption = "Page Down";
        }
    } else if (type == 10 || type == 11) {
        fields.Text(m_listTitle, kTitleChars);
        m_nListPosition = type == 11 ? fields.Number() : 0;
        const int count = std::max(fields.Number(), 0);
        m_nListCount = std::min(count, kListLines);
        for (int i = 0; i < kListLines; ++i) {
            m_listLines[i].clear();
            if (i >= m_nListCount) continue;
            fields.Number();
            fields.Number();
            fields.Text(m_listLines[i], kListChars);
            m_listLines[i] = Printable(m_listLines[i]);
        }
    }
}

void CNilesKeypad::Clear() {
    m_nMode = kMenu;
    m_nInterfacePage = kNoInterface;
    m_nEntryValue = 0;
    m_letters.clear();
}

void CNilesKeypad::MenuUnavailable() {
    m_listTitle = "Menu is Unavailable";
    m_nListPosition = 0;
    m_nListCount = -1;
}

void CNilesKeypad::ReturnToMenu() {
    m_nMode = kMenu;
    m_nInterfacePage = kNavigate;
}

int CNilesKeypad::SourceType() {
    const int type = m_controller.SourceType(m_controller.ActiveLocalZoneSourceIndex(&m_zone, 1));
    if (type != m_nSourceType) m_nListPosition = 0;
    m_nSourceType = type;
    return type;
}

const std::string& CNilesKeypad::DisplayLine(int item) const {
    static const std::string kNone;
    for (int i = 0; i < m_nLineCount; ++i)
        if (m_lineItems[i] == item) return m_lines[i];
    return kNone;
}

// The band of the tuner's display: type 7 shows it at the end of item 3, type 4 at the start
// of item 11.
bool CNilesKeypad::IsFM() const {
    if (m_nSourceType == 7) {
        const std::string& line = DisplayLine(3);
        return !(line.size() >= 2 && line.compare(line.size() - 2, 2, "AM") == 0);
    }
    if (m_nSourceType == 4) return DisplayLine(11).rfind("AM", 0) != 0;
    return true;
}

// The tuners' frequency rules: FM 87.5-108 MHz with an odd last digit, AM 530-1710 kHz in tens.
bool CNilesKeypad::DigitAllowed(int digit) const {
    const std::string typed = m_nEntryValue ? std::to_string(m_nEntryValue) : std::string();
    const std::size_t at = typed.size();
    const bool leadingOne = !typed.empty() && typed[0] == '1';
    const std::size_t last = leadingOne ? 3 : 2;
    if (m_bFMBand) {
        if (at == 0) return digit == 1 || digit == 8 || digit == 9;
        if (at == 1 && leadingOne) return digit == 0;
        if (at == last) return digit % 2 == 1;
        return true;
    }
    if (at == 0) return digit < 2 || digit > 4;
    if (at == 1 && leadingOne) return digit <= 7;
    if (at == last) return digit == 0;
    return true;
}

std::string CNilesKeypad::EntryText(bool forEnter) const {
    if (Satellite(m_nSourceType)) return std::to_string(m_nEntryValue);
    const std::string typed = m_nEntryValue ? std::to_string(m_nEntryValue) : std::string();
    const std::size_t length = !typed.empty() && typed[0] == '1' ? 4 : 3;
    const std::string frequency = typed.substr(0, length);
    std::string after = typed.size() > length ? typed.substr(length) : std::string();
    if (m_nSourceType == 7) after = after.substr(0, 1);
    std::string text = frequency;
    if (m_bFMBand && frequency.size() + 1 >= length) text.insert(length - 1, ".");
    if (m_nSourceType == 4) return text;
    const bool complete = typed.size() >= length;
    if (!after.empty() || (complete && (m_bFMBand || forEnter))) text += "-" + after;
    return text;
}

void CNilesKeypad::NumericEntry(int code) {
    const int type = SourceType();
    if (code == kEnter) {
        Enter();
        return;
    }
    if (code == kClear) {
        m_nEntryValue = 0;
    } else {
        const int digit = code - kDigit0;
        if (digit < 0 || digit > 9) return;
        if (!Satellite(type)) {
            m_bFMBand = IsFM() ? 1 : 0;
            if (!DigitAllowed(digit)) return;
        }
        if (m_nEntryValue < 100000000) m_nEntryValue = m_nEntryValue * 10 + digit;
    }
    BuildPage();
    m_zone.InvalidateKeypad();
    // A satellite channel of three digits is complete.
    if (code != kClear && Satellite(type) && m_nEntryValue >= kSatelliteMax) Enter();
}

void CNilesKeypad::Enter() {
    std::string text;
    if (Satellite(m_nSourceType)) {
        text = GXR2Command::ChannelTuning(m_nEntryValue);
    } else {
        const std::string entry = EntryText(true);
        text = GXR2Command::Text("src,11,%d,%s", static_cast<int>(entry.size()), entry.c_str());
    }
    m_controller.QueueCommand(text, 'R');
}

void CNilesKeypad::LetterSearch(int code) {
    if (code == kEnter) {
        m_controller.QueueCommand("src,14," + std::to_string(m_letters.size()) + "," + m_letters, 'R');
        return;
    }
    if (code == kClear) {
        m_letters.clear();
    } else {
        const int letter = code - kLetterA;
        if (letter < 0 || letter >= 26) return;
        if (static_cast<int>(m_letters.size()) < kMaxLetters) m_letters += static_cast<char>('A' + letter);
    }
    BuildPage();
    m_zone.InvalidateKeypad();
}
