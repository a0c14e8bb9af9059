/*
 * Lays out one light's name beside a single selector, a colour selector when colourMode is
 * non-zero and a stage selector otherwise, and passes each pool status on to the one it made.
 */
#include "brevant/pages/control/pool/poollightrow.h"

#include <algorithm>

#include "brevant/pages/control/pool/poolcolourselector.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/poolstagselwnd.h"

CPoolLightRow::CPoolLightRow(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, CPoolCircuitEntry* circuit,
                             int colourMode, int rowCommand)
    : CPoolViewWnd(parent, rect, model), m_pCircuit(circuit) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CreateLabelAligned({0, 0, kNameWidth, m_height}, circuit->m_strName, kNameFont, 0);
    const int left = kNameWidth + kSelectorGap;
    // The selector takes what the name leaves: a row 400 wide gives it 261 from x 139, and a row
    // narrower than 139 gives it width 0 rather than a negative one.
    const CQMRect place{left, 0, std::max(0, m_width - left), m_height};
    if (colourMode) {
        m_pColourSelector = new CPoolColourSelector(this, place, model, circuit);
        AddChild(m_pColourSelector);
    } else {
        m_pStageSelector = new CPoolStageSelector(this, place, model, circuit, rowCommand);
        AddChild(m_pStageSelector);
    }
}

void CPoolLightRow::OnPoolStatus() {
    if (m_pColourSelector) m_pColourSelector->OnPoolStatus();
    if (m_pStageSelector) m_pStageSelector->OnPoolStatus();
}
