#include "drivers/pk7drv/pk7pagefactory.h"

#include "drivers/pk7drv/pk7allzonesoffpage.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7zonepage.h"

std::unique_ptr<CPK7BaseWindow> CreateRemotePage(CPK7Device& device, int pageId, int argument) {
    const CQMRect screen(0, 0, CPK7Device::kScreenWidth, CPK7Device::kScreenHeight);
    switch (pageId) {
        case CPK7Device::kAllZonesOffPage: return std::make_unique<CPK7AllZonesOffPage>(&device, screen, argument);
        case CPK7Device::kZonePage: return std::make_unique<CPK7ZonePage>(&device, screen, argument);
        default: return nullptr;
    }
}
