#include "drivers/logitechdrv/decoderregisters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "varkel/runtime/assertwrap.h"

namespace DecoderRegisters {

namespace {

constexpr const char* kSource = "slimp3";
constexpr int kShortValueLine = 1663;
constexpr int kWordValueLine = 1679;
constexpr int kLongValueLine = 1693;
constexpr int kNoValueLine = 1701;
constexpr int kWideValueLine = 1709;
constexpr int kGainValueLine = 1715;
constexpr int kIndexLine = 1721;
constexpr int kTokenLine = 1765;

constexpr const char* kAddresses[kRegisters] = {"aa",   "ed",   "e6",   "e7",   "6b",   "6f",   "0300", "0301", "0302",
                                                "0303", "0304", "0305", "032d", "032e", "032f", "07f8", "07f9", "07fa",
                                                "07fb", "0ff6", "0ff7", "0ff8", "0fcd", "0475", "0354", "0357", "0010"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

std::uint8_t HexByte(char high, char low) { return static_cast<std::uint8_t>(HexDigit(high) * 16 + HexDigit(low)); }

// Fills the format with the characters in the order given: the format's %c are all there is.
std::string Fill(const char* format, std::initializer_list<char> characters) {
    std::string out;
    auto next = characters.begin();
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 'c' && next != characters.end()) {
            out += *next++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

bool Expect(bool ok, int line) {
    if (!ok) AssertWrap(kSource, line);
    return ok;
}

// The tokens between spaces.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

std::vector<std::uint8_t> Encode(const std::string& text, bool bare) {
    std::vector<std::uint8_t> out;
    for (const std::string& token : Tokens(text)) {
        if (token == "ps") {
            out.push_back('p');
            out.push_back('s');
        } else if (token.size() == 2) {
            out.push_back('w');
            out.push_back(HexByte(token[0], token[1]));
        } else if (token.size() == 1) {
            out.push_back(static_cast<std::uint8_t>(token[0]));
        } else if (!bare) {
            AssertWrap(kSource, kTokenLine);
        } else if (token.size() == 3) {
            out.push_back('p');
            out.push_back(HexByte(token[1], token[2]));
        } else {
            out.insert(out.end(), token.begin(), token.end());
        }
    }
    return out;
}

int VolumeLevel(int level, int mute) { return mute ? 0 : std::clamp(level, 0, 99); }

}  // namespace

std::string PacketHeader() { return "2" + std::string(kHeaderLength - 1, ' '); }

bool AppendWrite(std::string& text, int index, const std::string& value) {
    if (!Expect(index >= 0 && index < kRegisters, kIndexLine)) return false;
    const char* a = kAddresses[index];
    const std::string& d = value;
    if (index <= 5) {
        if (!Expect(d.size() == 5, kShortValueLine)) return false;
        text += Fill("s 3a 68 9%c %c%c %c%c %c%c p", {a[0], a[1], d[4], d[0], d[1], d[2], d[3]});
    } else if (index <= 21) {
        if (!Expect(d.size() == 5, index <= 14 ? kWordValueLine : kLongValueLine)) return false;
        text += Fill(index <= 14 ? "s 3a 68 a0 00 00 01 %c%c %c%c %c%c %c%c 00 0%c p"
                                 : "s 3a 68 b0 00 00 01 %c%c %c%c %c%c %c%c 00 0%c p",
                     {a[0], a[1], a[2], a[3], d[1], d[2], d[3], d[4], d[0]});
    } else if (index <= 23) {
        if (!Expect(d.empty(), kNoValueLine)) return false;
        text += Fill("s 3a 68 %c%c %c%c p", {a[0], a[1], a[2], a[3]});
    } else if (index <= 25) {
        if (!Expect(d.size() == 5, kWideValueLine)) return false;
        text += Fill("s > 68 e0 00 00 01 %c%c %c%c 00 0%c %c%c p%c%c ", {a[0], a[1], a[2], a[3], d[0], d[1], d[2], d[3], d[4]});
    } else {
        if (!Expect(d.size() == 4, kGainValueLine)) return false;
        text += Fill("s > 6c %c%c %c%c %c%c p%c%c", {a[0], a[1], a[2], a[3], d[0], d[1], d[2], d[3]});
    }
    return true;
}

std::vector<std::uint8_t> EncodeA(const std::string& text) {
    const std::size_t header = std::min<std::size_t>(text.size(), kHeaderLength);
    std::vector<std::uint8_t> out(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(header));
    const std::vector<std::uint8_t> body = Encode(text.substr(header), false);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> EncodeB(const std::string& text) { return Encode(text, true); }

std::vector<std::uint8_t> InitialisationSequence() {
    std::string text = PacketHeader();
    AppendWrite(text, 2, "00002");
    AppendWrite(text, 22, "");
    AppendWrite(text, 12, "5d9e9");
    AppendWrite(text, 13, "cecf5");
    AppendWrite(text, 23, "");
    return EncodeA(text);
}

std::string VolumeValue(int level, int mute) {
    char value[8];
    std::snprintf(value, sizeof value, "%05X", VolumeLevel(level, mute) * 524288 / 99);
    return value;
}

std::vector<std::uint8_t> VolumeSequence(int level, int mute) {
    const std::string value = VolumeValue(level, mute);
    std::string text = PacketHeader();
    AppendWrite(text, 15, value);
    AppendWrite(text, 18, value);
    return EncodeA(text);
}

std::vector<std::uint8_t> AlternativeVolumeSequence(int level, int mute) {
    const int x = static_cast<int>(100 * std::pow(VolumeLevel(level, mute) / 100.0, 0.1));
    char value[8];
    std::snprintf(value, sizeof value, "%04X", x * 29440 / 100);
    std::string text;
    AppendWrite(text, 24, "80000");
    AppendWrite(text, 25, "80000");
    AppendWrite(text, 26, value);
    return EncodeB(text);
}

}  // namespace DecoderRegisters
