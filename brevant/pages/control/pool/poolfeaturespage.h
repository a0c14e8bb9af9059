#pragma once
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/poolviewwnd.h"

class CQMPushButton;

// The "Features" tab of the equipment page: one button per feature circuit in a grid, filled
// column by column; a touch switches the circuit.
class CPoolFeaturesPage : public CPoolViewWnd {
public:
    static constexpr int kCmdFirstFeature = 1400;
    static constexpr int kGroupFeatures = 2;
    static constexpr int kRowPitch = 50;
    static constexpr int kMaxCellHeight = 60;
    static constexpr int kMaxCellWidth = 200;
    static constexpr int kCellGap = 7;
    static constexpr int kManyFeatures = 31;
    static constexpr int kFeaturesPerRowTarget = 6;

    CPoolFeaturesPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
    // The model outlives the page: no circuit may point at a button that went.
    ~CPoolFeaturesPage() override;

    // Columns and rows of the grid of n features in an area of the height.
    static void GridShape(int n, int height, int& columns, int& rows);

    CQMWindow* SendCommand(int id) override;
    void OnPoolStatus() override;

    const PoolCircuitList& GetFeatures() const { return m_features; }
    CQMPushButton* GetButton(int i) const;

private:
    PoolCircuitList m_features;            // the model's
    std::vector<CQMPushButton*> m_buttons;  // children, one per feature
};
