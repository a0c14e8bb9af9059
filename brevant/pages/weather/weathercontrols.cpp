#include "brevant/pages/weather/weathercontrols.h"

#include "brevant/pages/weather/weatherpage.h"
#include "brevant/ui/controlfactory.h"

namespace {

constexpr int kWeatherPageType = 106;

// The definition's variant is the number of forecast days.
CQMWindow* MakeWeatherPage(CControlArgs& a) { return new CWeatherPage(a.parent, a.rect, a.def.m_variant); }

}  // namespace

void RegisterWeatherControls() { RegisterControlTypes({kWeatherPageType}, {MakeWeatherPage}); }
