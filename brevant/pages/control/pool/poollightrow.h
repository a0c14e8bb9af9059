#pragma once
#include "brevant/pages/control/pool/poolviewwnd.h"

class CPoolColourSelector;
class CPoolStageSelector;
struct CPoolCircuitEntry;

// One light of the light settings: its name, and its colours or its place in the colour swim.
class CPoolLightRow : public CPoolViewWnd {
public:
    static constexpr int kNameWidth = 120;
    static constexpr int kSelectorGap = 19;
    static constexpr int kNameFont = 24;

    CPoolLightRow(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, CPoolCircuitEntry* circuit, int colourMode,
                  int rowCommand);

    void OnPoolStatus() override;

    CPoolCircuitEntry* GetCircuit() const { return m_pCircuit; }
    CPoolColourSelector* GetColourSelector() const { return m_pColourSelector; }
    CPoolStageSelector* GetStageSelector() const { return m_pStageSelector; }

private:
    CPoolCircuitEntry* m_pCircuit;  // the model's
    CPoolColourSelector* m_pColourSelector = nullptr;  // a child, or none
    CPoolStageSelector* m_pStageSelector = nullptr;    // a child, or none
};
