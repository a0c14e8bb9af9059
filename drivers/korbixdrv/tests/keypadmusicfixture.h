#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukomediapage.h"
#include "drivers/korbixdrv/ukomp3containerwindow.h"
#include "drivers/korbixdrv/ukomp3window.h"
#include "drivers/korbixdrv/ukopagefactory.h"
#include "tests/support/musicsystem.h"
#include "tests/support/recordingzones.h"
#include "tests/support/scriptedcore.h"
#include "varkel/system/system.h"

namespace qmtest {

// The large keypad's zone plays a music source of the controller (which has media ready); the
// keypad shows its media page, the core's list answerers are scripted.
class KeypadMusicTest : public KeypadPagesTest {
protected:
    static constexpr int kMediaCategory = 3;
    using Lines = std::vector<std::string>;

    void SetUp() override {
        KeypadPagesTest::SetUp();
        zones = AddKeypadZones(new TestZones(1));
        zone = zones->Zone(0);
        music = new FakeMusicSystem;
        music->MP3Source().SetMode(3001);
        system->AddComponent(music, kMediaCategory);
        zones->Source(1)->SetSysCompID(music->ID());
        zone->RegisterIsOn(1, 0);
        zone->RegisterCurrentSource(zones->Source(1)->ID());
    }
    void TearDown() override {
        large->SetPageMaker([](CUKOQM&, CUKOQMPage::Kind, int) { return nullptr; });
        large->DeletePage();
        KeypadPagesTest::TearDown();
    }
    // The media page for the playing source, as key 2 shows it.
    CUKOMediaPage* ShowMedia() {
        large->SetPageMaker(CreateKeypadPage);
        large->HandleKey(2);
        EXPECT_TRUE(PassUntil([&] { return dynamic_cast<CUKOMediaPage*>(large->Page()) != nullptr; }));
        return dynamic_cast<CUKOMediaPage*>(large->Page());
    }
    CUKOMP3ContainerWindow* Container() const {
        auto* page = large->Page();
        const auto found = page ? Windows<CUKOMP3ContainerWindow>(*page) : std::vector<CUKOMP3ContainerWindow*>{};
        return found.empty() ? nullptr : found[0];
    }
    CUKOMP3Window* Music() const { return Container() ? Container()->Music() : nullptr; }
    std::string Source() const { return std::to_string(zone->ActiveSourceID()); }
    // The records of that id handed to the core.
    Lines Records(const std::string& id) const {
        Lines found;
        for (const std::string& r : core.records)
            if (r.rfind(id + " ", 0) == 0) found.push_back(r);
        return found;
    }

    ScriptedCore core;
    TestZones* zones = nullptr;
    CAudioZone* zone = nullptr;
    FakeMusicSystem* music = nullptr;
};

}  // namespace qmtest
