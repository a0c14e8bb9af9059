#pragma once
#include <cstdint>
#include <vector>

#include "brevant/frame/sidecontrols/pagedrecords.h"
#include "brevant/ui/qmwindow.h"

// One page of a paged container: a grid of icon buttons the controller named, each press sent
// to the controller with the container's id.
class CButtonPage : public CQMWindow {
public:
    static constexpr std::int16_t kMsgPress = 16018;
    static constexpr int kIconLayout = 51;

    // Cells grow with the size value: 48 x 36 pixels at 0, half as much again per step. The page
    // shrinks to the grid its buttons take.
    CButtonPage(CQMWindow* parent, const CQMRect& rect, int controlId, int sizeValue,
                const std::vector<CPageButton>& buttons);

    static int CellWidth(int sizeValue) { return (sizeValue + 2) * 48 / 2; }
    static int CellHeight(int sizeValue) { return (sizeValue + 2) * 36 / 2; }

    CQMWindow* SendCommand(int id) override;

private:
    int m_nControlId;
};
