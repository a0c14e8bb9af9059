/*
 * Turns one message to the movie players into a VideoReport by walking its leading tags. The first
 * tag picks the branch and, for a data set or a watch, the second settles the kind; text that fits
 * no branch comes back as kNone. ReadQueueLine adds the current line, and only to a queue report
 * whose count is at least one. Null text gives the default report.
 */
#include "drivers/imergedrv/imergemsvideo.h"

#include <cstdlib>
#include <cstring>

#include "drivers/imergedrv/imergecommand.h"

namespace {

constexpr int kCountSize = 7;
constexpr int kRowsSize = 10;
constexpr int kLineSize = 100;
constexpr int kValueSize = 60;
constexpr std::size_t kStateSize = 9;
// The GUID follows the first bar among the line's first characters, else the ninth character.
constexpr std::size_t kBarWithin = 8;
constexpr std::size_t kGuidAt = 9;

void ReadQueueLine(const char* text, VideoReport& report) {
    int at = 0;
    char line[kLineSize] = "";
    if (!FindAfter(text, at, "<CURRSELECTION>") || !FindValue(text, at, "<CURRLINE>", line, sizeof line)) return;
    const std::size_t length = std::strlen(line);
    // In "20|abc-1|Main.Video" the bar at offset 2 is within reach, so the GUID starts after it
    // and ends at the next bar: "abc-1". A line with no early bar and too short for the fixed
    // offset gives an empty GUID instead of reading past its end.
    const char* bar = static_cast<const char*>(std::memchr(line, '|', length < kBarWithin ? length : kBarWithin));
    std::string guid = bar ? bar + 1 : length > kGuidAt ? line + kGuidAt : "";
    report.guid = guid.substr(0, guid.find('|'));
    report.line = std::strstr(line, "Main.Video")      ? VideoReport::Line::kFilm
                  : std::strstr(line, "Tray1.DvdDisc") ? VideoReport::Line::kTray
                                                       : VideoReport::Line::kOther;
}

}  // namespace

VideoReport ReadVideoReport(int zone, const char* text) {
    VideoReport report;
    if (!text) return report;
    int pos = 0;
    int tag = 0;
    int next = 0;
    NextTag(text, pos, tag);
    if (tag == kTagDataset) {
        NextTag(text, pos, next);
        if (next == kTagRowCount || next == kTagLine) {
            report.kind = zone == VideoReport::kServerZone ? VideoReport::Kind::kLibrary : VideoReport::Kind::kQueue;
            // A data set that opens with a line instead of a row count stands for one entry, so
            // its current line is still read below; a stated count of 0 skips that.
            report.count = 1;
            if (next == kTagRowCount) {
                char count[kCountSize] = "";
                CopyValue(text, pos, count, sizeof count);
                report.count = std::atoi(count);
                report.hasCount = true;
            }
            if (report.kind == VideoReport::Kind::kQueue && report.count >= 1) ReadQueueLine(text, report);
        } else if (next == kTagColKeys) {
            char rows[kRowsSize] = "";
            int at = 0;
            report.kind = VideoReport::Kind::kColumns;
            report.hasCount = FindValue(text, at, "<ROWCOUNT>", rows, sizeof rows) != 0;
            report.count = std::atoi(rows);
        }
    } else if (tag == kTagTrackDb) {
        char info[kRowsSize] = "";
        int at = 0;
        FindValue(text, at, "<INFO>", info, sizeof info);
        report.kind = VideoReport::Kind::kTrackDb;
        report.text = info;
    } else if (tag == kTagWatch && NextTag(text, pos, next) && next == kTagProperty) {
        char value[kValueSize] = "";
        int at = 0;
        FindValue(text, at, "<VALUE>", value, sizeof value);
        report.kind = VideoReport::Kind::kPlayState;
        // Cuts at the first bar, then to nine characters: "FastForward|2" becomes "FastForwa".
        report.text = std::string(value).substr(0, std::string(value).find('|')).substr(0, kStateSize);
    }
    return report;
}
