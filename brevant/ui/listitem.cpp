#include "brevant/ui/listitem.h"

#include "brevant/ui/navgeo.h"

CListRowButton::~CListRowButton() = default;

CListItemAnim::CListItemAnim(int itemIndex, int from, int to, std::uint32_t duration)
    : itemIndex(itemIndex), ramp(std::make_unique<CNavLinear>(from, to, duration)) {}

CListItemAnim::~CListItemAnim() = default;
