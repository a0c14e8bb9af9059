#include "drivers/knxtapkodrv/KNX_Protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "KNX_Protocol";
constexpr int kDecodeFormatLine = 1196;
constexpr int kEncodeFormatLine = 1271;

// Format numbers the driver interprets.
enum {
    kFormatB1 = 5,
    kFormatB1r1U6 = 6,
    kFormatB1U3 = 9,
    kFormatF16 = 15,
    kFormatN8 = 21,
    kFormatU8 = 31,
    kFormatV8 = 46,
};

struct CObjectTypeRow {
    const char* name;
    const char* section;
    int defaults[2];
    int nDefaults;
};

constexpr CObjectTypeRow kObjectTypes[kKNXObjectTypes] = {
    {"Current/Room Temperature", "HVAC", {68, 85}, 2},
    {"Setpoint", "HVAC", {68, 85}, 2},
    {"Setpoint Shift", "HVAC", {46}, 1},
    {"Comfort Mode", "HVAC", {0}, 1},
    {"Standby Mode", "HVAC", {0}, 1},
    {"Night Mode", "HVAC", {0}, 1},
    {"Protection Mode", "HVAC", {0}, 1},
    {"Control Value - Heating", "HVAC", {0, 39}, 2},
    {"Control Value - Cooling", "HVAC", {0, 39}, 2},
    {"Fan Mode - Auto/Manual", "HVAC", {0}, 1},
    {"Fan Level State", "HVAC", {0, 44}, 2},
    {"Switch Control/Status", "Lighting", {0}, 1},
    {"Brightness Control/Status", "Lighting", {39, 41}, 2},
    {"8-bit Scene", "Lighting", {182}, 1},
    {"Relative Dim", "Lighting", {35}, 1},
    {"1-bit Scene Recall", "Lighting", {20}, 1},
    {"1-bit Scene Save", "Lighting", {20}, 1},
    {"Shade Up/Down", "Lighting", {7}, 1},
    {"Louvre Adjust/Stop", "Lighting", {21}, 1},
    {"Switch Status", "Lighting", {0}, 1},
    {"Brightness Status", "Lighting", {39, 41}, 2},
    {"Operating Mode", "HVAC", {199}, 1},
};

// DPT indexes first..last share a format.
struct CDptRange {
    int first;
    int last;
    int format;
};

constexpr CDptRange kDptRanges[] = {
    {0, 22, 5},     {23, 34, 8},    {35, 36, 9},    {37, 38, 1},    {39, 44, 31},   {45, 46, 46},
    {47, 47, 10},   {48, 58, 38},   {59, 67, 49},   {68, 86, 15},   {87, 87, 20},   {88, 88, 27},
    {89, 89, 45},   {90, 97, 58},   {98, 177, 17},  {178, 178, 29}, {179, 180, 0},  {181, 181, 25},
    {182, 182, 6},  {183, 183, 35}, {184, 216, 21}, {217, 228, 11}, {229, 232, 12}, {233, 236, 18},
    {237, 237, 4},  {238, 238, 28}, {239, 239, 24}, {240, 240, 14}, {241, 241, 4},  {242, 244, 61},
    {245, 245, 13}, {246, 246, 19}, {247, 248, 7},  {249, 255, 22}, {256, 257, 37}, {258, 273, 44},
    {274, 274, 48}, {275, 283, 57}, {284, 287, 39}, {288, 292, 32}, {293, 296, 50}, {297, 297, 51},
    {298, 298, 33}, {299, 300, 53}, {301, 303, 54}, {304, 305, 55}, {306, 307, 56}, {308, 308, 41},
    {309, 309, 30}, {310, 310, 60}, {311, 311, 34}, {312, 312, 43}, {313, 313, 23}, {314, 315, 16},
    {316, 316, 47}, {317, 317, 52}, {318, 319, 40}, {320, 320, 59}, {321, 321, 42}, {322, 322, 3},
    {323, 323, 36}, {324, 325, 2},
};

constexpr const char* kFormatNames[] = {
    "A112", "A8", "A8A8", "A8A8A8A8", "An", "B1", "B1r1U6", "B1Z8", "B2", "B1U3", "B5N3", "B8", "B16",
    "B24", "B32", "F16", "F16F16F16", "F32", "N2", "N3", "N3N5r2N6r2N6", "N8", "N8Z8", "N16U32",
    "r1b1U6", "r2U6", "r2U6r3N5r4N4r1U7", "r3N5r4N4r1U7", "U4U4", "U4U4U4U4U4U4B4N4", "U5U5U6", "U8",
    "U8B8", "U8B8", "U8N8N8N8B8B8", "U8r4U4r3U5U3U5r2U6r2U6B16", "U8U8U8", "U8Z8", "U16", "U16N8",
    "U16U8", "U16U8N8B8", "U16U32U8N8", "U16V16", "U16Z8", "U32", "V8", "V8N8N8", "V8Z8", "V16",
    "V16B8", "V16B16", "V16V16N8N8", "V16V16V16", "V16V16V16V16", "V16U8B8", "V16U8B16", "V16Z8",
    "V32", "V32N8Z8", "V32Z8", "V64",
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A decimal number of the whole text (blanks around it allowed), at most max.
bool ReadGroupPart(const std::string& text, int max, int* value) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) return false;
    int n = 0;
    for (std::size_t i = first; i <= last; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + (text[i] - '0');
        if (n > max) return false;
    }
    *value = n;
    return true;
}

std::string ByteText(unsigned byte) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", byte & 0xFFu);
    return text;
}

// The bytes of the "$" tokens of a value text: the first runs to the end, or (for two) each to
// the next blank.
bool ReadValueByte(const std::string& text, std::size_t* from, std::uint32_t* value) {
    const std::size_t dollar = text.find('$', *from);
    if (dollar == std::string::npos || !ReadHexNumber(text, dollar + 1, value)) return false;
    const std::size_t blank = text.find(' ', dollar);
    *from = blank == std::string::npos ? text.size() : blank;
    return true;
}

}  // namespace

bool ReadHexNumber(const std::string& text, std::size_t at, std::uint32_t* value) {
    std::uint64_t n = 0;
    std::size_t i = at;
    for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) n = std::min<std::uint64_t>(n * 16 + HexDigit(text[i]), 0xFFFFFFFFull);
    if (i == at) return false;
    *value = static_cast<std::uint32_t>(n);
    return true;
}

std::string GroupAddressText(int address) {
    if (address == -1) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d/%d", (address >> 11) & 0x1F, (address >> 8) & 7, address & 0xFF);
    return text;
}

int GroupAddressFromText(const std::string& text) {
    if (text.empty()) return -1;
    if (text[0] == '$') {
        std::uint32_t value = 0;
        return ReadHexNumber(text, 1, &value) && value <= 0xFFFF ? static_cast<int>(value) : -1;
    }
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string::npos ? first : text.find('/', first + 1);
    if (second == std::string::npos) return -1;
    const std::size_t third = text.find('/', second + 1);
    int main = 0, middle = 0, sub = 0;
    if (!ReadGroupPart(text.substr(0, first), 31, &main) ||
        !ReadGroupPart(text.substr(first + 1, second - first - 1), 7, &middle) ||
        !ReadGroupPart(text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1), 255, &sub))
        return -1;
    return ((main << 3) | middle) << 8 | sub;
}

int DefaultDpts(int type, int out[2]) {
    if (type < 0 || type >= kKNXObjectTypes) return 0;
    const CObjectTypeRow& row = kObjectTypes[type];
    for (int i = 0; i < row.nDefaults; ++i) out[i] = row.defaults[i];
    return row.nDefaults;
}

int DptFormat(int index) {
    for (const CDptRange& range : kDptRanges)
        if (index >= range.first && index <= range.last) return range.format;
    return -1;
}

const char* DptFormatName(int format) {
    constexpr int n = static_cast<int>(sizeof kFormatNames / sizeof kFormatNames[0]);
    return format >= 0 && format < n ? kFormatNames[format] : "Unknown";
}

const char* ObjectTypeEnglishName(int type) {
    return type >= 0 && type < kKNXObjectTypes ? kObjectTypes[type].name : "Unknown";
}

CQMString ObjectTypeName(int type) {
    return CQMString(ObjectTypeEnglishName(type), type >= 0 && type < kKNXObjectTypes ? kObjectTypes[type].section : "HVAC");
}

bool EncodeFloat16(double value, std::uint16_t* raw) {
    const double scaled = value * 100.0;
    // Beyond this the mantissa needs more than 15 halvings; it also keeps the cast below defined.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 2048.0 * 65536.0) return false;
    int m = static_cast<int>(scaled);
    int e = 0;
    while (m > 2047 || m < -2048) {
        m /= 2;
        ++e;
    }
    if (e > 15) return false;
    *raw = static_cast<std::uint16_t>((m < 0 ? 0x8000 : 0) | e << 11 | (m & 0x7FF));
    return true;
}

double DecodeFloat16(std::uint16_t raw) {
    if (raw == 0x7FFF) return 32767.0;
    const int e = (raw >> 11) & 0xF;
    const int m = (raw & 0x8000) ? static_cast<int>(raw & 0x7FF) - 2048 : static_cast<int>(raw & 0x7FF);
    return 0.01 * m * std::ldexp(1.0, e);
}

std::string EncodeValue(int dptIndex, const KNXValue& value, int* lengthClass) {
    int cls = kKNXClassByte;
    std::string text;
    switch (DptFormat(dptIndex)) {
        case kFormatB1:
            cls = kKNXClassShort;
            text = ByteText(value.bit ? 1 : 0);
            break;
        case kFormatB1U3:
            cls = kKNXClassShort;
            text = ByteText(value.byte);
            break;
        case kFormatB1r1U6:
        case kFormatN8: text = ByteText(value.byte); break;
        case kFormatU8: {
            double b = value.byte;
            if (dptIndex == 39) b = b / 100.0 * 255.0 + 0.5;
            if (dptIndex == 40) b = b / 360.0 * 255.0 + 0.5;
            text = ByteText(static_cast<unsigned>(b));
            break;
        }
        case kFormatV8: text = ByteText(static_cast<std::uint8_t>(value.signedByte)); break;
        case kFormatF16: {
            cls = kKNXClassWord;
            std::uint16_t raw = 0;
            if (EncodeFloat16(value.number, &raw)) text = ByteText(raw >> 8) + " " + ByteText(raw);
            break;
        }
        default: AssertWrap(kSource, kEncodeFormatLine); break;
    }
    if (lengthClass) *lengthClass = cls;
    return text;
}

KNXValue DecodeValue(int dptIndex, const std::string& text, int lengthClass, bool* failed) {
    KNXValue value;
    const int format = DptFormat(dptIndex);
    int required = kKNXClassByte;
    switch (format) {
        case kFormatB1:
        case kFormatB1U3: required = kKNXClassShort; break;
        case kFormatN8:
        case kFormatU8:
        case kFormatV8: break;
        case kFormatF16: required = kKNXClassWord; break;
        default: AssertWrap(kSource, kDecodeFormatLine); return value;
    }
    std::size_t at = 0;
    std::uint32_t first = 0, second = 0;
    bool ok = lengthClass == required && ReadValueByte(text, &at, &first);
    if (ok && format == kFormatF16) ok = ReadValueByte(text, &at, &second);
    if (!ok) {
        if (failed) *failed = true;
        return value;
    }
    const auto byte = static_cast<std::uint8_t>(first);
    switch (format) {
        case kFormatB1:
        case kFormatB1U3: value.bit = first != 0 ? 1 : 0; break;
        case kFormatN8: value.byte = byte; break;
        case kFormatU8: {
            const double scale = dptIndex == 39 ? 100.0 : dptIndex == 40 ? 360.0 : 255.0;
            const int scaled = static_cast<int>(scale * byte / 255.0 + 0.5);
            value.number = scaled;
            value.byte = static_cast<std::uint8_t>(std::min(scaled, 255));
            break;
        }
        case kFormatV8: value.signedByte = static_cast<std::int8_t>(byte); break;
        case kFormatF16: value.number = DecodeFloat16(static_cast<std::uint16_t>((first & 0xFF) << 8 | (second & 0xFF))); break;
    }
    value.valid = 1;
    if (failed) *failed = false;
    return value;
}
