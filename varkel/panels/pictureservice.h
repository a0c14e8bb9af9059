#pragma once
#include <cstdint>
#include <vector>

#include "varkel/panels/panelservice.h"
#include "varkel/panels/picturefolder.h"
#include "varkel/panels/recordfaults.h"

// The icons (9116 → 9117) and the pictures by name (9102 → 9125, 9128 → 9129) of the panel folder
// (varkel/panels/picturefolder.h). A picture's reply carries its type, so any name may be any of
// the three formats; a name that finds nothing fails at once (31), as the panel takes "none".
class CPictureService : public CPanelService {
public:
    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;

private:
    CPictureFolder m_icons{CPictureFolder::kIcons};
    CPictureFolder m_pictures{CPictureFolder::kPictures};
    CRecordFaults m_faults{"pictures"};
};
