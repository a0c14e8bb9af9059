#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/sim/drawingcommands.h"
#include "drivers/korbixdrv/tests/bq2fixture.h"
#include "drivers/korbixdrv/tests/keypadfiles.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "drivers/korbixdrv/ukowindow.h"

namespace qmtest {

// A page that marks where its content is drawn and writes down the commands it is given; it
// takes command 7.
class MarkedPage : public CUKOQMPage {
public:
    static constexpr int kTakenCommand = 7;
    using CUKOQMPage::CUKOQMPage;
    void DrawContent(CBroadcastMessageSet& set) override { set.FillRect(0x123456, 5, 40, 10, 10); }
    bool OnCommand(int id, bool pressed) override {
        commands.push_back(std::to_string(id) + (pressed ? " down" : " up"));
        return id == kTakenCommand;
    }
    std::vector<std::string> commands;
};

// Two keypads behind the simulated converter, 40 with the 220 x 176 screen and 41 with a small
// one (160 x 128), their fonts (7 pixels a glyph) and the zone and page icons in flash, and an
// amplifier whose zones they can show. What a keypad is sent is read back as the drawing
// commands the keypad takes.
class KeypadScreenTest : public BQ2Test {
protected:
    static constexpr int kGlyphWidth = 7;
    // Laid out in the large screen's box of 48 x 28: 48 x 24.
    static constexpr int kZoneIconWidth = 20, kZoneIconHeight = 10;

    void SetUp() override {
        // The keypads' text sizes and one more.
        for (int size : {14, 16, 20})
            root.WriteFile("QUILLMONT/TABLET/UKO/ENG/FONT" + std::to_string(size) + ".BIN", EightBitKeypadFont(128, kGlyphWidth, "gg"));
        for (const char* icon : {"ZONE_ON", "ZONE_MUTE", "ZONE_OFF"})
            root.WriteFile(std::string("QUILLMONT/TABLET/UKO/UKO_") + icon + ".PNG", PngFile(kZoneIconWidth, kZoneIconHeight));
        root.WriteFile("QUILLMONT/APPLET/ICONS/MAIN/128PT/SYS/MEDIA.PNG", PngFile(16, 16));
        AddSimKeypad(40);
        AddSimKeypad(41, 0x50);
        {
            auto lock = sim.Lock();
            sim.keypads.back().width = 160;
            sim.keypads.back().height = 128;
        }
        Load({40, 41}, R"({ "name": "Amp", "type": 10121, "link": "Bus", "sources": [{"name": "Source 1"}] })");
        large = Component<CUKOQM>("Keypad 40");
        small = Component<CUKOQM>("Keypad 41");
        ASSERT_TRUE(large && small);
        // The tests show the pages they look at: the keypads' own home pages would keep the bus
        // busy while the fake clock stands.
        for (CUKOQM* keypad : {large, small}) keypad->SetPageMaker([](CUKOQM&, CUKOQMPage::Kind, int) { return nullptr; });
        ASSERT_TRUE(StartBus());
        ASSERT_TRUE(PassUntil([&] {
            return large->IsConfigured() && small->IsConfigured() && !large->ProcedurePending() && !small->ProcedurePending();
        })) << TraceLog();
        // The checks' tokens stay counted as unanswered until the bus's send wait runs out: it
        // runs out before the tests draw.
        Passes(3);
        Advance(CKorbixI::kSendPendingMs + 1);
        ASSERT_TRUE(PassUntil([&] { return !large->IsBusy() && !small->IsBusy(); }));
        ASSERT_EQ(small->ScreenHeight(), 128);
    }

    // The keypad's page, made by the keypad as it makes its home page, and drawn whole.
    MarkedPage* ShowPage(CUKOQM* keypad) {
        keypad->SetPageMaker([](CUKOQM& owner, CUKOQMPage::Kind, int) { return std::make_unique<MarkedPage>(owner, CUKOQMPage::kHome); });
        keypad->PostKey(-1);
        // The fake clock moves only while nothing is on its way to a keypad.
        EXPECT_TRUE(PassUntil([&] { return !keypad->IsBusy(); }));
        Advance(1001);
        EXPECT_TRUE(PassUntil([&] { return keypad->Page() && !keypad->RedrawDue() && !keypad->IsBusy(); }));
        return static_cast<MarkedPage*>(keypad->Page());
    }
    // Every command byte the keypad at that address took so far.
    std::vector<std::uint8_t> Taken(int address) {
        auto lock = sim.Lock();
        const BQ2Simulator::Keypad* keypad = sim.KeypadAt(address);
        std::vector<std::uint8_t> all;
        for (const auto& message : keypad->messages) all.insert(all.end(), message.begin(), message.end());
        all.insert(all.end(), keypad->drawing.begin(), keypad->drawing.end());
        return all;
    }
    // The drawing commands the keypad takes for what act sends it, and for what the keypad's
    // idle passes send until the bus has it all (its screen commands left out).
    std::vector<std::string> Sent(CUKOQM* keypad, const std::function<void()>& act) {
        EXPECT_TRUE(PassUntil([&] { return !keypad->IsBusy(); }));
        const std::size_t mark = Taken(keypad->DeviceNetID()).size();
        act();
        EXPECT_TRUE(PassUntil([&] { return !keypad->IsBusy(); }));
        const std::vector<std::uint8_t> all = Taken(keypad->DeviceNetID());
        const std::vector<std::uint8_t> taken(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
        std::vector<std::string> commands = DrawingCommands(taken);
        std::erase_if(commands, [](const std::string& command) { return command.rfind("screen", 0) == 0; });
        return commands;
    }
    // The commands of one whole-set drawing through the keypad, as the keypad component sends a
    // page's.
    std::vector<std::string> Drawn(CUKOQM* keypad, const std::function<void(CBroadcastMessageSet&)>& draw) {
        return Sent(keypad, [&] {
            std::unique_ptr<CBroadcastMessageSet> set = keypad->NewMessageSet();
            draw(*set);
            keypad->Send(*set);
        });
    }
    // The flash address of the set's picture, as drawing commands name it.
    static std::string Address(CUKOQM* keypad, int set, const char* name) {
        const CRV5ResourceFile* file = keypad->ResourceFile(set, false);
        const CFlashChunk* picture = file ? file->FindChunk(CQMString(name)) : nullptr;
        return picture ? "@" + std::to_string(file->ChunkAddress(picture)) : "no picture " + std::string(name);
    }
    // "font @address" of the keypad's font of its text size.
    static std::string Font(CUKOQM* keypad) {
        const CRV5ResourceFile* fonts = keypad->ResourceFile(1, false);
        return "font @" + std::to_string(fonts->ChunkAddress(fonts->FindChunk(CUKOWindow::NumberText(keypad->TextSize()))));
    }
    static bool Has(const std::vector<std::string>& commands, const std::string& command) {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }

    CUKOQM* large = nullptr;
    CUKOQM* small = nullptr;
};

}  // namespace qmtest
