#pragma once
#include <string>

// A "<N" reply line read into its numbers: a class report ("<N005:067,003,001,009,070": node,
// class, then the values after the command), a level report ("<N012L050") or a scene report
// ("<N005S001,002,050"). Node and numbers are three digits at fixed places.
struct NodeReport {
    enum Kind { kNone, kClass, kLevel, kScene };
    static constexpr int kMaxValues = 128;

    explicit NodeReport(const std::string& line);

    bool valid = false;
    Kind kind = kNone;
    int node = -1;
    int commandClass = -1;
    int values[kMaxValues] = {};
    int count = 0;
};

// The three digits at the line's index, or -1 when they are not all there.
int ThreeDigits(const std::string& line, std::size_t at);
