// The keypad's pages by kind.
#include "drivers/korbixdrv/ukopagefactory.h"

#include "drivers/korbixdrv/ukoallzonesoffpage.h"
#include "drivers/korbixdrv/ukohomepage.h"
#include "drivers/korbixdrv/ukohvacpage.h"
#include "drivers/korbixdrv/ukolightspage.h"
#include "drivers/korbixdrv/ukomediapage.h"
#include "drivers/korbixdrv/ukosecuritypage.h"
#include "drivers/korbixdrv/ukozonepage.h"

// Makes a new page of the given kind and hands its ownership to the caller. Two kinds use the
// argument: for kMedia any value but 0 opens the active source's window and 0 the source list,
// while kAllZonesOff gets the number as it is. A kind without a case gives null, so the caller has
// to test the result.
std::unique_ptr<CUKOQMPage> CreateKeypadPage(CUKOQM& keypad, CUKOQMPage::Kind kind, int argument) {
    switch (kind) {
        case CUKOQMPage::Kind::kHome: return std::make_unique<CUKOHomePage>(keypad);
        case CUKOQMPage::Kind::kMedia: return std::make_unique<CUKOMediaPage>(keypad, argument != 0);
        case CUKOQMPage::Kind::kLights: return std::make_unique<CUKOLightsPage>(keypad);
        case CUKOQMPage::Kind::kSecurity: return std::make_unique<CUKOSecurityPage>(keypad);
        case CUKOQMPage::Kind::kHVAC: return std::make_unique<CUKOHVACPage>(keypad);
        case CUKOQMPage::Kind::kZone: return std::make_unique<CUKOZonePage>(keypad);
        case CUKOQMPage::Kind::kAllZonesOff: return std::make_unique<CUKOAllZonesOffPage>(keypad, argument);
        default: return nullptr;
    }
}
