/*
 * Reads a reply line by fixed character positions: the node at index 2, then the character at
 * index 5, which chooses how the rest is read. Every early return leaves valid false, though node
 * or class may already be set.
 */
#include "drivers/zwavedrv/nodereport.h"

namespace {

constexpr int kMaxNode = 232;
constexpr int kMaxClass = 999;
constexpr std::size_t kLevelLength = 9;
constexpr std::size_t kSceneLength = 17;
constexpr std::size_t kFirstValue = 14;  // after the class and the command

}  // namespace

int ThreeDigits(const std::string& line, std::size_t at) {
    if (at + 3 > line.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + 3; ++i) {
        if (line[i] < '0' || line[i] > '9') return -1;
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

NodeReport::NodeReport(const std::string& line) {
    if (line.size() < 6 || line.compare(0, 2, "<N") != 0) return;
    node = ThreeDigits(line, 2);
    if (node < 1 || node > kMaxNode) return;
    const char form = line[5];
    if (form == ':') {
        commandClass = ThreeDigits(line, 6);
        if (commandClass < 1 || commandClass > kMaxClass) return;
        // In "<N005:067,003,001,009,070" the values start at 14, 18 and 22; the first cut or
        // non-digit field ends the loop, as does a full array.
        for (std::size_t at = kFirstValue; count < kMaxValues; at += 4) {
            const int value = ThreeDigits(line, at);
            if (value < 0) break;
            values[count++] = value;
        }
        kind = kClass;
        valid = count > 0;
    } else if (form == 'L' && line.size() == kLevelLength) {
        values[0] = ThreeDigits(line, 6);
        count = 1;
        kind = kLevel;
        valid = values[0] >= 0;
    } else if (form == 'S' && line.size() == kSceneLength) {
        // A field that fails stays in values as -1, so valid must be checked first.
        for (std::size_t at : {6u, 10u, 14u}) values[count++] = ThreeDigits(line, at);
        kind = kScene;
        valid = values[0] >= 0 && values[1] >= 0 && values[2] >= 0;
    }
}
