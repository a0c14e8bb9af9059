#pragma once
#include <cstdint>

#include "common/qmtypes.h"

class CDIBDC;

// A short cyclic run of RGB565 values whose average is one 24-bit colour: it hides the banding
// of 16-bit ramps.
struct CDitherPattern {
    CDitherPattern() { Reset(); }
    explicit CDitherPattern(COLORREF colour);

    void Reset();
    void Build(int red, int green, int blue);
    void WriteRun(std::uint16_t* dest, int n, int x);
    // Adds the pattern to the pixels per channel, saturating each field.
    void AddRun(std::uint16_t* dest, int n, int x);

    std::uint16_t pattern[64] = {};
    std::int32_t count = 0;
    std::int32_t phase = 0;
    std::int32_t alternate = 0;
    std::int32_t lastRed = -1;
    std::int32_t lastGreen = -1;
    std::int32_t lastBlue = -1;

private:
    int FirstEntry(int x) const;
};

struct ColorRampSegment {
    std::int32_t startRed, startGreen, startBlue;
    std::int32_t endRed, endGreen, endBlue;
    std::int32_t profile;  // 0 linear, 1 fast start, 2 slow start, 3 and 4 the flatter arcs
};

COLORREF GetRampColor(const ColorRampSegment& segment, int i, int n);

// A vertical ramp of rows between two or three colours, each row stored as a dither pattern.
class CColorMap {
public:
    CColorMap() = default;
    virtual ~CColorMap();
    CColorMap(const CColorMap&) = delete;
    CColorMap& operator=(const CColorMap&) = delete;

    void SetTwoColorRamp(COLORREF c0, COLORREF c1, int n);
    void SetThreeColorRamp(COLORREF c0, COLORREF c1, COLORREF c2, int n);
    bool IsSolid() const;
    void Render(std::uint16_t* dest, int sx, int sy, int width, int height, int rowStep, int opacity) const;
    CDIBDC* GetStripImage();
    void ReleaseStripImage();

    std::int32_t rowCount = 0;
    std::int32_t* rowLengths = nullptr;
    std::int32_t kind = 0;  // 0 none, 2 two colours, 3 three colours
    std::uint16_t (*rowPatterns)[64] = nullptr;
    COLORREF colour0 = 0;
    COLORREF colour1 = 0;
    COLORREF colour2 = 0;
    CDIBDC* stripImage = nullptr;

private:
    void FreeRows();
    void BuildRows(int n);
};
