#include "brevant/pages/lighting/lightingcontrols.h"

#include "brevant/frame/tabclasses.h"
#include "brevant/pages/lighting/lightingtile.h"

namespace {
constexpr int kLightingTabKind = 5;
}  // namespace

void RegisterLightingControls() {
    RegisterTabClass(kLightingTabKind, [](int, CQMQuery* first, CQMQuery*) { return new CLightingTile(first); });
}
