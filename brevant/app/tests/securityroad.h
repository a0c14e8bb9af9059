#pragma once
// The security tab's road through real processes: our gateway with a house holding a security
// panel's driver on its simulator program's line, and on the panel's side the partition model on
// its own connection.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/security/securitypartition.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/pngread.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace qmtest {

// A window on the partition: the model tells it of every status reply.
class PartitionWindow : public CObjectSink {
public:
    int NotifyState(int, int, void*) override { return ++replies; }
    int NotifyState(int, int) override { return ++replies; }
    int replies = 0;
};

// The partition page of the panel program: the state's text under the bar, and whether a mode's
// button in the strip at the foot is lit in the theme's blue.
inline std::vector<RgbImage::Pixel> PartitionStateBand(const RgbImage& screen) {
    std::vector<RgbImage::Pixel> pixels;
    for (int y = 95; y < 150; y += 5)
        for (int x = 0; x < screen.width; ++x) pixels.push_back(screen.At(x, y));
    return pixels;
}
inline bool ModeLit(const RgbImage& screen, int x) {
    const RgbImage::Pixel p = screen.At(x, 545);
    return p.b > p.r + 60;
}

// The code entry's keypad, its keys 1-6 and its Enter.
inline bool KeypadShown(const RgbImage& image) {
    const RgbImage::Pixel key = image.At(330, 190);
    return key.r > 0x50 && key.g > 0x50 && key.b > 0x50;
}
constexpr int kKeyX[] = {304, 398, 493}, kKeyY[] = {162, 253}, kEnterY = 435;
inline std::vector<RgbImage::Pixel> Keys(const RgbImage& image) {
    std::vector<RgbImage::Pixel> pixels;
    for (int y = kKeyY[0] - 40; y < kKeyY[1] + 40; y += 2)
        for (int x = kKeyX[0] - 40; x < kKeyX[2] + 40; ++x) pixels.push_back(image.At(x, y));
    return pixels;
}
// The mode's button at (x, y) tapped and the code 123456 given on the keypad that opens, until
// sent() holds. The keypad sends the code at the mode's code length of six digits, or on Enter
// (enter) for a mode without one; a keypad that let a touch go by closes after 10 s without
// input, and the whole entry is given again.
inline bool EnterCodeOnPage(HeadlessPanel& program, RgbImage& image, int x, int y, const std::function<bool()>& sent, bool enter = false) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!program.TapUntil(x, y, image, KeypadShown)) return false;
        // The keys once their slide is over; the chosen mode's button blinks on meanwhile, so
        // the screen as a whole never holds still.
        RgbImage before;
        WaitUntil([&] {
            if (!program.Shot(image) || !KeypadShown(image)) return false;
            const bool still = !before.rgb.empty() && Keys(image) == Keys(before);
            before = image;
            return still;
        }, 5000);
        for (int digit = 0; digit < 6; ++digit)
            if (!program.Tap(kKeyX[digit % 3], kKeyY[digit / 3])) return false;
        if (enter && !program.Tap(kKeyX[2], kEnterY)) return false;
        if (sent()) return true;
        WaitUntil([&] { return program.Shot(image) && !KeypadShown(image); }, 15000);
    }
    return false;
}

class SecurityRoadTest : public ::testing::Test {
protected:
    // The simulator program (name, path, arguments), the driver's plug-in (path, file name) and
    // the house's links and components, their port "COM1" on the simulator's line.
    void Start(const std::string& name, const std::string& program, const std::vector<std::string>& arguments,
               const std::pair<std::string, std::string>& plugin, const std::string& links, const std::string& components) {
        simulator = std::make_unique<SimulatorProgram>(root, name, program, arguments);
        ASSERT_FALSE(simulator->Pty().empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + simulator->Pty() + R"(" }, "links": [ )" + links + R"( ],
  "components": [ )" + components + " ] }");
        gateway = std::make_unique<GatewayProcess>(root, QM_GATEWAY, std::vector<std::pair<std::string, std::string>>{plugin});
        ASSERT_TRUE(gateway->Start()) << gateway->Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway->Address(), 0), 1);
    }
    void TearDown() override {
        if (area) area->RemoveSink(&window);
        area.reset();
        panel.Disconnect();
        if (gateway) {
            EXPECT_EQ(gateway->Stop(), 0);
        }
    }
    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done); }

    // The security tab's partitions once the gateway has learned the panel's area, its zones and
    // their names (the names come after the zones): the first partition's model.
    std::unique_ptr<CSecurityPartition> FirstPartition(std::size_t zones, const std::string& secondZone) {
        std::unique_ptr<CSecurityPartition> first;
        WaitUntil([&] {
            CQMQuery query;
            CQMMSG request(0, 1005), *reply = nullptr;
            request.PutInt(1);
            if (query.Ask(&reply, &request) != 1) return false;
            std::int32_t head[4] = {};
            for (std::int32_t& value : head) reply->GetInt(&value);
            if (head[3] != 1) return false;
            first = std::make_unique<CSecurityPartition>(reply);
            return first->GetZones().size() == zones && first->GetZones()[1].name == secondZone.c_str();
        }, 20000);
        return first;
    }
    int ZoneState(int place) const { return area->GetZones()[static_cast<std::size_t>(place)].state; }

    TempRoot root;
    std::unique_ptr<SimulatorProgram> simulator;
    std::unique_ptr<GatewayProcess> gateway;
    CQMServer panel;
    std::unique_ptr<CSecurityPartition> area;
    PartitionWindow window;
};

}  // namespace qmtest
