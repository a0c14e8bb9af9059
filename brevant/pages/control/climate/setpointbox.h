#pragma once
#include <memory>

#include "brevant/pages/control/climate/setpointpane.h"

class CHVACSetPoint;
class CNavDelayedLinear;
class CQM3DButton;

// One set point: its heading, its value large in the set point's colour, and UP and DOWN
// arrows that step it within its limits while held. The value is the user's from the first
// touch of an arrow until the owner hears the last one let go.
class CSetPointBox : public CSetPointPane {
public:
    static constexpr int kCmdUp = 1011;
    static constexpr int kCmdDown = 1012;
    static constexpr int kCmdPress = 1013;
    static constexpr int kCmdRelease = 1014;
    static constexpr int kBlinkLow = 50;
    static constexpr std::uint32_t kBlinkHoldMs = 500;
    static constexpr std::uint32_t kBlinkChangeMs = 250;

    // record may be null: value, limits and type id stay 0.
    CSetPointBox(CSetPointControl* owner, const CQMRect& rect, const CHVACSetPoint* record, int style, int arrowWidth);
    ~CSetPointBox() override;

    int GetValue() const { return m_nValue; }
    int GetTypeID() const { return m_nTypeID; }
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    int IsActive() const { return m_bActive; }
    int GetBlinkLevel() const { return m_nBlinkLevel; }
    int GetValueFontSize() const { return m_nValueFontSize; }
    // The value font, smaller for a text wider than room: the box is sized for a temperature, and
    // "55%" or "OffLine" would be cut at its edges.
    int ValueFontFor(const CQMString& text, int room) const;
    CQM3DButton* GetUpButton() const { return m_pUp; }
    CQM3DButton* GetDownButton() const { return m_pDown; }
    void SetPartner(CSetPointBox* partner) { m_pPartner = partner; }
    CSetPointBox* GetPartner() const { return m_pPartner; }

    // Takes the value only while no arrow is held; the active flag always.
    void SetValue(int value, int active);
    void EnableArrows(int on);

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int count) override;
    int OnIdle(int busy) override;
    void Draw(CQMDC* dc) override;

private:
    bool ArrowHeld() const;
    CQMRect ValueRect() const;
    void Step();

    int m_nStyle;
    int m_nValue = 0;
    int m_nTypeID = 0;
    int m_nMinimum = 0;
    int m_nMaximum = 0;
    COLORREF m_colour;
    CQM3DButton* m_pUp = nullptr;    // a child
    CQM3DButton* m_pDown = nullptr;  // a child
    int m_nValueFontSize = 100;
    CSetPointBox* m_pPartner = nullptr;
    int m_bActive = 0;
    std::unique_ptr<CNavDelayedLinear> m_pBlink;
    int m_nBlinkLevel = 100;
    int m_nArrowWidth;
};
