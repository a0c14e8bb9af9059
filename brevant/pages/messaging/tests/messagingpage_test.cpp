// The messaging page that the messaging tab opens for each of its items, and the intercom panel
// with its volume bar, against the fake controller and the panel's null wave device.
#include "brevant/pages/messaging/messagingpage.h"

#include "brevant/frame/sidecontrols/volumebar.h"
#include "brevant/frame/topbar.h"
#include "brevant/pages/email/emailpage.h"
#include "brevant/pages/email/messagelist.h"
#include "brevant/pages/messaging/answersettingspage.h"
#include "brevant/pages/messaging/calllogpage.h"
#include "brevant/pages/messaging/intercomlist.h"
#include "brevant/pages/messaging/intercompanel.h"
#include "brevant/pages/messaging/messagingtile.h"
#include "brevant/pages/messaging/tests/messagingfixture.h"
#include "brevant/pages/messaging/voicemessagepage.h"
#include "brevant/frame/tabitem.h"
#include "brevant/ui/intercomlink.h"
#include "brevant/ui/layoutwnd.h"
#include "brevant/ui/messagecountwnd.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/streamwavdevice.h"
#include "platform/nullwavehooks.h"
#include "platform/wavedevice.h"

namespace {

using messagingtest::WireRecord;
using Tile = CMessagingTile;

// The kind of window a page is expected to hold; Holds turns each value into a check on the real
// window.
enum class Content { kAnswerSettings, kCallLog, kIntercom, kMailbox, kLayout, kEmail };

// The id and flags go out on the wire, while content and mode are what the page made from them is
// expected to have.
struct Item {
    std::int32_t id;
    std::int32_t flags;
    Content content;
    int mode;
};

// The position in this table is also the item's index in the tab, so a test that asks for item 4
// gets the call settings. Id -1 opens a mailbox even with flag 0x20, which makes id 4 an e-mail
// account, and flag 0x4 leads to e-mail as well.
const Item kItems[] = {
    {3, 0, Content::kMailbox, CMessagingPage::kPlainContent},
    {-1, 0x20, Content::kMailbox, CMessagingPage::kPlainContent},
    {4, 0x20, Content::kEmail, CMessagingPage::kEmailList},
    {9, 0x4, Content::kEmail, CMessagingPage::kEmailList},
    {5, Tile::kCallSettings, Content::kAnswerSettings, CMessagingPage::kPlainContent},
    {6, Tile::kCallLog, Content::kCallLog, CMessagingPage::kPlainContent},
    {7, Tile::kIntercom, Content::kIntercom, CMessagingPage::kPlainContent},
    {8, Tile::kLayoutPage, Content::kLayout, CMessagingPage::kLayoutPage},
};

CQMMSG ItemList() {
    CQMMSG reply(0, 5041);
    // The three leading ints are the tab's flags, its current key and the number of items.
    for (int v : {0, 0, static_cast<int>(std::size(kItems))}) reply.PutInt(v);
    for (const Item& item : kItems) {
        reply.PutInt(item.id);
        reply.PutString(CQMString("Item"));
        reply.PutInt(item.flags);
        reply.PutInt(0);
    }
    return reply;
}

bool Holds(CMessagingPage* page, Content content) {
    CQMWindow* w = page->GetContentWindow();
    switch (content) {
        case Content::kAnswerSettings: return dynamic_cast<CAnswerSettingsPage*>(w) != nullptr;
        case Content::kCallLog: return dynamic_cast<CCallLogPage*>(w) != nullptr;
        // The null check matters here: without it a page with neither a content window nor an
        // intercom panel would compare null with null and pass. The dynamic_cast cases need none,
        // since casting null gives null.
        case Content::kIntercom: return w && w == page->GetIntercomPanel();
        case Content::kMailbox: return w && w == page->GetMessagePage();
        case Content::kLayout: return dynamic_cast<CLayoutWnd*>(w) != nullptr;
        case Content::kEmail: return w && w == page->GetEmailList();
    }
    return false;
}

class MessagingPage : public messagingtest::MessagingTest {
protected:
    void SetUp() override {
        MessagingTest::SetUp();
        theme.SetMetric(4, 20);
        theme.SetMetric(40, 8);
        // The layout reply has the request's id plus one and a single zero int.
        controller.OnRequest(CLayoutWnd::kMsgLayoutRequest, [](const WireRecord& r) {
            return std::vector<WireRecord>{{r.senderId, CLayoutWnd::kMsgLayoutRequest + 1, {0, 0, 0, 0}}};
        });
        // A mailbox waits for its list when shown, then asks its texts and whether to listen.
        controller.OnRequest(CVoiceMessageList::kMsgAskMessages, [](const WireRecord& r) {
            CQMMSG reply = messagingtest::Messages(r.senderId, {});
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
        // The handler runs long after this loop has ended, so it captures id by value.
        for (std::int16_t id : {CVoiceMessagePage::kMsgAskTextA, CVoiceMessagePage::kMsgAskTextB, CVoiceMessagePage::kMsgListen})
            controller.OnRequest(id, [id](const WireRecord& r) {
                return std::vector<WireRecord>{{r.senderId, static_cast<std::int16_t>(id + 1), {}}};
            });
    }
    void TearDown() override {
        // The global pointer is cleared before the device goes, so windows destroyed with the host
        // find no device instead of a dangling pointer.
        g_pWaveDevice = nullptr;
        device.reset();
        host.reset();
        MessagingTest::TearDown();
    }
    void MakeDevice() {
        // The fixture owns the device and g_pWaveDevice merely points to it, so the two have to be
        // changed together.
        device = std::make_unique<CStreamWavDevice>(platform::WaveBackEnd::Null);
        g_pWaveDevice = device.get();
    }

    // Declared ahead of device, so it is destroyed after it.
    platform::NullWaveHookReset hooks;
    std::unique_ptr<CStreamWavDevice> device;
};

TEST_F(MessagingPage, EveryItemOfTheTabOpensTheContentOfItsFlagsWithCountsOnlyForMailboxesAndEmail) {
    MakeHost(800, 480);
    Tile tile(nullptr);
    CQMMSG list = ItemList();
    tile.ReadItems(list);
    ASSERT_EQ(tile.GetItemCount(), static_cast<int>(std::size(kItems)));
    auto* bar = new CQMWindow(host.get(), {0, 0, 800, 40}, CQMWindow::kKindPlain);
    host->AddChild(bar);
    for (int i = 0; i < tile.GetItemCount(); ++i) {
        const Item& item = kItems[i];
        SCOPED_TRACE(item.id);
        // Each item is opened hidden and shown, and the same window, mode and header are expected
        // both times.
        for (int visible : {0, 1}) {
            auto* page = dynamic_cast<CMessagingPage*>(tile.CreateItemPage(i, visible, host.get(), tile.GetItem(i), {0, 0, 800, 400}));
            ASSERT_NE(page, nullptr);
            host->AddChild(page);
            EXPECT_EQ(page->IsShown(), visible);
            EXPECT_EQ(page->GetPageTypeId(), 5007);
            EXPECT_TRUE(Holds(page, item.content));
            EXPECT_EQ(page->GetContentWindow()->GetScreenRect(), CQMRect(0, 0, 800, 400));
            EXPECT_EQ(page->GetContentMode(), item.mode);
            const bool counts = item.content == Content::kMailbox || item.content == Content::kEmail;
            EXPECT_EQ(page->GetHeaderHeight(), counts ? CTopBar::Height() : 0);
            // A page with counts takes 150 pixels from the right of the bar, 800 - 150 = 650;
            // other pages leave the bar's rectangle as it is.
            EXPECT_EQ(page->AdjustRect(bar, {0, 0, 800, 40}), counts ? CQMRect(0, 0, 650, 40) : CQMRect(0, 0, 800, 40));
            // Detaching makes the page forget its count box, which the null checks below confirm.
            // It has to come before DestroyChildren, or the page would be left pointing at a
            // destroyed window.
            page->DetachBar(bar);
            bar->DestroyChildren();
            if (item.content == Content::kMailbox) {
                EXPECT_EQ(page->GetMessagePage()->GetMailbox(), item.id);
                EXPECT_EQ(page->GetMessagePage()->GetCountBox(), nullptr);
            }
            if (item.content == Content::kEmail) {
                EXPECT_EQ(page->GetEmailList()->GetMailbox(), item.id);
                EXPECT_EQ(page->GetEmailList()->GetLayout(), CEmailPage::kInMessaging);
                EXPECT_EQ(page->GetEmailList()->GetCountBox(), nullptr);
                EXPECT_EQ(page->GetActiveWindow(), page->GetEmailList()->GetList());
            } else {
                EXPECT_EQ(page->GetActiveWindow(), page->GetContentWindow());
            }
            EXPECT_EQ(page->GetEmailWindow(), item.content == Content::kEmail ? page->GetEmailList()->GetList() : nullptr);
            // The page is taken out of the host before it is deleted, so the host holds no pointer
            // to it.
            host->RemoveChild(page);
            delete page;
        }
    }
    // The layout asked is layout 6 with the item's id.
    const auto layouts = IntsOf(CLayoutWnd::kMsgLayoutRequest);
    // Has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(layouts.empty());
    EXPECT_EQ(layouts.front(), (std::vector<std::int32_t>{6, 8, GetScreenLayoutType()}));
}

TEST_F(MessagingPage, TheAnswerSettingsGetTheTabsPlainMailboxes) {
    MakeHost(800, 480);
    Tile tile(nullptr);
    CQMMSG list = ItemList();
    tile.ReadItems(list);
    // This page is not added to the host, so the unique_ptr is its sole owner. It is declared
    // after the tile and therefore destroyed before it.
    std::unique_ptr<CPageWnd> page(tile.CreateItemPage(4, 0, host.get(), tile.GetItem(4), {0, 0, 800, 400}));
    auto* settings = dynamic_cast<CAnswerSettingsPage*>(dynamic_cast<CMessagingPage*>(page.get())->GetContentWindow());
    ASSERT_NE(settings, nullptr);
    // Of the table's items just id 3 qualifies. Id -1 and the e-mail accounts are left out, as are
    // the items that open other content.
    ASSERT_EQ(settings->GetMailboxes().size(), 1u);
    EXPECT_EQ(settings->GetMailboxes().front()->id, 3);
}

TEST_F(MessagingPage, TheIntercomPanelsBarSetsTheStreamVolumeThatIncomingSpeechPlaysAtWhileItShows) {
    pagetest::PageMainWnd* main = MakePageWnd({{0, "Home"}});
    MakeDevice();
    // Set before the panel is made, because the bar takes its starting level from the device.
    device->SetVolume(31);
    auto* panel = new CIntercomPanel(main, {0, 0, 800, 400});
    main->AddChild(panel);
    CVolumeBar* bar = panel->GetVolumeBar();
    // The right 150 pixels less the gap of 8, the bottom 50 of them; the list left of a further 8.
    EXPECT_EQ(bar->GetScreenRect(), CQMRect(658, 350, 142, 50));
    EXPECT_EQ(panel->GetList()->GetScreenRect(), CQMRect(0, 0, 642, 400));
    EXPECT_EQ(bar->GetLevel(), 31);

    // A press followed by its release moves the level one step, from 31 to 30.
    bar->SendCommand(CVolumeBar::kCmdDownPressed);
    bar->SendCommand(CVolumeBar::kCmdDownReleased);
    EXPECT_EQ(bar->GetLevel(), 30);
    EXPECT_EQ(device->GetVolume(), 30);
    std::uint32_t level = 0;
    ASSERT_TRUE(platform::GetWaveOutVolume(platform::WaveBackEnd::Null, device->GetDeviceId(), &level));
    // The low word is one channel of the wave volume, from 0 to 65535. A level of 30 is raised to
    // 40 percent: (40 * 65535 + 50) / 100 = 26214, where the 50 rounds to nearest.
    EXPECT_EQ(level & 0xFFFF, (40u * 65535 + 50) / 100) << "the device plays no softer than 40 percent";

    // Incoming speech (5128) plays at the bar's volume while the panel shows, else at the settings'.
    const int settings = main->GetPanelSettings()->StreamVolume();
    // If the settings held 30 as well, the two talk() results below could not be told apart.
    ASSERT_NE(settings, 30);
    const auto talk = [&] {
        // Output is closed first, so that the speech record has to open it anew and choose its
        // volume again.
        device->StopOutput();
        // The qualified call goes to the base class and bypasses the stream device's own
        // SetVolume. The 70 differs from the bar's 30, so a volume left untouched would show.
        device->CWavDevice::SetVolume(70);  // what the device played at before the speech
        CQMMSG record(0, CIntercomLink::kMsgRemoteTalk);
        // The record holds an int and the wave format but no samples, which is enough to open the
        // output.
        record.PutInt(1);
        const platform::WAVEFORMATEX format = platform::PcmFormat(11025, 16);
        record.PutData(&format, sizeof format);
        record.ResetRead();
        main->OnAudioMessage(&record);
        EXPECT_EQ(device->IsOutputOpen(), 1);
        return device->CWavDevice::GetVolume();
    };
    panel->Show(1, 1);
    EXPECT_EQ(IsIntercomPanelShown(), 1);
    EXPECT_EQ(talk(), 30);
    panel->Show(0, 1);
    EXPECT_EQ(IsIntercomPanelShown(), 0);
    EXPECT_EQ(talk(), settings);

    panel->Show(1, 1);
    main->RemoveChild(panel);
    delete panel;
    // The panel was deleted while shown, without a Show(0), so its destruction has to clear the
    // flag.
    EXPECT_EQ(IsIntercomPanelShown(), 0) << "a panel that goes leaves no flag behind";

    // Without a stored volume the bar starts at the settings' playback level.
    device = std::make_unique<CStreamWavDevice>(platform::WaveBackEnd::Null);
    // The assignment above destroyed the old device, so the global has to be pointed at the new
    // one before anything uses it.
    g_pWaveDevice = device.get();
    CIntercomPanel fresh(main, {0, 0, 800, 400});
    EXPECT_EQ(fresh.GetVolumeBar()->GetLevel(), main->GetPanelSettings()->PlaybackVolume());
}

}  // namespace
