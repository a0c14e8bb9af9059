/*
 * Drives the tuner's preset list, button panel and edit popup through a test zone and checks the
 * records they send as well as what they then show. MakeList builds the zone and a list that has
 * been read once; MakePanel puts a display and a panel on top of that. A typical test takes a
 * mark, taps, holds or calls a method, and compares the records sent since the mark. Changes come
 * back by way of the controller, so new names are compared after AwaitList. Panel and list are
 * tied by a raw pointer, which sets the order in which DropAll takes things down.
 */
#include "brevant/pages/media/tuner/tests/tunerfixture.h"
#include "brevant/pages/media/tuner/tunerdisplay.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/pages/media/tuner/tunerpreseteditpopup.h"
#include "brevant/pages/media/tuner/tunerpresetlist.h"
#include "brevant/pages/media/tuner/tunerpresetpanel.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/textlabel.h"

namespace {

using tunertest::Ints;
using zonetest::IntsOf;
using tunertest::Tuner;
using tunertest::TunerState;
using Grid = CTunerPresetPanel::Grid;
using Names = std::vector<std::string>;

constexpr int FM = tuner::kBandFM;
constexpr int kZone = zonetest::kZone;
const CQMRect kPanelPlace{0, 150, 800, 300};

// Owns the list; panel and display are raw pointers that stay null in tests which call MakeList
// alone. Tests may call DropAll themselves to start over, and TearDown calls it again, so a
// repeated call has to be harmless.
class PresetTest : public tunertest::TunerTest {
protected:
    void TearDown() override {
        // DropAll still uses host and the zone, so it runs before the base class takes its own
        // part down.
        DropAll();
        tunertest::TunerTest::TearDown();
    }
    // A zone with these favourites (ids 11, 12, ...; the second playing), and its list as read.
    // An icon is named only where nothing paints: the controller here sends no pictures.
    CTunerPresetList* MakeList(int word, int count, int band = FM) {
        // The 971 is what the display shows as 97.1 MHz FM, and 12 is the id that plays.
        TunerState state = Tuner(word, band, 971, {}, 12);
        // For i = 2 this gives id 13 and "Station 3", so id and index never coincide and a record
        // that carries the wrong one shows up.
        for (int i = 0; i < count; ++i)
            state.presets.push_back({11 + i, "Station " + std::to_string(i + 1), i == 0 ? firstIcon : ""});
        MakeTunerZone(state);
        list = std::make_unique<CTunerPresetList>(zone.get());
        list->AddSink(&listListener);
        // Waiting for the notice as well as the count keeps the first notice from turning up late,
        // after a test has cleared the calls.
        EXPECT_TRUE(PumpUntil([&] { return list->GetCount() == count && !listListener.calls.empty(); }));
        return list.get();
    }
    // The panel gets a list that is already filled. The display is made first and stored in the
    // page, because select mode writes its prompt into the display's label.
    CTunerPresetPanel* MakePanel(int word, int count, int band = FM) {
        MakeList(word, count, band);
        display = new CTunerDisplay(page, {0, 0, 800, 150}, zone.get());
        page->AddChild(display);
        page->display = display;
        panel = new CTunerPresetPanel(page, kPanelPlace, zone.get(), page, list.get());
        page->AddChild(panel);
        Run(300);
        return panel;
    }
    // Takes things down from the top: the popup opened from the panel, the panel and display, then
    // the list they read, and last the zone that all of them were built on. The listener leaves
    // the list before the list is freed. Without a popup the delete meets null and does nothing.
    void DropAll() {
        delete host->popup;
        host->popup = nullptr;
        Unplace(panel);
        Unplace(display);
        if (list) list->RemoveSink(&listListener);
        list.reset();
        DropZone();
    }
    Names ListNames() {
        Names names;
        for (int i = 0; i < list->GetCount(); ++i) names.push_back(Str(list->GetPreset(i)->name));
        return names;
    }
    // A mark for AwaitList: the list's notices are counted from here.
    std::size_t MarkList() {
        listListener.calls.clear();
        return Mark();
    }
    // Waits for the list the controller sent after the mark.
    void AwaitList(std::size_t from) {
        // The request is awaited first and the notice second, so the names read on return come
        // from the new reply and not from the list as it was. On a timeout the test goes on, and
        // its later comparisons run against the old names.
        EXPECT_TRUE(Arrived(CTunerPresetList::kMsgRequest, from));
        EXPECT_TRUE(PumpUntil([&] { return !listListener.calls.empty(); }));
    }
    // Presses 5 pixels inside the button's corner and lets 1400 pass before the release. The wait
    // has to outlast the button's hold time, or the release would count as a tap.
    void Hold(CQMWindow* button) {
        button->OnPenDown(button->ToScreenX(0) + 5, button->ToScreenY(0) + 5, 0);
        Run(1400);
        button->OnPenUp(button->ToScreenX(0) + 5, button->ToScreenY(0) + 5, 0);
    }
    // Answers -1 when no button is selected, and the highest index if several are.
    int SelectedIndex() {
        int selected = -1;
        for (int i = 0; i < panel->GetButtonCount(); ++i)
            if (panel->GetButton(i)->IsSelected()) selected = i;
        return selected;
    }

    // Goes to the first preset in MakeList, so a test sets it before it builds the list or panel.
    std::string firstIcon;
    zonetest::Listener listListener;
    std::unique_ptr<CTunerPresetList> list;
    CTunerPresetPanel* panel = nullptr;
    CTunerDisplay* display = nullptr;
};

TEST_F(PresetTest, TheListIsAskedForAndReadWithNumberedNames) {
    const std::size_t mark = Mark();
    MakeList(3100, 2);
    const std::vector<qmtest::WireRecord> requests = Sent(CTunerPresetList::kMsgRequest, mark);
    ASSERT_EQ(requests.size(), 1u);
    // The request carries the list's own id as sender, and the source word 3100 as its second int.
    EXPECT_EQ(requests[0].senderId, list->ID());
    EXPECT_EQ(IntsOf(requests[0]), (Ints{0, 3100, kZone}));
    EXPECT_EQ(ListNames(), (Names{"Station 1", "Station 2"}));
    EXPECT_EQ(listListener.calls, (std::vector<std::pair<int, int>>{{0, 0x200}}));
    EXPECT_EQ(list->GetPreset(1)->index, 1);
    // FindPreset goes from id to index: 12 is at 1, and an unknown id gives -1. GetPreset takes an
    // index, and 2 is one past the end of two presets, hence null.
    EXPECT_EQ(list->FindPreset(12), 1);
    EXPECT_EQ(list->FindPreset(99), -1);
    EXPECT_EQ(list->GetPreset(2), nullptr);

    // The zone's refresh asks again.
    std::size_t again = MarkList();
    Deliver(zonerecords::Ints(0, 4009, {}));
    AwaitList(again);
    DropAll();

    // The state still names the stations plainly; with the flag set in the source word, the list
    // as read has index + 1 and a dot in front of each name.
    MakeList(3100 | tuner::kNumberedPresets, 2);
    EXPECT_EQ(ListNames(), (Names{"1. Station 1", "2. Station 2"}));
}

TEST_F(PresetTest, AShortListKeepsWhatWasReadAndSendsNoNotice) {
    MakeList(3100, 3);
    CQMMSG reply(list->ID(), CTunerPresetList::kMsgList);
    // The reply promises three presets but holds one whole entry (id, name, icon and two ints) and
    // the start of a second. The count must fall from 3 to 1, not stay at 3 or reach 2.
    reply.PutInt(3);
    reply.PutInt(21);
    reply.PutString(CQMString("Kept"));
    reply.PutString(CQMString(""));
    reply.PutInt(0);
    reply.PutInt(0);
    reply.PutInt(22);
    reply.PutString(CQMString("Cut"));  // ends before the icon
    // Drops the notice of the first list, so the empty check at the end speaks for the short reply
    // alone. For the same reason the wait below looks at the count and not at a notice.
    listListener.calls.clear();
    controller.SendNow(qmtest::WireRecord::From(reply).Bytes());
    EXPECT_TRUE(PumpUntil([&] { return list->GetCount() == 1; }));
    EXPECT_EQ(ListNames(), (Names{"Kept"}));
    EXPECT_TRUE(listListener.calls.empty());
}

TEST_F(PresetTest, ChangesAreSentAndTheListAskedForAgain) {
    MakeList(3100, 2);
    std::size_t mark = MarkList();
    list->RenamePreset(list->GetPreset(0), CQMString("Jazz"));
    AwaitList(mark);
    EXPECT_EQ(ListNames(), (Names{"Jazz", "Station 2"}));
    const std::vector<qmtest::WireRecord> renames = Sent(CTunerPresetList::kMsgRename, mark);
    ASSERT_EQ(renames.size(), 1u);
    // Unlike the list request, a rename goes out with sender 0.
    EXPECT_EQ(renames[0].senderId, 0);

    mark = MarkList();
    list->DeletePreset(list->GetPreset(1));
    AwaitList(mark);
    EXPECT_EQ(ListNames(), (Names{"Jazz"}));
    // Deletes name the preset by id, 12 for index 1. The second int is 0 here and 1 in satellite
    // mode.
    EXPECT_EQ(SentInts(CTunerPresetList::kMsgDelete, mark), (std::vector<Ints>{{12, 0}}));

    mark = Mark();
    list->StorePreset(list->GetPreset(0));
    list->AddCurrentStation();
    EXPECT_EQ(SentInts(CTunerPresetList::kMsgStore, mark), (std::vector<Ints>{{kZone, 0}}));
    EXPECT_EQ(SentInts(CTunerPresetList::kMsgAddCurrent, mark), (std::vector<Ints>{{kZone, 0}}));
    // Storing and adding each ask for the list again, hence two requests, while record 4326 goes
    // out once for the pair.
    EXPECT_EQ(SentInts(CTunerPresetList::kMsgRequest, mark).size(), 2u);
    EXPECT_EQ(SentInts(4326, mark), (std::vector<Ints>{{kZone}}));
}

// GridFor works on plain numbers, so no fixture is needed. In each case columns times rows holds
// the count, with cells left over where it does not divide: 7 gets 2 x 4 with one empty, 26 gets 3
// x 10 with four empty.
TEST(TunerPresetGrid, ColumnsAndRowsByCountAndHeight) {
    struct Case {
        int count, height;
        Grid grid;
    };
    for (const Case& c : {Case{10, 549, {2, 5}}, Case{12, 300, {3, 4}}, Case{3, 300, {1, 3}}, Case{15, 300, {3, 5}},
                          Case{20, 600, {4, 5}}, Case{7, 300, {2, 4}}, Case{30, 300, {5, 6}}, Case{26, 600, {3, 10}},
                          // Lower than one row: still one row per column.
                          Case{4, 40, {4, 1}}, Case{1, 40, {1, 1}}, Case{30, 40, {5, 6}}}) {
        const Grid grid = CTunerPresetPanel::GridFor(c.count, c.height);
        EXPECT_EQ(grid, c.grid) << c.count << " on " << c.height << ": " << grid.columns << " x " << grid.rows;
    }
}

// The block's offsets follow from its cells: (800 - 3 * 200) / 2 = 100 from the left and (300 - 4
// * 65) / 2 = 20 from the top.
TEST_F(PresetTest, ThePanelFillsItsGridColumnByColumn) {
    firstIcon = "logo.png";
    MakePanel(3100, 12);
    ASSERT_EQ(panel->GetButtonCount(), 12);
    // 3 columns of 4 cells of 200 x 65, the block centred; gaps of 5 inside it.
    EXPECT_EQ(panel->GetButton(0)->GetScreenRect(), (CQMRect{100, kPanelPlace.y + 20, 196, 61}));
    // With 4 rows to a column, index 4 opens the second column at 100 + 196 + 5 = 301. Index 5
    // stands below it at 20 + 61 + 5 = 86.
    EXPECT_EQ(panel->GetButton(4)->GetScreenRect(), (CQMRect{301, kPanelPlace.y + 20, 196, 61}));
    EXPECT_EQ(panel->GetButton(5)->GetScreenRect(), (CQMRect{301, kPanelPlace.y + 86, 196, 61}));
    EXPECT_EQ(Str(panel->GetButton(5)->GetText()), "Station 6");
    EXPECT_EQ(Str(panel->GetButton(0)->GetIconName()), "logo.png");
    EXPECT_EQ(SelectedIndex(), 1);  // id 12 plays
    EXPECT_EQ(panel->GetButton(0)->GetFlags() & CQMButton::kGlowTimingMask, CQMButton::kGlowDelayed);
    EXPECT_EQ(Str(panel->GetButton(0)->m_strGlowText), "Hold To Edit");
}

// The third button is tapped each time: its preset has id 13 and index 2. Favourites and satellite
// presets are recalled by id, under different message ids, while numbered slots are recalled by
// index.
TEST_F(PresetTest, ATapRecallsByIdIndexOrSatelliteRecord) {
    struct Case {
        const char* what;
        int word, band;
        std::int16_t messageId;
        Ints sent;
    };
    const Case cases[] = {
        {"favourites", 3100, FM, CTunerPresetList::kMsgRecall, {kZone, 13}},
        {"numbered slots", 3100 | tuner::kNumberedPresets, FM, CTunerPresetList::kMsgRecall, {kZone, 2}},
        {"satellite", 3101, tuner::kBandSatellite1, CTunerPresetList::kMsgRecallSatellite, {kZone, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakePanel(c.word, 3, c.band);
        const std::size_t mark = Mark();
        Tap(panel->GetButton(2));
        EXPECT_EQ(SentInts(c.messageId, mark), (std::vector<Ints>{c.sent}));
        EXPECT_EQ(SelectedIndex(), 2);
        EXPECT_EQ(host->popup, nullptr);
        // Each case builds its own zone, list and panel, so the previous ones have to go first.
        DropAll();
    }
}

TEST_F(PresetTest, AHoldOpensTheEditPopupOrDeletesInSatelliteMode) {
    MakePanel(3100, 12);
    std::size_t mark = Mark();
    Hold(panel->GetButton(5));
    auto* popup = dynamic_cast<CTunerPresetEditPopup*>(host->popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Str(popup->GetText()), "Edit Favorite: Station 6");
    const CQMRect button = panel->GetButton(5)->GetScreenRect();
    // The numbers give 480 - 61 - 270 + 1 = 150 for the top edge, while the held button stands at
    // 150 + 86 = 236.
    EXPECT_EQ(popup->GetScreenRect(), (CQMRect{0, 480 - (61 > 55 ? 61 : 55) - 270 + 1, 800, 61 + 270}));
    EXPECT_LT(popup->GetScreenRect().y, button.y);  // moved up to fit the screen
    // The release that ends a hold must not recall the station as a tap would.
    EXPECT_TRUE(SentInts(CTunerPresetList::kMsgRecall, mark).empty());
    DropAll();

    MakePanel(3101, 3, tuner::kBandSatellite1);
    EXPECT_EQ(Str(panel->GetButton(0)->m_strGlowText), "Hold To Delete");
    mark = Mark();
    // In satellite mode the hold itself deletes, without a popup to confirm it. The record has id
    // 11 and a 1 where favourites send 0.
    Hold(panel->GetButton(0));
    EXPECT_EQ(host->popup, nullptr);
    EXPECT_EQ(SentInts(CTunerPresetList::kMsgDelete, mark), (std::vector<Ints>{{11, 1}}));
    EXPECT_EQ(page->addButtonEnables, 1);
}

// Enter and Escape take effect in OnIdle, which the test calls by hand, while the delete command
// is sent without an idle pass.
TEST_F(PresetTest, ThePopupRenamesAtTheNextIdlePassOrDeletes) {
    MakePanel(3100, 3);
    Hold(panel->GetButton(1));
    auto* popup = dynamic_cast<CTunerPresetEditPopup*>(host->popup);
    ASSERT_NE(popup, nullptr);
    CEntryFieldWnd* field = popup->GetEntryField();
    EXPECT_EQ(Str(field->GetText()), "Station 2");
    EXPECT_TRUE(field->IsActive());
    for (char c : std::string("Jazz")) field->OnChar(c);  // the whole name was selected
    // Marked before Enter, so the check after it covers whatever the key press itself sends.
    std::size_t mark = MarkList();
    field->OnChar(CEntryFieldWnd::kCharEnter);
    EXPECT_TRUE(SentInts(CTunerPresetList::kMsgRename, mark).empty());  // not at once
    popup->OnIdle(0);
    EXPECT_EQ(host->closes, (std::vector<int>{1}));
    AwaitList(mark);
    EXPECT_EQ(ListNames(), (Names{"Station 1", "Jazz", "Station 3"}));
    // The panel follows the list: its button shows the new name once the reply has been read.
    EXPECT_EQ(Str(panel->GetButton(1)->GetText()), "Jazz");
    delete popup;
    host->popup = nullptr;

    // Delete Preset: at once.
    Hold(panel->GetButton(2));
    popup = dynamic_cast<CTunerPresetEditPopup*>(host->popup);
    ASSERT_NE(popup, nullptr);
    mark = MarkList();
    popup->SendCommand(CTunerPresetEditPopup::kDelete);
    AwaitList(mark);
    EXPECT_EQ(ListNames(), (Names{"Station 1", "Jazz"}));
    EXPECT_EQ(panel->GetButtonCount(), 2);
    delete popup;
    host->popup = nullptr;

    // Escape in the field: closed on the next pass, nothing sent.
    Hold(panel->GetButton(0));
    popup = dynamic_cast<CTunerPresetEditPopup*>(host->popup);
    ASSERT_NE(popup, nullptr);
    mark = Mark();
    popup->GetEntryField()->OnChar(CEntryFieldWnd::kCharEscape);
    popup->OnIdle(0);
    // One close for each of the three popups. Escape closes with 1 just as a rename does, so the
    // value does not tell whether anything was changed.
    EXPECT_EQ(host->closes, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(SentInts(CTunerPresetList::kMsgRename, mark).empty());
    delete popup;
}

// The popup has to remember which preset it was opened for by itself: the list is read anew while
// it is open, and the rename must still carry id 12, that of the button held.
TEST_F(PresetTest, TheOpenPopupOutlivesANewListButNotThePanel) {
    MakePanel(3100, 3);
    Hold(panel->GetButton(1));
    auto* popup = dynamic_cast<CTunerPresetEditPopup*>(host->popup);
    ASSERT_NE(popup, nullptr);
    std::size_t mark = MarkList();
    Deliver(zonerecords::Ints(0, 4009, {}));  // the zone's refresh: the list is read anew
    AwaitList(mark);
    for (char c : std::string("Jazz")) popup->GetEntryField()->OnChar(c);
    popup->GetEntryField()->OnChar(CEntryFieldWnd::kCharEnter);
    mark = Mark();
    popup->OnIdle(0);
    const std::vector<Ints> renames = SentInts(CTunerPresetList::kMsgRename, mark);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0][0], 12);  // the preset the popup was opened for
    delete popup;
    host->popup = nullptr;

    Hold(panel->GetButton(0));
    // Kept apart because host->popup is null once the panel has closed the popup, and the object
    // still has to be deleted.
    CPopupWnd* open = host->popup;
    ASSERT_NE(open, nullptr);
    host->closes.clear();
    Unplace(panel);
    // Removing the panel closes its popup with 0, where the popup's own endings give 1.
    EXPECT_EQ(host->closes, (std::vector<int>{0}));
    EXPECT_EQ(host->popup, nullptr);
    delete open;  // the test host does not own it
}

TEST_F(PresetTest, NumberedSlotsEditTheBareNameWithoutADeleteButton) {
    MakePanel(3100 | tuner::kNumberedPresets, 3);
    Hold(panel->GetButton(1));
    auto* popup = dynamic_cast<CTunerPresetEditPopup*>(host->popup);
    ASSERT_NE(popup, nullptr);
    // The list shows this slot as "2. Station 2"; the number must stay out of the field, or a
    // rename would send it as part of the name.
    EXPECT_EQ(Str(popup->GetEntryField()->GetText()), "Station 2");
    for (CQMWindow* child = popup->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (auto* button = dynamic_cast<CQMButton*>(child)) {
            EXPECT_NE(button->GetCommandId(), CTunerPresetEditPopup::kDelete);
        }
    }
}

// In select mode a tap stores the current station into the slot, by index, and sends no recall.
// The tap also ends the mode and gives the display its frequency back.
TEST_F(PresetTest, SelectModeBlinksAndATapStoresIntoTheSlot) {
    MakePanel(3100 | tuner::kNumberedPresets, 3);
    panel->ToggleSelectMode();
    EXPECT_EQ(panel->GetButton(0)->IsBlinking(), 1);
    EXPECT_EQ(Str(display->GetFrequencyLabel()->GetText()), "Select Preset");
    const std::size_t mark = MarkList();
    Tap(panel->GetButton(2));
    EXPECT_EQ(SentInts(CTunerPresetList::kMsgStore, mark), (std::vector<Ints>{{kZone, 2}}));
    EXPECT_TRUE(SentInts(CTunerPresetList::kMsgRecall, mark).empty());
    EXPECT_FALSE(panel->IsSelectMode());
    EXPECT_EQ(Str(display->GetFrequencyLabel()->GetText()), "97.1  MHz FM");
    AwaitList(mark);
    EXPECT_EQ(panel->GetButton(0)->IsBlinking(), 0);
    // Id 12 still plays, so the selection stays at index 1 although slot 2 was tapped.
    EXPECT_EQ(SelectedIndex(), 1);
}

TEST_F(PresetTest, StoreOnlySlotsTakeTapsWithoutHold) {
    MakePanel(3100 | tuner::kNumberedPresets | tuner::kStoreOnly, 2);
    // Each slot's command is kTapCommand plus its index. Outside select mode a tap on such a slot
    // recalls it, again by index.
    EXPECT_EQ(panel->GetButton(1)->GetCommandId(), CTunerPresetPanel::kTapCommand + 1);
    EXPECT_EQ(panel->GetButton(1)->GetFlags() & CQMButton::kHoldToActivate, 0u);
    const std::size_t mark = Mark();
    Tap(panel->GetButton(1));
    EXPECT_EQ(SentInts(CTunerPresetList::kMsgRecall, mark), (std::vector<Ints>{{kZone, 1}}));
}

}  // namespace
