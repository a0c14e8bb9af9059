#pragma once
#include <cstdint>
#include <vector>

#include "drivers/pk7drv/pk7window.h"

// A bevelled bar, lit or not, drawn as one to three segments (style 0 whole; 1 and 3 a middle
// between a left and a right end; 2 two halves), with a red pressed look for the keys under the
// screen.
class CPK7HighlightWindow : public CPK7Window {
public:
    enum Part { kMiddlePart = -1, kLeftPart = 2, kRightPart = 3 };

    CPK7HighlightWindow(CPK7BaseWindow* owner, const CQMRect& rect, bool lit, int style);
    ~CPK7HighlightWindow() override;

    void Draw(CPK7Stream& stream) override;
    void Paint(CPK7Stream& stream) override;
    // The pressed look of one part; spare presses the whole window faintly and redraws what lies
    // over it.
    void FlashPart(int part, CPK7Stream& stream, bool spare);

    // The segments the style cuts the rectangle into, left to right.
    std::vector<CQMRect> Segments() const;
    void SetStyle(int style) { m_nStyle = style; }
    int Style() const { return m_nStyle; }
    void SetLit(bool lit) { m_bLit = lit; }
    bool IsLit() const { return m_bLit; }
    // Three 6-bit components in the low three bytes.
    void SetLitColor(std::uint32_t color) { m_nLitColor = color; }
    std::uint32_t LitColor() const { return m_nLitColor; }
    void SetEdgeColors(std::uint32_t light, std::uint32_t dark) {
        m_nLightEdge = light;
        m_nDarkEdge = dark;
    }

private:
    std::vector<CQMRect> PartSegments(int part) const;
    void DrawOverlay(CPK7Stream& stream, const CQMRect& segment) const;

    CPK7Device* m_pDevice;
    int m_nStyle;
    bool m_bLit;
    std::uint32_t m_nLitColor = 0;
    std::uint32_t m_nLightEdge = 0x3CFF8080;
    std::uint32_t m_nDarkEdge = 0x32B46E6E;
};
