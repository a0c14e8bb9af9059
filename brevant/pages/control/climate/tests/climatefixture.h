#pragma once
// The climate tab of a panel logged in to the fake controller, its thermostats answered from
// scripted configurations and status replies.
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/graphics/fontserver.h"
#include "brevant/pages/control/climate/climatetile.h"
#include "brevant/core/temperaturetext.h"
#include "brevant/pages/control/climate/tests/thermostatrecords.h"
#include "brevant/pages/control/climate/tstat.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/pagefixture.h"

namespace climatetest {

namespace tr = thermostatrecords;
using qmtest::WireRecord;

inline std::vector<std::int32_t> IntsOf(const WireRecord& r) { return qmtest::Int32s(r); }

class ClimateTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        SetTemperatureDisplayCode(-1);
        RegisterClimateTab();
    }
    void TearDown() override {
        // Views go before the tab that owns their models, as they do with their pages.
        for (CQMWindow* window : m_placed) {
            wnd->RemoveChild(window);
            delete window;
        }
        m_placed.clear();
        RegisterTabClass(2, nullptr);
        PageTest::TearDown();
        if (g_pFontServer == &fonts) {
            g_pFontServer = nullptr;
            platform::OverrideProgramPath(u"");
        }
        SetTemperatureDisplayCode(-1);
        CClimateTile::SetLastView(1);
    }
    // The list with cut bytes dropped off its end.
    void ServeList(std::vector<tr::ListItem> items, int topCount, int cut = 0) {
        controller.OnRequest(2010, [=](const WireRecord& request) {
            CQMMSG reply(request.senderId, 2011);
            tr::PutThermostatList(reply, items, topCount);
            WireRecord record = WireRecord::From(reply);
            record.data.resize(record.data.size() - static_cast<std::size_t>(cut));
            return std::vector<WireRecord>{record};
        });
    }
    // A negative code answers with an empty record.
    void ServeDisplayCode(int code) {
        controller.OnRequest(2006, [code](const WireRecord& request) {
            CQMMSG reply(request.senderId, 2007);
            if (code >= 0) {
                reply.PutInt(code);
                reply.PutInt(99);
            }
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }
    void ServeConfig(const tr::Config& config) {
        controller.OnRequest(CThermostat::kMsgConfigRequest, [config](const WireRecord& request) {
            CQMMSG reply(request.senderId, CThermostat::kMsgConfigReply);
            tr::PutConfig(reply, config);
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }
    void ServeStatus(const tr::Status& status) {
        controller.OnRequest(CThermostat::kMsgStatusRequest, [status](const WireRecord& request) {
            CQMMSG reply(request.senderId, CThermostat::kMsgStatusReply);
            tr::PutStatus(reply, status);
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }
    CClimateTile* Build(int width = 800, int height = 480) {
        MakePageWnd({{0, "Home"}, {2, "Climate"}}, width, height);
        return dynamic_cast<CClimateTile*>(bar->FindTab(CClimateTile::kType));
    }
    // The tab of the one thermostat 5 "Hall", configured and in its scripted status.
    CThermostat* BuildHall(const tr::Config& config, const tr::Status& status, int width = 800, int height = 480) {
        ServeDisplayCode(0);
        ServeList({{5, "Hall"}}, 1);
        ServeConfig(config);
        ServeStatus(status);
        tile = Build(width, height);
        CThermostat* model = tile ? tile->FindModel(5) : nullptr;
        if (model) {
            EXPECT_TRUE(PumpUntil([&] { return model->IsConfigured() && model->GetHVACMode() == status.mode; }));
        }
        return model;
    }
    // A model of thermostat 5 "Hall" of its own, configured as the reply says, without a tab.
    std::unique_ptr<CThermostat> MakeModel(const tr::Config& config) {
        auto model = std::make_unique<CThermostat>(5, CQMString("Hall"));
        CQMMSG reply(model->ID(), CThermostat::kMsgConfigReply);
        tr::PutConfig(reply, config);
        model->OnMessage(&reply);
        return model;
    }
    // A status reply taken in by the model as the link delivers it.
    static void Deliver(CThermostat* model, const tr::Status& status) {
        CQMMSG reply(model->ID(), CThermostat::kMsgStatusReply);
        tr::PutStatus(reply, status);
        model->OnMessage(&reply);
    }
    // A font of solid glyphs, so that every text shows in its exact colour: at each size, glyphs
    // half as wide as high.
    void UseSolidFont(const std::vector<int>& sizes = {20}) {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {}};
        for (int size : sizes) {
            layout.sizes.push_back(qmtest::FontSize{size, qmtest::FontSize::kCoverage, {}});
            for (char16_t c : std::u16string(u"0123456789.-OfLine%\u00B0"))
                layout.sizes.back().glyphs.push_back(qmtest::SolidGlyph(c, size / 2, size, 3));
        }
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
    }
    // A window on top of the main window, deleted before the tab.
    template <class Window>
    Window* Place(Window* window) {
        wnd->AddChild(window);
        m_placed.push_back(window);
        return window;
    }
    // Idle passes of 10 ms of the window.
    void Run(CQMWindow* window, int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            window->OnIdle(0);
        }
    }

    CClimateTile* tile = nullptr;
    CFontServer fonts;

private:
    std::vector<CQMWindow*> m_placed;
};

}  // namespace climatetest
