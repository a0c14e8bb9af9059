#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pk7drv/tests/pk7layoutkit.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "tests/support/musicsystem.h"

// The remote's music windows on a music source of the controller; the core's list answerers are
// scripted.
namespace pk7test {

using qmtest::FakeMusicSystem;
using qmtest::Reply;

// The remote awake on a house of one zone, current, whose source 42 plays; a media page of the
// remote's to put the windows on.
class MusicFixture : public WindowFixture {
protected:
    static constexpr int kSourceID = 42;
    MusicFixture() { zones = 1; }
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
        controller->Zone(0)->RegisterCurrentSource(kSourceID);
        page = std::make_unique<CPK7BaseWindow>(device, CQMRect(0, 0, 240, 320), CPK7Device::kMediaPage, -1, CQMString(), CQMString());
        Forget();
    }
    void TearDown() override {
        page.reset();
        WindowFixture::TearDown();
    }
    std::string Zone() const { return std::to_string(ZoneID(0)); }
    int Count(const std::string& record) const { return static_cast<int>(std::count(core.records.begin(), core.records.end(), record)); }

    ScriptedCore core;
    FakeMusicSystem music;
    std::unique_ptr<CPK7BaseWindow> page;
};

}  // namespace pk7test
