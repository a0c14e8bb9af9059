// The answer settings against the fake controller: the ring count, the page's panels and tabs,
// and the greeting window playing through the panel's null wave device, recording scripted
// input and uploading it, on the fake clock.
#include "brevant/pages/messaging/answersettingspage.h"

#include <mutex>
#include <set>

#include "brevant/core/astream.h"
#include "brevant/pages/messaging/greetingwnd.h"
#include "brevant/pages/messaging/mailboxrecord.h"
#include "brevant/pages/messaging/ringcountwnd.h"
#include "brevant/pages/messaging/tests/messagingfixture.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/textlabel.h"
#include "platform/nullwavehooks.h"
#include "tests/support/waituntil.h"

namespace {

using messagingtest::FormatBytes;
using messagingtest::FormatThenInt;
using messagingtest::Text;
using messagingtest::WireRecord;
using Bytes = std::vector<std::uint8_t>;
using Records = std::vector<std::unique_ptr<CMailboxRecord>>;
using Greeting = CGreetingWnd;

constexpr std::int32_t kMailbox = 21;
constexpr std::int16_t kRefused = 5099;  // an answer of the wrong kind: the query fails
constexpr std::int16_t kPing = 7777;     // a record nobody answers
const platform::WAVEFORMATEX kPcm = platform::PcmFormat(8000, 16);  // 16000 bytes a second

// Ids count up from 30 over the whole list, whatever the flags, so a mailbox's id shows its place:
// in Mail, Home the second one is 31.
Records Mailboxes(const std::vector<std::pair<const char*, int>>& boxes) {
    Records records;
    int id = 30;
    for (auto [name, flags] : boxes) {
        auto record = std::make_unique<CMailboxRecord>();
        record->name = CQMString(name);
        record->id = id++;
        record->flags = flags;
        records.push_back(std::move(record));
    }
    return records;
}

Bytes Ints(std::initializer_list<std::int32_t> values) {
    Bytes b;
    for (std::int32_t v : values) qmtest::AppendInt32(b, v);
    return b;
}

// A 5101: the default flag, then the recording time (eight int16).
Bytes GreetingState(std::int32_t defaultFlag, int year, int month, int day) {
    // Built as a real message and then turned into wire form, so the time is laid out by PutTime
    // itself. The time of day is fixed at 10:30.
    CQMMSG record(0, Greeting::kMsgState);
    record.PutInt(defaultFlag);
    record.PutTime(messagingtest::At(year, month, day, 10, 30));
    return WireRecord::From(record).data;
}

// What the controller answers, shared with its responders (which may run during teardown).
struct Script {
    std::mutex lock;
    Bytes play = FormatThenInt(kPcm, 32000);  // two seconds
    std::set<std::int16_t> refused;           // ids answered with the wrong kind
    int refuseBlock = -1;                     // the upload block (from 0) refused
    int blocks = 0;
    std::int16_t deviceSink = 0;
};

// Holds one window at a time under the host and answers its queries from the Script. A test
// changes the Script under its lock, then drives the window by commands and records and looks at
// what the controller received.
class AnswerSettings : public messagingtest::MessagingAudioTest {
protected:
    void SetUp() override {
        MessagingAudioTest::SetUp();
        script->deviceSink = device->ID();
        // The responders capture this shared pointer by value and not the fixture, so the Script
        // lives as long as the last responder that may still use it.
        auto s = script;
        controller.OnRequest(Greeting::kMsgPlay, [s](const WireRecord& r) {
            std::lock_guard<std::mutex> g(s->lock);
            return std::vector<WireRecord>{{r.senderId, Greeting::kMsgPlay + 1, s->play}};
        });
        controller.OnRequest(Greeting::kMsgNewBlock, [s](const WireRecord& r) {
            std::lock_guard<std::mutex> g(s->lock);
            // The count goes up for a refused block too, so refuseBlock 1 refuses just the second
            // one. At -1 it matches no block.
            const bool refused = s->blocks++ == s->refuseBlock;
            return std::vector<WireRecord>{{r.senderId, refused ? kRefused : static_cast<std::int16_t>(Greeting::kMsgNewBlock + 1), {}}};
        });
        for (std::int16_t id : {Greeting::kMsgNewStart, Greeting::kMsgNewEnd, Greeting::kMsgUseDefault})
            controller.OnRequest(id, [s, id](const WireRecord& r) {
                std::lock_guard<std::mutex> g(s->lock);
                // A proper answer carries the query's id plus one; a refused query gets kRefused
                // instead, which makes it fail.
                const std::int16_t answer = s->refused.count(id) ? kRefused : static_cast<std::int16_t>(id + 1);
                return std::vector<WireRecord>{{r.senderId, answer, {}}};
            });
    }
    void TearDown() override {
        // The window goes first, while the host and the device that it uses are still there.
        Drop();
        MessagingAudioTest::TearDown();
    }

    template <class W, class... Args>
    W* Make(Args&&... args) {
        // The previous window is deleted before the next is made, so pointers from an earlier Make
        // are dangling after this call.
        Drop();
        auto* w = new W(host.get(), CQMRect{0, 0, 800, 480}, std::forward<Args>(args)...);
        host->AddChild(w);
        window = idleWindow = w;
        return w;
    }
    void Drop() {
        if (!window) return;
        // Taken out of the host before it is deleted, so the host keeps no pointer to it. The
        // pointers are cleared afterwards, which makes a second Drop, as in TearDown after a test
        // that dropped its window itself, do nothing.
        host->RemoveChild(window);
        delete window;
        window = idleWindow = nullptr;
    }
    // Every record the panel sent so far has reached the controller.
    void Settle() {
        // Counting from the pings already seen keeps an earlier ping from ending the wait. The new
        // one is sent last, so its arrival stands for the records before it. A failed assertion
        // leaves only this helper, not the calling test.
        const int pings = Count(kPing);
        CQMMSG ping(0, kPing);
        server.Send(&ping);
        ASSERT_TRUE(PumpUntil([&] { return Count(kPing) == pings + 1; }));
    }
    // Which of the eight ring buttons are selected.
    std::vector<int> Selected(CRingCountWnd* w) {
        std::vector<int> on;
        for (int i = 0; i < CRingCountWnd::kButtons; ++i) on.push_back(w->GetButton(i)->IsSelected());
        return on;
    }
    static std::vector<int> Only(int index) {
        // A negative index gives a list with nothing selected, the expected state before an answer
        // and after an unknown value.
        std::vector<int> on(CRingCountWnd::kButtons, 0);
        if (index >= 0) on[static_cast<std::size_t>(index)] = 1;
        return on;
    }
    // Record New, Stop, Play, Use Default.
    static std::vector<int> Enabled(Greeting* g) {
        return {g->GetRecordNewButton()->IsEnabled(), g->GetStopButton()->IsEnabled(), g->GetPlayButton()->IsEnabled(),
                g->GetUseDefaultButton()->IsEnabled()};
    }
    static std::string First(Greeting* g) { return Text(g->GetFirstLabel()->GetText()); }
    static std::string Second(Greeting* g) { return Text(g->GetSecondLabel()->GetText()); }
    void AddRecorded(Greeting* g, const std::vector<std::uint32_t>& sizes) {
        CAudioStream* stream = g->GetRecordingStream();
        std::uint8_t fill = 1;
        // Blocks go straight into the recording stream, past the wave device, so a test sets the
        // exact byte count. Each block has its own fill byte. At 22050 Hz, 16 bit mono, 44100
        // bytes are one second.
        for (std::uint32_t n : sizes) stream->AddBlockFromData(stream->GetFormat(), Bytes(n, fill++).data(), n);
    }

    std::shared_ptr<Script> script = std::make_shared<Script>();
    CQMWindow* window = nullptr;
};

TEST_F(AnswerSettings, TheRingCountIsAskedOnStartAndOnEveryChangeAndItsReplySelectsOneButton) {
    auto* w = Make<CRingCountWnd>();
    ASSERT_TRUE(controller.WaitForRecord(CRingCountWnd::kMsgAskRings));
    EXPECT_EQ(controller.Received().back().senderId, w->ID());
    // Checked before a reply has been sent, so the selection can only come from the constructor.
    EXPECT_EQ(Selected(w), Only(-1)) << "nothing before the controller answers";
    EXPECT_EQ(Text(w->GetButton(0)->GetText()), "After\n1 Rings");
    EXPECT_EQ(Text(w->GetButton(5)->GetText()), "After\n6 Rings");
    EXPECT_EQ(Text(w->GetButton(6)->GetText()), "2/4\nCall Saver");
    EXPECT_EQ(Text(w->GetButton(7)->GetText()), "Off");
    // The second row lines up under the first: call saver under the first two, off under the sixth.
    EXPECT_EQ(w->GetButton(6)->GetScreenRect().x, w->GetButton(0)->GetScreenRect().x);
    EXPECT_GT(w->GetButton(6)->GetScreenRect().y, w->GetButton(0)->GetScreenRect().Bottom());
    EXPECT_GE(w->GetButton(7)->GetScreenRect().x, w->GetButton(5)->GetScreenRect().x);
    EXPECT_LE(w->GetButton(7)->GetScreenRect().Right(), w->GetButton(5)->GetScreenRect().Right());

    struct Case {
        std::int32_t value;
        int button;
    };
    for (const Case& c : {Case{24, 6}, {99, 7}, {3, 2}, {1, 0}, {7, 6}, {8, 7}, {0, -1}, {100, -1}, {-5, -1}}) {
        SCOPED_TRACE(c.value);
        // The wait ends when exactly the expected button is selected, so each case also proves
        // that the previous one was deselected. 24 and 99 have buttons of their own; 0, 100 and -5
        // clear the selection.
        ASSERT_TRUE(SendTo(w->ID(), CRingCountWnd::kMsgRings, Ints({c.value}), [&] { return Selected(w) == Only(c.button); }));
    }
    // A short reply changes nothing.
    SendTo(w->ID(), CRingCountWnd::kMsgRings, Ints({3}), [&] { return Selected(w) == Only(2); });
    SendTo(w->ID(), CRingCountWnd::kMsgRings, {1, 0}, [] { return true; });
    // The first ask came from the constructor, the second from this notice. Waiting for it also
    // gives the short reply sent before it time to be handled, and only then is the selection
    // checked.
    SendTo(w->ID(), CRingCountWnd::kMsgSettingsChanged, {}, [&] { return Count(CRingCountWnd::kMsgAskRings) == 2; });
    EXPECT_EQ(Selected(w), Only(2));
}

TEST_F(AnswerSettings, ATapSendsItsRingValueAndSelectsItAtOnce) {
    auto* w = Make<CRingCountWnd>();
    struct Case {
        int command;
        std::int32_t value;
        int button;
    };
    // Ring commands map to the id less 999, so 1003 sends 4 and selects button 3. 1007 and 1008
    // both send 99.
    for (const Case& c : {Case{1000, 1, 0}, {1003, 4, 3}, {1005, 6, 5}, {1006, 24, 6}, {1007, 99, 7}, {1008, 99, 7}}) {
        SCOPED_TRACE(c.command);
        // WaitForRecord can already be met by an earlier case, so the loop also waits until the
        // count has gone up by one.
        const int sets = Count(CRingCountWnd::kMsgSetRings);
        // The command is passed in through the first button whatever its id, so the id alone
        // decides the value and the selection.
        w->GetButton(0)->SendCommand(c.command);
        // Nothing has been pumped since the tap, which shows that the selection does not wait for
        // the controller.
        EXPECT_EQ(Selected(w), Only(c.button));
        ASSERT_TRUE(controller.WaitForRecord(CRingCountWnd::kMsgSetRings));
        ASSERT_TRUE(PumpUntil([&] { return Count(CRingCountWnd::kMsgSetRings) == sets + 1; }));
        EXPECT_EQ(IntsOf(CRingCountWnd::kMsgSetRings).back(), (std::vector<std::int32_t>{c.value}));
        EXPECT_EQ(controller.Received().back().senderId, w->ID());
    }
    // These ids lie just outside 1000 to 1008, so the button of the last case stays selected.
    w->SendCommand(1009);
    w->SendCommand(999);
    EXPECT_EQ(Selected(w), Only(7));
}

TEST_F(AnswerSettings, WithoutPlainMailboxesOnlyTheSettingsPanelShowsCentred) {
    // Neither entry counts as a plain mailbox, because both have flags other than 0.
    const Records records = Mailboxes({{"Mail", 0x20}, {"Talk", 0x8000000}});
    auto* page = Make<CAnswerSettingsPage>(records);
    EXPECT_TRUE(page->GetMailboxes().empty());
    EXPECT_EQ(page->GetGreetingArea(), nullptr);
    EXPECT_EQ(page->GetGreetingWnd(), nullptr);
    // 460 high inside the inset: a band of 230 from 125.
    EXPECT_EQ(page->GetSettingsPanel()->GetScreenRect(), CQMRect(10, 125, 780, 230));
    EXPECT_NE(page->GetRingCountWnd(), nullptr);
    // With no mailbox to choose, the first tab's command must not create a greeting window.
    page->SendCommand(1000);
    EXPECT_EQ(page->GetGreetingWnd(), nullptr);
}

TEST_F(AnswerSettings, OneMailboxGetsALabelAndItsGreetingSeveralGetTabsThatSlideTowardsTheChoice) {
    const Records one = Mailboxes({{"Mail", 0x20}, {"Home", 0}});
    auto* page = Make<CAnswerSettingsPage>(one);
    EXPECT_EQ(page->GetSettingsPanel()->GetScreenRect(), CQMRect(10, 10, 780, 240));
    ASSERT_NE(page->GetGreetingLabel(), nullptr);
    EXPECT_EQ(Text(page->GetGreetingLabel()->GetText()), "Greeting: Home");
    EXPECT_EQ(page->GetGreetingLabel()->GetScreenRect(), CQMRect(10, 260, 780, 40));
    EXPECT_EQ(page->GetTabStrip(), nullptr);
    ASSERT_NE(page->GetGreetingWnd(), nullptr);
    // Home is the second entry, and ids also count the e-mail entry before it, hence 31 and not
    // 30.
    EXPECT_EQ(page->GetGreetingWnd()->GetMailbox(), 31);
    ASSERT_TRUE(controller.WaitForRecord(Greeting::kMsgAskState));
    EXPECT_EQ(IntsOf(Greeting::kMsgAskState).back(), (std::vector<std::int32_t>{31}));

    // The e-mail entry takes id 31 but gets no tab. The three tabs therefore stand for ids 30, 32
    // and 33, chosen by commands 1000, 1001 and 1002.
    const Records three = Mailboxes({{"Home", 0}, {"Mail", 0x20}, {"Office", 0}, {"Kids", 0}});
    page = Make<CAnswerSettingsPage>(three);
    EXPECT_EQ(page->GetGreetingLabel(), nullptr);
    ASSERT_NE(page->GetTabStrip(), nullptr);
    CScrollStrip* strip = page->GetTabStrip()->GetStrip();
    ASSERT_EQ(strip->GetButtonCount(), 3);
    EXPECT_EQ(page->GetGreetingWnd()->GetMailbox(), 30);
    PaintAll();
    {
        servertest::ClockTicker ticker(clock, 5);  // the slides run on the clock
        page->SendCommand(1003);                  // no fourth mailbox: the shown one stays
        EXPECT_EQ(page->GetGreetingWnd()->GetMailbox(), 30);
        page->SendCommand(1002);
        EXPECT_EQ(page->GetGreetingWnd()->GetMailbox(), 33);
        // The slide is 2 when moving to a later tab and 3 when moving back to an earlier one.
        EXPECT_EQ(page->GetLastSlide(), 2);
        page->SendCommand(1001);
        EXPECT_EQ(page->GetGreetingWnd()->GetMailbox(), 32);
        EXPECT_EQ(page->GetLastSlide(), 3);
    }
    // The index counts the plain mailboxes only: 1 is Office, whose id is 32.
    EXPECT_EQ(page->GetCurrentGreeting(), 1);
    CGreetingWnd* shown = page->GetGreetingWnd();
    // Choosing the tab that already shows, or sending an id that is no tab, must keep the very
    // same window; a rebuilt one would lose its state.
    page->SendCommand(1001);
    page->SendCommand(1051);
    EXPECT_EQ(page->GetGreetingWnd(), shown);
}

TEST_F(AnswerSettings, SwitchingTabsDuringARecordingDropsIt) {
    const Records two = Mailboxes({{"Home", 0}, {"Office", 0}});
    auto* page = Make<CAnswerSettingsPage>(two);
    page->GetGreetingWnd()->SendCommand(Greeting::kCmdRecordNew);
    EXPECT_EQ(device->IsInputOpen(), 1);
    // One second is long enough for Stop to upload it, so the missing start record below comes
    // from the switch and not from the length.
    AddRecorded(page->GetGreetingWnd(), {44100});
    page->SelectGreeting(1001, 0);
    EXPECT_EQ(device->IsInputOpen(), 0);
    EXPECT_EQ(page->GetGreetingWnd()->GetMailbox(), 31);
    EXPECT_EQ(page->GetGreetingWnd()->GetState(), Greeting::kIdle);
    EXPECT_EQ(Count(Greeting::kMsgNewStart), 0);
}

TEST_F(AnswerSettings, TheGreetingStateShowsCustomOrDefaultAndUseDefaultOnlyAsksForACustomOne) {
    auto* g = Make<Greeting>(kMailbox);
    ASSERT_TRUE(controller.WaitForRecord(Greeting::kMsgAskState));
    EXPECT_EQ(IntsOf(Greeting::kMsgAskState).back(), (std::vector<std::int32_t>{kMailbox}));
    EXPECT_EQ(controller.Received().back().senderId, g->ID());
    EXPECT_EQ(Enabled(g), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(First(g), "");

    // A flag of 0 means a custom greeting, 1 the default one. The date is shown for a custom
    // greeting only.
    ASSERT_TRUE(SendTo(g->ID(), Greeting::kMsgState, GreetingState(0, 2026, 12, 14), [&] { return g->HasCustomGreeting(); }));
    EXPECT_EQ(First(g), "Custom Greeting");
    EXPECT_EQ(Second(g), "Recorded 12/14/2026");
    EXPECT_EQ(Enabled(g), (std::vector<int>{1, 0, 1, 1}));
    g->SendCommand(Greeting::kCmdUseDefault);
    // Compares the whole list of such queries, so a second one would fail as well.
    EXPECT_EQ(IntsOf(Greeting::kMsgUseDefault), (std::vector<std::vector<std::int32_t>>{{kMailbox}}));

    // A short state keeps what shows.
    const Bytes state = GreetingState(1, 2026, 1, 2);
    // Ten bytes hold the flag and three of the eight time fields, so the flag can be read but the
    // time cannot.
    SendTo(g->ID(), Greeting::kMsgState, Bytes(state.begin(), state.begin() + 10), [] { return true; });
    ASSERT_TRUE(SendTo(g->ID(), Greeting::kMsgState, state, [&] { return !g->HasCustomGreeting(); }));
    EXPECT_EQ(First(g), "Default Greeting");
    EXPECT_EQ(Second(g), "");
    EXPECT_EQ(Enabled(g), (std::vector<int>{1, 0, 1, 0}));
    // The default greeting is already in use, so the command sends nothing and the count stays at
    // 1.
    g->SendCommand(Greeting::kCmdUseDefault);
    EXPECT_EQ(Count(Greeting::kMsgUseDefault), 1);

    // Each change notice has the next pass ask again, once; not while the main window blocks
    // the window, when it does nothing at all.
    for (std::int16_t id : {5015, 5016, 5017}) {
        SCOPED_TRACE(id);
        // Lets an ask that is still due go out and arrive before the base count is taken;
        // otherwise it would be counted as an answer to the notice.
        Pass();
        Settle();
        const int asked = Count(Greeting::kMsgAskState);
        CQMMSG notice(0, id);
        // Handed over directly, so the notice is in place before the blocked pass runs.
        g->OnMessage(&notice);
        host->blocked = 1;
        Pass();
        host->blocked = 0;
        Settle();
        EXPECT_EQ(Count(Greeting::kMsgAskState), asked);
        // The notice outlives the blocked pass and is acted on now. The second pass proves that it
        // is used up by one ask.
        Pass();
        Pass();
        Settle();
        EXPECT_EQ(Count(Greeting::kMsgAskState), asked + 1);
    }
}

TEST_F(AnswerSettings, PlayStreamsTheGreetingTheBarFollowsItsLengthAndItEndsWhenTheOutputDrained) {
    auto* g = Make<Greeting>(kMailbox);
    g->SendCommand(Greeting::kCmdPlay);
    // The device's id comes first in the query, since the sound is sent to the device and not to
    // the window.
    EXPECT_EQ(IntsOf(Greeting::kMsgPlay).back(), (std::vector<std::int32_t>{device->ID(), kMailbox}));
    EXPECT_EQ(g->GetState(), Greeting::kPlaying);
    // 32000 bytes at 16000 bytes a second make two seconds. One second on the clock is therefore
    // half the length, and the bar stands at 50.
    EXPECT_DOUBLE_EQ(g->GetGreetingLength(), 2.0);
    EXPECT_EQ(device->IsOutputOpen(), 1);
    EXPECT_EQ(g->GetLevelBar()->GetBarColor(), Greeting::kPlayColour);
    EXPECT_EQ(Enabled(g), (std::vector<int>{0, 1, 0, 0}));

    SendTo(device->ID(), CStreamWavDevice::kMsgPcm, Bytes(32000, 0), [] { return true; });
    clock.Advance(1000);
    Pass(0);
    EXPECT_EQ(g->GetLevelBar()->GetValue(), 50);
    // The stream ended: the play goes on while the output drains.
    SendTo(device->ID(), CStreamWavDevice::kMsgStreamEnd, {}, [&] { return !device->IsOutputActive(); });
    Pass(0);
    EXPECT_EQ(g->GetState(), Greeting::kPlaying);
    // Only further passes notice that the output has drained; the end of the stream alone leaves
    // the state at playing.
    ASSERT_TRUE(PassUntil([&] { return g->GetState() == Greeting::kIdle; }));
    EXPECT_GE(device->GetBytesPlayed(), 32000);
    EXPECT_EQ(Enabled(g), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(g->GetLevelBar()->GetValue(), 0);

    // Stop ends it at once.
    g->SendCommand(Greeting::kCmdPlay);
    g->SendCommand(Greeting::kCmdStop);
    // No pass runs between the command and this check, so Stop itself closes the output.
    EXPECT_EQ(g->GetState(), Greeting::kIdle);
    EXPECT_EQ(device->IsOutputOpen(), 0);
}

TEST_F(AnswerSettings, AShortOrUnreadablePlayAnswerPlaysNothingAndThePassEndsThePlay) {
    // The three replies are a format with no length after it, two bytes that are no format, and a
    // format with 0 bytes a second. The last has a length of 900, which no play time can be worked
    // out from.
    for (const Bytes& reply : {FormatBytes(kPcm), Bytes{1, 0}, FormatThenInt({1, 1, 8000, 0, 2, 16, 0}, 900)}) {
        SCOPED_TRACE(reply.size());
        {
            std::lock_guard<std::mutex> g(script->lock);
            script->play = reply;
        }
        auto* g = Make<Greeting>(kMailbox);
        g->SendCommand(Greeting::kCmdPlay);
        EXPECT_EQ(g->GetGreetingLength(), 0.0);
        // The command still enters the playing state, and it is the pass that finds nothing to
        // play and returns to idle.
        EXPECT_EQ(g->GetState(), Greeting::kPlaying);
        ASSERT_TRUE(PassUntil([&] { return g->GetState() == Greeting::kIdle; }));
    }
}

TEST_F(AnswerSettings, RecordNewRecordsAt22050MonoAndTheLevelBarRisesAtOnceAndFallsByFive) {
    auto* g = Make<Greeting>(kMailbox);
    // The first half second loud, the rest silent.
    Bytes loud;
    // Each integer holds two 16 bit samples of 32767, the highest value, so the script is four
    // full samples. They are enough to take the first level to 100.
    for (int i = 0; i < 2; ++i) qmtest::AppendInt32(loud, 0x7fff7fff);
    platform::ScriptNullWaveInput(loud);
    g->SendCommand(Greeting::kCmdRecordNew);
    EXPECT_EQ(g->GetState(), Greeting::kRecording);
    EXPECT_EQ(device->IsInputOpen(), 1);
    const platform::WAVEFORMATEX* format = g->GetRecordingStream()->GetFormat();
    EXPECT_EQ(format->wFormatTag, platform::WAVE_FORMAT_PCM);
    EXPECT_EQ(format->nChannels, 1);
    EXPECT_EQ(format->nSamplesPerSec, 22050u);
    EXPECT_EQ(format->nAvgBytesPerSec, 44100u);
    EXPECT_EQ(format->nBlockAlign, 2);
    EXPECT_EQ(format->wBitsPerSample, 16);
    EXPECT_EQ(g->GetLevelBar()->GetBarColor(), Greeting::kRecordColour);
    EXPECT_EQ(First(g), "Recording...");
    EXPECT_EQ(Enabled(g), (std::vector<int>{0, 1, 0, 0}));

    std::vector<int> levels;
    for (int i = 0; i < 3; ++i) {
        clock.Advance(500);
        const int before = g->GetLevelBar()->GetValue();
        // Waits for a change and not for a given level. This works because each step differs from
        // the one before: 0 to 100, then 95, then 90.
        ASSERT_TRUE(PassUntil([&] { return g->GetLevelBar()->GetValue() != before; }));
        levels.push_back(g->GetLevelBar()->GetValue());
    }
    EXPECT_EQ(levels, (std::vector<int>{100, 95, 90}));
    EXPECT_EQ(Second(g).substr(Second(g).find(' ')), " seconds");
    clock.Advance(1234);
    Pass(0);
    EXPECT_EQ(Second(g), "2.8 seconds");
}

TEST_F(AnswerSettings, StopUploadsARecordingOfHalfASecondOrMoreBlockByBlockAndAlwaysDropsTheBlocks) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> blocks;
        std::int16_t refused;  // 0: none
        int refuseBlock;
        std::vector<std::int32_t> sent;
        bool ended;
    };
    // Half a second is 22050 bytes at 44100 a second, and the limit itself still counts. 22048 is
    // one sample below it, so nothing is sent. In the last case the second block is refused and
    // the third must not follow.
    const Case cases[] = {
        {"whole", {22050, 22050, 8820}, 0, -1, {22050, 22050, 8820}, true},
        {"exactly half a second", {22050}, 0, -1, {22050}, true},
        {"too short", {22048}, 0, -1, {}, false},
        {"start refused", {22050, 22050}, Greeting::kMsgNewStart, -1, {}, false},
        {"block refused", {22050, 22050, 22050}, 0, 1, {22050, 22050}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> g(script->lock);
            // The set holds 0 for a case without refusal, which matches none of the ids answered
            // here.
            script->refused = {c.refused};
            script->refuseBlock = c.refuseBlock;
            // The responder's count runs on across cases, so refuseBlock would point at the wrong
            // block without this reset.
            script->blocks = 0;
        }
        auto* g = Make<Greeting>(kMailbox);
        // The controller keeps the records of earlier cases; reading from this mark leaves them
        // out.
        const std::size_t mark = controller.Received().size();
        g->SendCommand(Greeting::kCmdRecordNew);
        AddRecorded(g, c.blocks);
        g->SendCommand(Greeting::kCmdStop);
        // Read right after the command without pumping, since Stop does the whole upload before it
        // returns.
        const std::vector<WireRecord> all = controller.Received();
        std::vector<std::int32_t> sent;
        int starts = 0, ends = 0;
        // The expected start record is the mailbox followed by the recording's format.
        Bytes start = Ints({kMailbox});
        const Bytes f = FormatBytes(platform::PcmFormat(22050, 16));
        start.insert(start.end(), f.begin(), f.end());
        for (std::size_t i = mark; i < all.size(); ++i) {
            const WireRecord& r = all[i];
            if (r.messageId == Greeting::kMsgNewBlock) {
                const std::vector<std::int32_t> ints = qmtest::Int32s(r);
                EXPECT_EQ(ints.at(0), kMailbox);
                // Two integers come before the data, which is padded to a multiple of four: 22050
                // becomes 22052, so the record has 22060 bytes, while 8820 needs no padding and
                // gives 8828.
                EXPECT_EQ(r.data.size(), 8 + ((static_cast<std::size_t>(ints.at(1)) + 3) & ~std::size_t{3}));
                sent.push_back(ints.at(1));
            } else if (r.messageId == Greeting::kMsgNewStart) {
                ++starts;
                EXPECT_EQ(r.data, start);
            } else if (r.messageId == Greeting::kMsgNewEnd) {
                ++ends;
                EXPECT_EQ(qmtest::Int32s(r), (std::vector<std::int32_t>{kMailbox}));
            }
        }
        EXPECT_EQ(sent, c.sent);
        // A refused start still counts, because the controller received it. Looking at the first
        // block is enough, as in each case it alone decides whether half a second is reached.
        EXPECT_EQ(starts, c.blocks.front() >= 22050 ? 1 : 0);
        EXPECT_EQ(ends, c.ended ? 1 : 0);
        if (!c.sent.empty()) {
            // The saving text and colour are still there after Stop, also when a block was
            // refused. They are checked only where a block was sent.
            EXPECT_EQ(First(g), "Saving...");
            EXPECT_EQ(g->GetLevelBar()->GetBarColor(), Greeting::kSaveColour);
        }
        // The outcome makes no difference here: uploaded, refused or too short, the blocks are
        // gone and the window is idle again.
        EXPECT_EQ(g->GetRecordingStream()->GetCount(), 0);
        EXPECT_EQ(g->GetState(), Greeting::kIdle);
        EXPECT_EQ(device->IsInputOpen(), 0);
    }
}

TEST_F(AnswerSettings, HidingOrDeletingTheWindowDropsARecordingUnsent) {
    auto* g = Make<Greeting>(kMailbox);
    g->SendCommand(Greeting::kCmdRecordNew);
    AddRecorded(g, {44100});
    g->Show(0, 1);
    EXPECT_EQ(g->GetState(), Greeting::kIdle);
    EXPECT_EQ(device->IsInputOpen(), 0);
    EXPECT_EQ(g->GetRecordingStream()->GetCount(), 0);

    // The window is shown again for the second half, where it is deleted in the middle of a
    // recording instead of hidden.
    g->Show(1, 1);
    g->SendCommand(Greeting::kCmdRecordNew);
    AddRecorded(g, {44100});
    Drop();
    EXPECT_EQ(device->IsInputOpen(), 0);
    // Covers both halves: neither one-second recording, though long enough for an upload, was
    // started on the controller.
    EXPECT_EQ(Count(Greeting::kMsgNewStart), 0);
}

}  // namespace
