#pragma once
#include <array>

#include "common/qmstring.h"

class CQMFile;

// The HN55 box's preset memory as the link keeps it: four groups "A"-"D" of 99 presets.
struct CHN55Preset {
    static constexpr int kAM = 0;
    static constexpr int kFM = 1;
    static constexpr int kSirius = 2;

    int band = kFM;
    int value = 0;  // AM kHz x 10, FM MHz x 10, Sirius channel; 0 empty
    CQMString name;
    int custom = 0;  // named by the user: a dump keeps the name
};

class CHN55PresetTable {
public:
    static constexpr int kGroups = 4;
    static constexpr int kPerGroup = 99;
    static constexpr int kCount = kGroups * kPerGroup;

    explicit CHN55PresetTable(int band);

    static int Index(int group, int number) { return group * kPerGroup + number - 1; }
    static char GroupLetter(int index) { return static_cast<char>('A' + index / kPerGroup); }
    static int Number(int index) { return index % kPerGroup + 1; }
    static CQMString DefaultName(int index);

    CHN55Preset& operator[](int index) { return m_entries[static_cast<std::size_t>(index)]; }
    const CHN55Preset& operator[](int index) const { return m_entries[static_cast<std::size_t>(index)]; }
    // Empties every entry for a dump; user names stay.
    void Reset();

    // The count, then per entry band, value, name and custom mark. A stored count above the
    // table's is read whole, but the excess entries are refused with an assertion report.
    int Read(CQMFile* file);
    int Write(CQMFile* file) const;

private:
    int m_nBand;
    std::array<CHN55Preset, kCount> m_entries;
};
