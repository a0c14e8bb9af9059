// The pool's road through real processes: our gateway with a house holding the Pentair controller
// on the pool controller simulator's pseudo-terminal (with the demo's pump, chlorinator and pH/ORP
// controller on its bus), and on the panel's side the pool model on its own connection, subscribed
// to the controller's status and chemistry, or the panel program's pool tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "brevant/app/tests/climatetile.h"
#include "brevant/pages/control/pool/chlorinatorstatus.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

// The pool page's sink: every status push and the chemistry go to the model.
class StatusWatcher : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        if (!model) return;
        if (record->MessageID() == pool::kMsgChemistry) model->ReadChemistry(record);
        if (record->MessageID() != pool::kMsgStatus) return;
        model->ReadStatus(record);
        ++pushes;
    }
    CPoolModel* model = nullptr;
    int pushes = 0;
};

class PoolRoad : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(QM_PANEL_DIR, root.Path() / "panel", std::filesystem::copy_options::recursive);
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "pentair", QM_PENTAIR_SIMULATOR, std::vector<std::string>{"--equipment"});
        const std::string pty = simulator->Pty();
        ASSERT_FALSE(pty.empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + pty + R"(" },
  "components": [ { "name": "Pool", "type": 12001, "serial": { "port": "COM1" } } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        model.reset();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }
    // The controller polls its circuits after its first broadcast: the model loads once all are in.
    void LoadModel() {
        ASSERT_TRUE(qmtest::WaitUntil([&] {
            model = std::make_unique<CPoolModel>(0, nullptr);
            return model->m_bLoaded && model->m_circuits.size() == 20;
        }, 60000)) << gateway.Trace();
    }
    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done, 30000); }
    // The pool's button on top of the left half of the pool tab's first view, lit in the theme's
    // blue below its gloss.
    static constexpr int kPoolX = 211, kPoolY = 176;
    static bool Lit(const RgbImage& screen) {
        const RgbImage::Pixel p = screen.At(kPoolX, 190);
        return p.b > p.r + 60;
    }
    // A body's temperature, in large white digits in the middle of its half.
    static bool Digits(const RgbImage& screen, int left) {
        return roadtest::PixelsNear(screen, left, 290, left + 340, 440, 0xF0, 0xF0, 0xF0) > 2000;
    }
    // The first view: both bodies' temperatures and the pool's button, not lit.
    static bool Bodies(const RgbImage& screen) {
        const RgbImage::Pixel button = screen.At(kPoolX, 190);
        return Digits(screen, 40) && Digits(screen, 420) && button.r > 0x40 && !Lit(screen);
    }
    // The page's sink follows the controller's pushes into the model.
    void Subscribe(StatusWatcher& page) {
        page.model = model.get();
        panel.AddSink(&page);
        CQMMSG subscribe(page.ID(), pool::kMsgSubscribe);
        subscribe.PutInt(0);
        subscribe.PutInt(page.ID());
        panel.Send(&subscribe);
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_POOL_PLUGIN, "pooldrv.so"}}};
    CQMServer panel;
    std::unique_ptr<CPoolModel> model;
};

TEST_F(PoolRoad, ACircuitSwitchedAtThePanelReachesTheControllerAndItsBroadcastsComeBack) {
    ASSERT_NO_FATAL_FAILURE(LoadModel());
    EXPECT_EQ(model->m_byControllerType, 13);
    CPoolCircuitEntry* aux = model->FindCircuitByNumber(2);
    ASSERT_NE(aux, nullptr);

    StatusWatcher page;
    Subscribe(page);

    model->SetCircuitOn(aux, 1);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("134 2 1"); }, 20000)) << simulator->Output();
    // The model forgets it: the controller's next broadcast tells it again.
    aux->m_nState = 0;
    EXPECT_TRUE(PumpUntil([&] { return aux->m_nState == 1; })) << gateway.Trace();

    // The pool's water warms at the controller.
    ASSERT_TRUE(simulator->Remote("temp pool 88"));
    EXPECT_TRUE(PumpUntil([&] { return model->m_waterTemperature[0] == 88; }));
    panel.RemoveSink(&page);
}

// The equipment on the controller's bus: the chlorinator the panel asks after and sets, and the
// pH/ORP controller whose new reading the panel's model is sent as the controller's chemistry.
TEST_F(PoolRoad, AChlorinatorSetAtThePanelReachesTheBusAndANewPHReadingReachesThePanel) {
    ASSERT_NO_FATAL_FAILURE(LoadModel());
    StatusWatcher page;
    Subscribe(page);

    // The controller asks its chlorinator right after its load.
    ChlorinatorStatus status;
    EXPECT_TRUE(PumpUntil([&] {
        CQMQuery query;
        CQMMSG* reply = nullptr;
        return query.AskReply(&reply, pool::kMsgChlorinatorStatus, {0}) && status.Read(reply) && status.present;
    })) << gateway.Trace();
    EXPECT_EQ(status.poolOutput, 50);
    EXPECT_EQ(SaltUnitsToPpm(status.saltUnits), 3200);
    CQMMSG set(page.ID(), pool::kMsgSetChlorinator);
    for (int value : {0, 70, 20, 0, 0}) set.PutInt(value);
    panel.Send(&set);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("153 41 70 0 0 0 0 0 0 0 0"); }, 20000)) << simulator->Output();

    ASSERT_TRUE(simulator->Remote("ph 752"));
    EXPECT_TRUE(PumpUntil([&] { return model->m_chemistry[1] * 256 + model->m_chemistry[2] == 752; })) << gateway.Trace();
    EXPECT_EQ(model->m_chemistry[3] * 256 + model->m_chemistry[4], 650);
    panel.RemoveSink(&page);
}

// The chlorinator's page on the panel program's pool tab: its salt bar shows the 3200 ppm the
// controller's chlorinator reads, filled to that level in the green of the optimum band.
TEST_F(PoolRoad, TheChlorinatorPageShowsTheSaltLevelTheControllerReads) {
    ASSERT_NO_FATAL_FAILURE(LoadModel());
    // The chlorinator is asked after the load, which ends with the panels' pages rebuilt.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("217 0"); }, 30000)) << simulator->Output();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "pool");
    RgbImage image;
    ASSERT_TRUE(program.OpenTab(image, Bodies)) << program.KeepShot("pool-page") << gateway.Trace();
    // The salt bar along the bottom: green from its left end, empty at its right.
    const auto salt = [](const RgbImage& screen) {
        int green = 0;
        for (int y = 510; y < 522; ++y)
            for (int x = 30; x < 360; ++x) {
                const RgbImage::Pixel p = screen.At(x, y);
                green += p.g > 0xC0 && p.r < 0x60 && p.b < 0x60 ? 1 : 0;
            }
        return green > 1500 && roadtest::PixelsNear(screen, 600, 510, 760, 522, 0x00, 0xE0, 0x00) == 0;
    };
    constexpr int kChlorinatorTabX = 618, kTabY = 110;
    EXPECT_TRUE(program.TapUntil(kChlorinatorTabX, kTabY, image, salt)) << program.KeepShot("pool-chlorinator") << gateway.Trace();
    EXPECT_EQ(program.Stop(), 0);
}

// The panel program on the pool tab: its first view, the pool and the spa side by side, shows the
// water temperatures the controller reports and the bodies' circuit buttons; the pool's button
// switches the pool at the controller, and the controller's own keys and sensor turn the page.
// The panel comes while the controller still loads its circuits: it rebuilds its pages when the
// load is done.
TEST_F(PoolRoad, ThePoolPageShowsTheWaterAndSwitchesThePoolBothWays) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "pool");
    ASSERT_NO_FATAL_FAILURE(LoadModel());
    const auto lit = Lit;
    // A body's temperature, in large white digits in the middle of its half.
    const auto water = [](const RgbImage& screen, int left) {
        std::vector<RgbImage::Pixel> pixels;
        for (int y = 290; y < 440; y += 2)
            for (int x = left; x < left + 340; ++x) pixels.push_back(screen.At(x, y));
        return pixels;
    };
    const auto digits = Digits;
    const auto bodies = Bodies;
    RgbImage image;
    ASSERT_TRUE(program.OpenTab(image, bodies)) << program.KeepShot("pool-page") << gateway.Trace();
    const RgbImage at78 = program.Settled(bodies, 2000);
    ASSERT_TRUE(bodies(at78)) << program.KeepShot("pool-page");
    const auto shows = [&](const std::function<bool(const RgbImage&)>& wanted) {
        return qmtest::WaitUntil([&] { return program.Shot(image) && wanted(image); }, 20000);
    };

    // The pool's button: the controller takes the set command, and its broadcast keeps the button lit.
    EXPECT_TRUE(program.TapUntil(kPoolX, kPoolY, image, [&](const RgbImage& now) { return lit(now) || simulator->Received("134 6 1"); }))
        << program.KeepShot("pool-tap") << simulator->Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("134 6 1"); }, 20000)) << simulator->Output();
    EXPECT_TRUE(lit(program.Settled(lit, 2000))) << program.KeepShot("pool-on") << simulator->Output();

    // Switched off at the controller's keys, and the pool warming at its sensor.
    ASSERT_TRUE(simulator->Remote("circuit 6 off"));
    EXPECT_TRUE(shows([&](const RgbImage& now) { return !lit(now); })) << program.KeepShot("pool-off");
    ASSERT_TRUE(simulator->Remote("temp pool 91"));
    EXPECT_TRUE(shows([&](const RgbImage& now) { return digits(now, 40) && water(now, 40) != water(at78, 40); })) << program.KeepShot("pool-91");
    EXPECT_EQ(water(image, 420), water(at78, 420)) << program.KeepShot("pool-91");
    // Back at 78 the digits are the first ones again: the page draws the controller's value.
    ASSERT_TRUE(simulator->Remote("temp pool 78"));
    EXPECT_TRUE(shows([&](const RgbImage& now) { return water(now, 40) == water(at78, 40); })) << program.KeepShot("pool-78");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
