// The remote's pages by page id.
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7homepage.h"
#include "drivers/pk7drv/pk7lightspage.h"
#include "drivers/pk7drv/pk7zqpage.h"

std::unique_ptr<CPK7BaseWindow> CPK7Device::MakePage(int pageId, int argument) {
    if (m_pageMaker) return m_pageMaker(*this, pageId, argument);
    const CQMRect screen(0, 0, kScreenWidth, kScreenHeight);
    switch (pageId) {
        case kHomePage: return std::make_unique<CPK7HomePage>(this, screen, argument, CurrentIndex(kOverviewTabs));
        case kLightsPage: return std::make_unique<CPK7LightsPage>(this, screen, argument, Tabs(kKeypadTabs));
        case kMainMenuPage: return std::make_unique<CPK7_ZQ_Page>(this, screen, argument);
        default: return nullptr;
    }
}
