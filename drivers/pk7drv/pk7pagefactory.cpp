// The remote's pages by page id.
#include "drivers/pk7drv/pk7pagefactory.h"

#include "drivers/pk7drv/pk7allzonesoffpage.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7homepage.h"
#include "drivers/pk7drv/pk7hvacpage.h"
#include "drivers/pk7drv/pk7lightspage.h"
#include "drivers/pk7drv/pk7mediapage.h"
#include "drivers/pk7drv/pk7overviewpage.h"
#include "drivers/pk7drv/pk7securitypage.h"
#include "drivers/pk7drv/pk7sourcepage.h"
#include "drivers/pk7drv/pk7zonepage.h"
#include "drivers/pk7drv/pk7zqpage.h"

std::unique_ptr<CPK7BaseWindow> CreateRemotePage(CPK7Device& device, int pageId, int argument) {
    const CQMRect screen(0, 0, CPK7Device::kScreenWidth, CPK7Device::kScreenHeight);
    switch (pageId) {
        case CPK7Device::kHomePage:
            return std::make_unique<CPK7HomePage>(&device, screen, argument, device.CurrentIndex(CPK7Device::kOverviewTabs));
        case CPK7Device::kMediaPage: return std::make_unique<CPK7MediaPage>(&device, screen, argument);
        case CPK7Device::kSourcePage: return std::make_unique<CPK7SourcePage>(&device, screen, argument);
        case CPK7Device::kLightsPage: return std::make_unique<CPK7LightsPage>(&device, screen, argument, device.Tabs(CPK7Device::kKeypadTabs));
        case CPK7BaseWindow::kClimate: return std::make_unique<CPK7HVACPage>(&device, screen, argument, device.Tabs(CPK7Device::kHVACTabs));
        case CPK7BaseWindow::kSecurity:
            return std::make_unique<CPK7SecurityPage>(&device, screen, argument, device.Tabs(CPK7Device::kPartitionTabs));
        case CPK7Device::kAllZonesOffPage: return std::make_unique<CPK7AllZonesOffPage>(&device, screen, argument);
        case CPK7Device::kZonePage: return std::make_unique<CPK7ZonePage>(&device, screen, argument);
        case CPK7Device::kMainMenuPage: return std::make_unique<CPK7_ZQ_Page>(&device, screen, argument);
        default:
            if (pageId >= CPK7_Overview_Page::kFirstPage && pageId < CPK7_Overview_Page::kFirstPage + CPK7Device::kTabLists)
                return std::make_unique<CPK7_Overview_Page>(&device, screen, argument, pageId - CPK7_Overview_Page::kFirstPage);
            return nullptr;
    }
}

std::unique_ptr<CPK7BaseWindow> CPK7Device::MakePage(int pageId, int argument) {
    return m_pageMaker ? m_pageMaker(*this, pageId, argument) : CreateRemotePage(*this, pageId, argument);
}
