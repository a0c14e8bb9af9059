#pragma once
#include <cstdint>

#include "common/qmtypes.h"

// The look of the panel: integer metrics and colours (0x00BBGGRR), built-in until the
// controller's theme arrives.
class CTheme {
public:
    static constexpr int kMetricCount = 47;
    static constexpr int kColourCount = 84;

    CTheme();
    virtual ~CTheme() = default;

    int Metric(int i) const;
    void SetMetric(int i, int value);
    COLORREF Colour(int i) const;
    void SetColour(int i, COLORREF value);
    std::uint16_t Colour565(int i) const;

    // Defaults of the window kinds (plain, label, region, list, button).
    int KindFontSize(int kind) const;
    COLORREF KindFaceColour(int kind) const;
    COLORREF KindTextColour(int kind) const;
    int KindCornerRadius(int kind) const;
    int KindEdgeWidth(int kind) const;
    int KindBevelWidth(int kind) const;

    void RestoreDefaults();

private:
    int m_metrics[kMetricCount];
    COLORREF m_colours[kColourCount];
};

// Made at start-up before any window and kept until shut-down.
extern CTheme* g_pTheme;
