/*
 * Reads one fixed-column printer line into a keyword, a partition and, for burglaries, faults and
 * their restores, a zone with its name. Parse checks the framing first, then finds the keyword,
 * then reads the zone columns, and sets form before each early return so that it tells how far the
 * line could be read. CAdemcoController::PrinterLine relies on this: it applies the keyword to the
 * partition even when the zone part is bad.
 */
#include "drivers/ademcodrv/ademcoprinterline.h"

#include <cctype>
#include <cstddef>

namespace {

constexpr std::size_t kKeywordWithin = 33;
constexpr std::size_t kZoneAt = 33;
constexpr std::size_t kZoneEnd = 36;
constexpr std::size_t kZoneMarkAt = 44;
constexpr std::size_t kNameAt = 50;

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

CAdemcoPrinterLine::Keyword KeywordOf(const std::string& line) {
    // The blanks are part of each keyword: " ARMED " matches neither " ARMED-STAY " nor " DISARMED
    // ". If a line holds two keywords, the earlier entry here wins.
    static constexpr struct {
        const char* text;
        CAdemcoPrinterLine::Keyword keyword;
    } kKeywords[] = {{" ARMED-STAY ", CAdemcoPrinterLine::kArmedStay}, {" ARMED ", CAdemcoPrinterLine::kArmed},
                     {" RECENT ARM ", CAdemcoPrinterLine::kRecentArm}, {" BURGLARY ", CAdemcoPrinterLine::kBurglary},
                     {" BURG RST ", CAdemcoPrinterLine::kBurgRestore}, {" DISARMED ", CAdemcoPrinterLine::kDisarmed},
                     {" CANCEL ", CAdemcoPrinterLine::kCancel},        {" FAULT ", CAdemcoPrinterLine::kFault},
                     {" RESTORE ", CAdemcoPrinterLine::kRestore},      {" FIRE RST ", CAdemcoPrinterLine::kFireRestore}};
    // An absent keyword gives npos, which is far above the limit and fails the same test as one
    // found too late.
    for (const auto& k : kKeywords)
        if (line.find(k.text) < kKeywordWithin) return k.keyword;
    return CAdemcoPrinterLine::kNone;
}

}  // namespace

CAdemcoPrinterLine CAdemcoPrinterLine::Parse(const std::string& line) {
    CAdemcoPrinterLine parsed;
    // The size test comes first and makes the fixed indexes after it valid.
    if (line.size() <= kZoneEnd || line[0] != 'P' || line[kZoneAt - 1] != ' ' || line[kZoneEnd] != ' ') return parsed;
    parsed.keyword = KeywordOf(line);
    parsed.partition = Digit(line[1]) ? line[1] - '0' : -1;
    parsed.form = kPartitionOnly;
    const bool namesZone = parsed.keyword == kBurglary || parsed.keyword == kFault || parsed.keyword == kBurgRestore || parsed.keyword == kRestore;
    // Such an event with 37 to 43 characters has no zone part; with exactly 44 it counts as
    // malformed.
    if (!namesZone || line.size() < kZoneMarkAt) return parsed;
    parsed.form = kBadZone;
    if (line.size() <= kZoneMarkAt || line[kZoneMarkAt] != 'S') return parsed;
    int zone = 0;
    for (std::size_t i = kZoneAt; i < kZoneEnd; ++i) {
        if (!Digit(line[i])) return parsed;
        zone = zone * 10 + (line[i] - '0');
    }
    // A good zone number without a name is not used: the line then speaks for its partition only.
    if (line.size() <= kNameAt) {
        parsed.form = kPartitionOnly;
        return parsed;
    }
    parsed.zone = zone;
    parsed.name = line.substr(kNameAt);
    // For a name of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole name
    // is erased.
    parsed.name.erase(parsed.name.find_last_not_of(' ') + 1);
    parsed.form = kZone;
    return parsed;
}
