// The CK1.2 keypad: its page file, the button messages, and the CT610's answers from it.
#include "bkfixture.h"
#include <filesystem>

#include "drivers/bkdrv/bkck12keypad.h"
#include "tests/support/temproot.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

using bktest::BKTest;

class CK12Pages : public testing::Test {
protected:
    CK12Pages() : def(13000, CQMString("B&K CK1.2 Keypad"), CQMString(""), 0, 0), keypad(&def) {}
    void Scan(const std::string& bytes) {
        CBKCK12Keypad::ScanPageFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), table, favourites,
                                    keypad);
    }
    qmtest::TempRoot root;
    CSystemComponentDef def;
    CBKCK12Keypad keypad;
    CBKCK12Keypad::CTable table;
    int favourites = -1;
};

TEST_F(CK12Pages, DevicesPagesAndButtonsAreRead) {
    Scan(bktest::HousePages().Bytes());
    ASSERT_TRUE(table[0] && table[4] && table[21]);
    EXPECT_EQ(table[0]->name, "MAIN");
    EXPECT_EQ(table[4]->name, "SAT");  // device 3 takes button 3 of the main page 0
    EXPECT_EQ(table[21]->name, "FAV");
    EXPECT_EQ(favourites, 21);
    EXPECT_EQ(table[0]->pages.size(), 2u);
    EXPECT_EQ(table[0]->Page(1)->buttons[0], "LIGHTS");
    ASSERT_EQ(table[4]->pages.size(), 2u);  // "Page 2" named page
    EXPECT_EQ(table[4]->Page(0)->buttons[1], "Stop");
    EXPECT_EQ(table[4]->Page(1)->buttons[0], "Guide");
}

TEST_F(CK12Pages, OddFilesKeepWhatWasReadAndStopAtTheEnd) {
    bktest::PageFile file;
    file.Device(20).Page(0).Button(11, "NOPE").Button(2, "LongerThanEleven");
    Scan(file.Bytes());
    ASSERT_TRUE(table[0]);
    EXPECT_EQ(table[0]->Page(0)->buttons[1], "LongerThanE");
    for (const std::string& text : table[0]->Page(0)->buttons) EXPECT_NE(text, "NOPE");
    // Cut inside a button's jump and a page name's jump, and a file too short to hold a marker.
    for (std::size_t cut : {file.bytes.size() - 20, std::size_t{30}, std::size_t{12}}) {
        table = {};
        Scan(std::string(file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    }
    const std::string name = std::string("\x11\x10\x70\x00\x14", 5) + std::string(8, '\0') + std::string("\x16\x00\x70", 3) +
                             std::string(8, '\0') + "Pa";
    Scan(name);
    EXPECT_TRUE(table[0]);
}

TEST_F(CK12Pages, TheFileIsReadWholeOrTheTableStaysAsItWas) {
    EXPECT_EQ(keypad.ReadConfiguration(), 0);  // none there yet
    EXPECT_EQ(keypad.CurrentDevice(), -1);
    root.WriteFile("FILES/B&K/FJ40Config.mxf", bktest::HousePages().Bytes());
    ASSERT_EQ(keypad.ReadConfiguration(), 1);
    EXPECT_EQ(keypad.DeviceTitle(0), "MAIN");
    EXPECT_EQ(keypad.PageCount(4), 2);
    EXPECT_EQ(keypad.CurrentDevice(), 0);
    std::filesystem::remove(root.Path() / "FILES/B&K/FJ40Config.mxf");
    EXPECT_EQ(keypad.ReadConfiguration(), 0);
    EXPECT_EQ(keypad.DeviceTitle(4), "SAT");
}

TEST_F(CK12Pages, ButtonMessagesNameTheGroupDevicePageAndButton) {
    auto messages = keypad.BuildButtonMessages(0x06, 7, 0, 5022);
    EXPECT_EQ(messages[0]->Text(), "(00,S,M0=FA,0=64,1=F9,4=02,5=\"(FF,K,D7,P1,B38;)\";)");
    EXPECT_EQ(messages[1]->Text(), "(00,S,I,64=F9;)");
    EXPECT_EQ(keypad.BuildButtonMessages(0, 0, 1, 5034)[0]->Text(), "(00,S,M0=FA,0=64,1=F9,4=00,5=\"(FF,K,M,P2,B1;)\";)");
    keypad.SetCurrentDevice(25);
    EXPECT_EQ(keypad.CurrentDevice(), 0);
}

TEST_F(CK12Pages, TheCoreAsksForTheTabletPageThroughItsKeypad) {
    CAudioKeypad* core = &keypad;
    EXPECT_EQ(core->TabletPageType(), 3102);
}

class BKKeypad : public BKTest {};

TEST_F(BKKeypad, TheControllerAnswersThePagesAndSendsAButtonPress) {
    Start();
    CAudioZone* living = ct->Zone(1);
    EXPECT_EQ(ct->GetFJ40DeviceTitle(5031, living), "MAIN");
    EXPECT_EQ(ct->GetFJ40DeviceTitle(4, living), "SAT");
    EXPECT_EQ(ct->GetFJ40NPages(4, living), 2);
    EXPECT_EQ(ct->GetFJ40BtnText(4, living, 1, 0), "Guide");
    EXPECT_EQ(ct->GetFJ40DeviceTitle(5032, living), "FAV");
    EXPECT_EQ(ct->GetFJ40DeviceTitle(9999, living), "");
    EXPECT_TRUE(Asserted("bkct610", 1766));
    ASSERT_EQ(ct->ZoneCommand(living, 5021, 4, 0), 1);  // button 2 of SAT's first page
    ASSERT_TRUE(Sent("(00,S,I,64=F9;)"));
    const auto all = sim.Messages();
    const auto at = std::find(all.begin(), all.end(), "(0,S,I,80=6D;)");
    ASSERT_NE(at, all.end());
    ASSERT_NE(at, all.begin());
    EXPECT_EQ(*(at - 1), "(00,S,M0=FA,0=64,1=F9,4=01,5=\"(FF,K,D4,P1,B37;)\";)");
    EXPECT_EQ(*(at + 1), "(00,S,I,64=F9;)");
}

}  // namespace
