// The voice mail page against the fake controller: the audio of a message streamed to the
// panel's null wave device, recordings made of blocks in the page's own stream, the fake clock
// under every time limit.
#include "brevant/pages/messaging/voicemessagepage.h"

#include <cstring>
#include <mutex>

#include "brevant/core/astream.h"
#include "brevant/frame/sidecontrols/volumebar.h"
#include "brevant/frame/topbar.h"
#include "brevant/pages/messaging/tests/messagingfixture.h"
#include "brevant/pages/messaging/voicemessagelist.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/messagecountwnd.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/textlabel.h"
#include "platform/nullwavehooks.h"
#include "tests/support/waituntil.h"

namespace {

using messagingtest::Message;
using messagingtest::MessageRun;
using messagingtest::Text;
using messagingtest::WireRecord;
using Bytes = std::vector<std::uint8_t>;
using Page = CVoiceMessagePage;

constexpr std::int32_t kMailbox = 12;
constexpr std::int16_t kRefused = 5099;  // an answer of the wrong kind: the query fails

using messagingtest::FormatBytes;
using messagingtest::FormatThenInt;
const platform::WAVEFORMATEX kPcm = platform::PcmFormat(8000, 16);  // 16000 bytes a second
Bytes IntThenFormat(std::int32_t value, const platform::WAVEFORMATEX& format) {
    Bytes b;
    qmtest::AppendInt32(b, value);
    const Bytes f = FormatBytes(format);
    b.insert(b.end(), f.begin(), f.end());
    return b;
}

// What the controller answers, shared with its responders (which may run during teardown).
struct Script {
    std::mutex lock;
    std::vector<Message> messages = MessageRun("non");
    Bytes play = FormatThenInt(kPcm, 1600);
    Bytes listen = IntThenFormat(0, kPcm);
    Bytes prompt = FormatThenInt(kPcm, 320);
    bool endStreams = true;  // each play and prompt is followed by the end of its stream
    int refuseChunk = -1;    // the chunk (from 0) that is refused
    int chunks = 0;
    std::vector<std::string> chunkTitles;  // the popup's title as each chunk went
    std::int16_t deviceSink = 0;
    CVoiceMessagePage* page = nullptr;
};

class VoiceMailPage : public messagingtest::MessagingAudioTest {
protected:
    void SetUp() override {
        MessagingAudioTest::SetUp();
        theme.SetMetric(2, 20);
        host->GetPanelSettings()->m_dwOptionFlags = 0x2000;  // messages play at 75
        script->deviceSink = device->ID();
        Serve();
    }
    void TearDown() override {
        DeletePage();
        MessagingAudioTest::TearDown();
    }

    void Serve() {
        auto s = script;
        const auto answer = [s](std::int16_t id, const Bytes& data, bool end) {
            return [s, id, data, end](const WireRecord& r) {
                std::vector<WireRecord> out{{r.senderId, static_cast<std::int16_t>(id), data}};
                if (end) out.push_back({s->deviceSink, CStreamWavDevice::kMsgStreamEnd, {}});
                return out;
            };
        };
        controller.OnRequest(CVoiceMessageList::kMsgAskMessages, [s](const WireRecord& r) {
            std::lock_guard<std::mutex> g(s->lock);
            CQMMSG reply = messagingtest::Messages(r.senderId, s->messages);
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
        for (std::int16_t id : {Page::kMsgAskTextB, Page::kMsgAskTextA})
            controller.OnRequest(id, [id](const WireRecord& r) {
                CQMMSG reply(r.senderId, static_cast<std::int16_t>(id + 1));
                reply.PutString(CQMString(id == Page::kMsgAskTextB ? "text B" : "text A"));
                return std::vector<WireRecord>{WireRecord::From(reply)};
            });
        controller.OnRequest(Page::kMsgPlay, [s](const WireRecord& r) {
            std::lock_guard<std::mutex> g(s->lock);
            std::vector<WireRecord> out{{r.senderId, Page::kMsgPlay + 1, s->play}};
            if (s->endStreams) out.push_back({s->deviceSink, CStreamWavDevice::kMsgStreamEnd, {}});
            return out;
        });
        controller.OnRequest(Page::kMsgPrompt, [s](const WireRecord& r) {
            std::lock_guard<std::mutex> g(s->lock);
            return std::vector<WireRecord>{{r.senderId, Page::kMsgPrompt + 1, s->prompt},
                                           {s->deviceSink, CStreamWavDevice::kMsgStreamEnd, {}}};
        });
        controller.OnRequest(Page::kMsgListen, [s](const WireRecord& r) {
            std::lock_guard<std::mutex> g(s->lock);
            return std::vector<WireRecord>{{r.senderId, Page::kMsgListen + 1, s->listen}};
        });
        controller.OnRequest(Page::kMsgRecordChunk, [s](const WireRecord& r) {
            std::lock_guard<std::mutex> g(s->lock);
            // The page waits for this answer: its popup holds still meanwhile.
            if (s->page && s->page->GetPopup()) s->chunkTitles.push_back(Text(s->page->GetPopup()->GetLabel(0)->GetText()));
            const bool refused = s->chunks++ == s->refuseChunk;
            const std::int16_t id = refused ? kRefused : static_cast<std::int16_t>(Page::kMsgRecordChunk + 1);
            return std::vector<WireRecord>{{r.senderId, id, {}}};
        });
        for (std::int16_t id : {Page::kMsgDelete, Page::kMsgStopListening, Page::kMsgMarkNew, Page::kMsgRecordStart,
                                Page::kMsgRecordEnd, Page::kMsgClipEnd})
            controller.OnRequest(id, answer(static_cast<std::int16_t>(id + 1), {}, false));
    }

    // The page, its list loaded.
    Page* MakePage() {
        page = new Page(host.get(), {0, 0, 800, 480}, kMailbox);
        host->AddChild(page);
        idleWindow = page;
        {
            std::lock_guard<std::mutex> g(script->lock);
            script->page = page;
        }
        EXPECT_TRUE(PumpUntil([&] { return page->GetList()->GetRequestState() == CVoiceMessageList::kAnswered; }));
        return page;
    }
    void DeletePage() {
        if (!page) return;
        {
            std::lock_guard<std::mutex> g(script->lock);
            script->page = nullptr;
        }
        host->RemoveChild(page);
        delete page;
        page = nullptr;
        idleWindow = nullptr;
    }
    CVoiceMessageList* List() { return page->GetList(); }
    void Select(int index) {
        List()->SelectIndex(index, 0);
        page->SendCommand(Page::kCmdRowTapped);
    }
    // The message ids the plays asked for, in order.
    std::vector<std::int32_t> PlayedIds() {
        std::vector<std::int32_t> ids;
        for (const auto& ints : IntsOf(Page::kMsgPlay)) ids.push_back(ints.at(1));
        return ids;
    }
    std::vector<int> Enabled() {
        std::vector<int> on;
        for (CQMWindow* b : {static_cast<CQMWindow*>(page->GetPlayButton()), static_cast<CQMWindow*>(page->GetPlayAllButton()),
                             static_cast<CQMWindow*>(page->GetMarkButton()), static_cast<CQMWindow*>(page->GetDeleteButton()),
                             static_cast<CQMWindow*>(page->GetRecordButton())})
            on.push_back(b->IsEnabled());
        return on;
    }
    void AddRecorded(const std::vector<std::uint32_t>& sizes) {
        CAudioStream* stream = page->GetRecordingStream();
        ASSERT_NE(stream, nullptr);
        std::uint8_t fill = 1;
        for (std::uint32_t n : sizes) stream->AddBlockFromData(stream->GetFormat(), Bytes(n, fill++).data(), n);
    }

    std::shared_ptr<Script> script = std::make_shared<Script>();
    Page* page = nullptr;
};

TEST_F(VoiceMailPage, TheStripHoldsTheButtonsAndVolumeAndTheListFillsTheRest) {
    MakePage();
    const int strip = CTopBar::Height();
    EXPECT_EQ(page->GetStrip()->GetScreenRect(), CQMRect(0, 480 - strip, 800, strip));
    EXPECT_EQ(page->GetContentWindow()->GetScreenRect(), CQMRect(0, 0, 800, 480 - strip));
    EXPECT_EQ(List()->GetScreenRect(), page->GetContentWindow()->GetScreenRect());
    struct Place {
        CQMWindow* button;
        int x, width;
        const char* text;
    };
    for (const Place& p : {Place{page->GetPlayButton(), 0, 114, "PLAY"}, {page->GetPlayAllButton(), 114, 114, "PLAY ALL"},
                           {page->GetMarkButton(), 228, 114, "Mark"}, {page->GetDeleteButton(), 342, 114, "Delete"},
                           {page->GetRecordButton(), 456, 116, "RECORD"}, {page->GetVolumeBar(), 572, 228, nullptr}}) {
        SCOPED_TRACE(p.x);
        EXPECT_EQ(p.button->GetScreenRect().x, p.x);
        EXPECT_EQ(p.button->GetWidth(), p.width);
        if (p.text) {
            EXPECT_EQ(Text(p.button->GetText()), p.text);
        }
    }
    EXPECT_EQ(page->GetVolumeBar()->GetLevel(), 75);
    page->GetVolumeBar()->SetLevel(30, 0, 0);
    page->SendCommand(Page::kCmdVolume);
    EXPECT_EQ(device->GetVolume(), 30);

    // The messaging page's bar keeps what the box leaves.
    auto* bar = new CQMWindow(host.get(), {0, 0, 800, 40}, CQMWindow::kKindPlain);
    host->AddChild(bar);
    EXPECT_EQ(page->CreateCountBox(bar, {0, 0, 800, 40}), CQMRect(0, 0, 650, 40));
    ASSERT_NE(page->GetCountBox(), nullptr);
    EXPECT_EQ(page->GetCountBox()->GetScreenRect(), CQMRect(650, 0, 150, 40));
    EXPECT_EQ(Text(page->GetCountBox()->GetFirstCount()->GetText()), "2");
    EXPECT_EQ(Text(page->GetCountBox()->GetSecondCount()->GetText()), "1");
    page->ForgetCountBox();
    EXPECT_EQ(Text(page->GetTextA()), "text A");
    EXPECT_EQ(Text(page->GetTextB()), "text B");
}

TEST_F(VoiceMailPage, PlayStreamsTheMessageFollowsItAndStopsAtItsEnd) {
    script->endStreams = false;
    MakePage();
    Select(1);
    const int lists = Count(CVoiceMessageList::kMsgAskMessages);
    page->SendCommand(Page::kCmdPlay);
    EXPECT_EQ(IntsOf(Page::kMsgPlay).back(), (std::vector<std::int32_t>{device->ID(), 2, 0}));
    ASSERT_NE(page->GetPopup(), nullptr);
    EXPECT_EQ(page->GetPopup()->GetMode(), CMessagePlayerPopup::kPlayback);
    EXPECT_EQ(Text(page->GetPopup()->GetLabel(0)->GetText()), "Caller");
    EXPECT_EQ(Text(page->GetPopup()->GetLabel(1)->GetText()), "From");
    EXPECT_EQ(page->GetState(), Page::kPlayingOne);
    EXPECT_EQ(page->GetTotalLength(), 1600);
    EXPECT_EQ(device->IsOutputOpen(), 1);
    EXPECT_EQ(device->CWavDevice::GetVolume(), 75);
    EXPECT_EQ(Enabled(), (std::vector<int>{0, 1, 1, 1, 0}));

    // Half the message played: half way along.
    SendTo(device->ID(), CStreamWavDevice::kMsgPcm, Bytes(800, 0), [] { return true; });
    ASSERT_TRUE(PassUntil([&] { return device->GetBytesPlayed() >= 800; }));
    EXPECT_EQ(page->ProgressPosition(), 50);
    EXPECT_EQ(page->GetPopup()->GetPosition(), 50);

    // The stream's end with 50 ms still to play: the message goes on until they have played.
    const int listens = Count(Page::kMsgListen);
    SendTo(device->ID(), CStreamWavDevice::kMsgPcm, Bytes(800, 0), [] { return true; });
    SendTo(device->ID(), CStreamWavDevice::kMsgStreamEnd, {}, [&] { return !device->IsOutputActive(); });
    page->OnIdle(0);
    EXPECT_EQ(page->GetState(), Page::kPlayingOne);
    ASSERT_TRUE(PassUntil([&] { return page->GetState() == Page::kIdle; }));
    EXPECT_GE(device->GetBytesPlayed(), 1600);
    EXPECT_EQ(page->GetPopup(), nullptr);
    EXPECT_GT(Count(Page::kMsgListen), listens);
    EXPECT_EQ(Count(CVoiceMessageList::kMsgAskMessages), lists + 1);
    EXPECT_EQ(List()->GetSelectedIndex(), 1);
    EXPECT_EQ(Enabled(), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(VoiceMailPage, PlayAllWalksUpTheMessagesOfItsKindWithAPromptBetween) {
    struct Case {
        const char* kinds;
        std::vector<std::int32_t> played;
    };
    for (const Case& c : {Case{"nonon", {5, 3, 1}}, {"ooo", {3, 2, 1}}}) {
        SCOPED_TRACE(c.kinds);
        script->messages = MessageRun(c.kinds);
        MakePage();
        const std::size_t plays = IntsOf(Page::kMsgPlay).size();
        const int prompts = Count(Page::kMsgPrompt);
        page->SendCommand(Page::kCmdPlayAll);
        ASSERT_TRUE(PassUntil([&] {
            if (page->GetState() & Page::kPrompt) {
                EXPECT_EQ(page->ProgressPosition(), 100);
            }
            return page->GetState() == Page::kIdle;
        }));
        const std::vector<std::int32_t> all = PlayedIds();
        EXPECT_EQ(std::vector<std::int32_t>(all.begin() + static_cast<long>(plays), all.end()), c.played);
        EXPECT_EQ(Count(Page::kMsgPrompt), prompts + 2);
        EXPECT_EQ(IntsOf(Page::kMsgPrompt).back(), (std::vector<std::int32_t>{device->ID()}));
        DeletePage();
    }
}

TEST_F(VoiceMailPage, TappingAnotherRowWhilePlayingKeepsTheSelection) {
    script->endStreams = false;
    MakePage();
    Select(0);
    page->SendCommand(Page::kCmdPlay);
    Select(2);
    EXPECT_EQ(List()->GetSelectedIndex(), 0);
    EXPECT_EQ(page->GetSelectedIndex(), 0);
}

TEST_F(VoiceMailPage, RewindRunsBackAPercentPer50MsAndPlaysOnFromThere) {
    script->endStreams = false;
    script->play = FormatThenInt(kPcm, 1000);
    MakePage();
    Select(0);
    // Pressed at 0 it does nothing.
    page->SendCommand(Page::kCmdPlay);
    page->SendCommand(Page::kCmdRewindPressed);
    EXPECT_FALSE(page->GetState() & Page::kRewinding);
    page->SendCommand(Page::kCmdRewindReleased);
    EXPECT_EQ(IntsOf(Page::kMsgPlay).size(), 1u);

    SendTo(device->ID(), CStreamWavDevice::kMsgPcm, Bytes(400, 0), [] { return true; });
    ASSERT_TRUE(PassUntil([&] { return device->GetBytesPlayed() >= 400; }));
    Pass();
    ASSERT_EQ(page->GetPopup()->GetPosition(), 40);
    page->SendCommand(Page::kCmdRewindPressed);
    EXPECT_TRUE(page->GetState() & Page::kRewinding);
    EXPECT_EQ(device->IsOutputOpen(), 0);
    clock.Advance(500);
    EXPECT_EQ(page->ProgressPosition(), 30);
    clock.Advance(500);
    page->SendCommand(Page::kCmdRewindReleased);
    EXPECT_EQ(IntsOf(Page::kMsgPlay).back(), (std::vector<std::int32_t>{device->ID(), 1, 20}));
    EXPECT_EQ(page->ProgressPosition(), 20);
}

TEST_F(VoiceMailPage, MarkMovesTheCountsAtOnceAndDeleteWaitsForTheController) {
    MakePage();
    auto* bar = new CQMWindow(host.get(), {0, 0, 800, 40}, CQMWindow::kKindPlain);
    host->AddChild(bar);
    page->CreateCountBox(bar, {0, 0, 800, 40});
    Select(0);
    EXPECT_EQ(Enabled(), (std::vector<int>{1, 1, 0, 1, 1}));  // a new message: no Mark
    Select(1);
    EXPECT_EQ(Enabled(), (std::vector<int>{1, 1, 1, 1, 1}));
    page->SendCommand(Page::kCmdMark);
    EXPECT_TRUE(List()->GetMessageAt(1)->IsNew());
    EXPECT_EQ(Text(page->GetCountBox()->GetFirstCount()->GetText()), "3");
    EXPECT_EQ(Text(page->GetCountBox()->GetSecondCount()->GetText()), "0");
    EXPECT_EQ(IntsOf(Page::kMsgMarkNew).back(), (std::vector<std::int32_t>{2}));

    const int lists = Count(CVoiceMessageList::kMsgAskMessages);
    Select(2);
    page->SendCommand(Page::kCmdDelete);
    EXPECT_EQ(IntsOf(Page::kMsgDelete).back(), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(page->GetState() & Page::kDeleting);
    EXPECT_EQ(page->GetSelectedIndex(), -1);
    EXPECT_EQ(Count(CVoiceMessageList::kMsgAskMessages), lists);
    {
        std::lock_guard<std::mutex> g(script->lock);
        script->messages = MessageRun("nn");
    }
    ASSERT_TRUE(SendTo(page->ID(), Page::kMsgChanged, {}, [&] { return List()->GetCount() == 2; }));
    EXPECT_FALSE(page->GetState() & Page::kDeleting);
}

TEST_F(VoiceMailPage, DeletingWhilePlayingGoesOnWithThePreviousMessageOnceTheListReloads) {
    script->messages = MessageRun("ooo");
    script->endStreams = false;
    MakePage();
    Select(2);
    page->SendCommand(Page::kCmdPlay);
    page->SendCommand(Page::kCmdDelete);
    EXPECT_EQ(page->GetSelectedIndex(), 1);
    EXPECT_EQ(page->GetState(), Page::kPlayingOne | Page::kDeleting);
    {
        std::lock_guard<std::mutex> g(script->lock);
        script->messages = MessageRun("oo");
    }
    ASSERT_TRUE(SendTo(page->ID(), Page::kMsgChanged, {}, [&] { return PlayedIds().size() == 2; }));
    EXPECT_EQ(PlayedIds().back(), 2);
    EXPECT_FALSE(page->GetState() & Page::kReloadPending);

    // The first message deleted while it plays: nothing follows, and the player goes.
    page->SendCommand(Page::kCmdStop);
    Select(0);
    page->SendCommand(Page::kCmdPlay);
    ASSERT_NE(page->GetPopup(), nullptr);
    page->SendCommand(Page::kCmdDelete);
    EXPECT_EQ(page->GetSelectedIndex(), -1);
    EXPECT_EQ(page->GetState(), Page::kIdle);
    EXPECT_EQ(page->GetPopup(), nullptr);
    EXPECT_TRUE(List()->IsEnabled());
}

TEST_F(VoiceMailPage, ListeningDisablesEveryButtonUntilTheLiveAudioEnds) {
    script->listen = IntThenFormat(1, kPcm);
    MakePage();
    ASSERT_TRUE(SendTo(page->ID(), Page::kMsgLiveOffered, {}, [&] { return page->GetState() == Page::kListening; }));
    EXPECT_EQ(IntsOf(Page::kMsgListen).back(), (std::vector<std::int32_t>{device->ID()}));
    EXPECT_EQ(device->IsOutputOpen(), 1);
    EXPECT_EQ(Enabled(), (std::vector<int>{0, 0, 0, 0, 0}));
    Bytes none;
    qmtest::AppendInt32(none, 0);
    ASSERT_TRUE(SendTo(page->ID(), Page::kMsgLiveEnded, none, [&] { return page->GetState() == Page::kIdle; }));
    EXPECT_EQ(Enabled(), (std::vector<int>{0, 1, 0, 0, 1}));

    // Listening again; hiding the page stops it and tells the controller.
    ASSERT_TRUE(SendTo(page->ID(), Page::kMsgLiveOffered, {}, [&] { return page->GetState() == Page::kListening; }));
    const int stops = Count(Page::kMsgStopListening);
    page->Show(0, 1);
    EXPECT_EQ(Count(Page::kMsgStopListening), stops + 1);
    EXPECT_EQ(page->GetState(), Page::kIdle);
}

TEST_F(VoiceMailPage, ARefusedOrUnplayableLiveAudioLeavesThePageAsItWas) {
    for (const Bytes& reply : {Bytes{1, 0, 0, 0}, IntThenFormat(0, kPcm), IntThenFormat(1, {2, 1, 8000, 16000, 2, 16, 0})}) {
        SCOPED_TRACE(reply.size());
        {
            std::lock_guard<std::mutex> g(script->lock);
            script->listen = reply;
        }
        if (!page) MakePage();
        const int asked = Count(Page::kMsgListen);
        ASSERT_TRUE(SendTo(page->ID(), Page::kMsgLiveOffered, {}, [&] { return Count(Page::kMsgListen) > asked; }));
        Pass();
        EXPECT_FALSE(page->GetState() & Page::kListening);
        EXPECT_EQ(device->IsOutputOpen(), 0);
    }
}

TEST_F(VoiceMailPage, ARecordingGoesUpInChunksOfWholeBlocksBelow64000Bytes) {
    struct Case {
        std::vector<std::uint32_t> blocks;
        std::vector<std::int32_t> chunks;
        int refused;
    };
    for (const Case& c : {Case{{22050, 22050, 22050, 22050}, {44100, 44100}, -1},
                          {{22050, 22050, 8820}, {52920}, -1},
                          {{70000, 100}, {70000, 100}, -1},
                          {{17640}, {}, -1},  // 0.4 s: nothing at all
                          {{22050, 22050, 22050, 22050}, {44100}, 0}}) {
        SCOPED_TRACE(c.chunks.size());
        {
            std::lock_guard<std::mutex> g(script->lock);
            script->refuseChunk = c.refused;
            script->chunks = 0;
            script->chunkTitles.clear();
        }
        MakePage();
        const std::size_t chunksBefore = IntsOf(Page::kMsgRecordChunk).size();
        const int starts = Count(Page::kMsgRecordStart), ends = Count(Page::kMsgRecordEnd);
        page->SendCommand(Page::kCmdRecord);
        ASSERT_NE(page->GetPopup(), nullptr);
        EXPECT_EQ(page->GetPopup()->GetMode(), CMessagePlayerPopup::kRecording);
        EXPECT_EQ(Text(page->GetPopup()->GetLabel(0)->GetText()), "Recording");
        EXPECT_EQ(page->GetState(), Page::kRecording);
        EXPECT_EQ(device->IsInputOpen(), 1);
        const platform::WAVEFORMATEX* format = page->GetRecordingStream()->GetFormat();
        EXPECT_EQ(format->nSamplesPerSec, 22050u);
        EXPECT_EQ(format->nAvgBytesPerSec, 44100u);
        EXPECT_EQ(format->nChannels, 1);
        EXPECT_EQ(format->wBitsPerSample, 16);
        AddRecorded(c.blocks);

        page->SendCommand(Page::kCmdStopRecording);
        std::vector<std::int32_t> sent;
        const auto all = IntsOf(Page::kMsgRecordChunk);
        for (std::size_t i = chunksBefore; i < all.size(); ++i) {
            EXPECT_EQ(all[i].at(0), kMailbox);
            sent.push_back(all[i].at(1));
        }
        EXPECT_EQ(sent, c.chunks);
        const bool uploaded = !c.chunks.empty();
        EXPECT_EQ(Count(Page::kMsgRecordStart), starts + (uploaded ? 1 : 0));
        EXPECT_EQ(Count(Page::kMsgRecordEnd), ends + (uploaded && c.refused < 0 ? 1 : 0));
        if (uploaded) {
            Bytes start;
            qmtest::AppendInt32(start, kMailbox);
            const Bytes f = FormatBytes(*format);
            start.insert(start.end(), f.begin(), f.end());
            EXPECT_EQ(controller.Received().back().messageId, c.refused < 0 ? Page::kMsgRecordEnd : Page::kMsgRecordChunk);
            std::lock_guard<std::mutex> g(script->lock);
            for (const std::string& title : script->chunkTitles) EXPECT_EQ(title, "Saving...");
        }
        EXPECT_EQ(page->GetRecordingStream()->GetCount(), 0);
        EXPECT_EQ(page->GetPopup(), nullptr);
        EXPECT_EQ(page->GetState(), Page::kIdle);
        DeletePage();
    }
}

TEST_F(VoiceMailPage, ARecordingSavesItselfAt124SecondsIsDroppedByHidingAndSavedByDeleting) {
    MakePage();
    page->SendCommand(Page::kCmdRecord);
    AddRecorded({22050, 22050});
    clock.Advance(124000);
    Pass(0);
    EXPECT_EQ(Count(Page::kMsgRecordStart), 0);
    Pass(1);
    EXPECT_EQ(Count(Page::kMsgRecordStart), 1);
    EXPECT_EQ(Count(Page::kMsgRecordEnd), 1);
    EXPECT_EQ(page->GetPopup(), nullptr);
    EXPECT_EQ(page->GetState(), Page::kIdle);

    page->SendCommand(Page::kCmdRecord);
    AddRecorded({22050, 22050});
    page->Show(0, 1);
    EXPECT_EQ(Count(Page::kMsgRecordStart), 1);
    EXPECT_EQ(page->GetRecordingStream()->GetCount(), 0);
    EXPECT_EQ(page->GetPopup(), nullptr);

    page->Show(1, 1);
    page->SendCommand(Page::kCmdRecord);
    AddRecorded({22050, 22050});
    DeletePage();
    EXPECT_EQ(Count(Page::kMsgRecordStart), 2);
    EXPECT_EQ(Count(Page::kMsgRecordEnd), 2);
}

TEST_F(VoiceMailPage, ATimedClipEndsAfterItsAudioOrASecondWithoutAndGivesItsTokenBack) {
    MakePage();
    Select(0);
    page->SendCommand(Page::kCmdTimedClip);
    EXPECT_EQ(page->GetState(), Page::kTimedClip | Page::kClipEnding);
    EXPECT_EQ(page->ProgressPosition(), 0);
    Pass(1000);
    EXPECT_EQ(Count(Page::kMsgClipEnd), 0);
    Pass(1);
    EXPECT_EQ(IntsOf(Page::kMsgClipEnd).back(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(page->GetState(), Page::kIdle);

    page->SendCommand(Page::kCmdTimedClip);
    ASSERT_TRUE(SendTo(page->ID(), Page::kMsgClipAudio, IntThenFormat(77, kPcm), [&] { return page->GetClipToken() == 77; }));
    EXPECT_EQ(device->IsOutputOpen(), 1);
    clock.Advance(15000);
    EXPECT_EQ(page->ProgressPosition(), 50);
    Pass(14000);  // the amplifier's settling time after the start counts too
    EXPECT_EQ(Count(Page::kMsgClipEnd), 1);
    Pass(1000);
    EXPECT_EQ(IntsOf(Page::kMsgClipEnd).back(), (std::vector<std::int32_t>{77}));

    // A short start opens nothing; a selection lost meanwhile still lets the clip end, once.
    page->SendCommand(Page::kCmdTimedClip);
    ASSERT_TRUE(SendTo(page->ID(), Page::kMsgClipAudio, {9, 0, 0, 0}, [&] { return page->GetState() & Page::kClipAudio; }));
    EXPECT_EQ(device->IsOutputOpen(), 0);
    List()->SelectIndex(-1, 0);
    Pass(29501);
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(Count(Page::kMsgClipEnd), 3);
    EXPECT_EQ(page->GetState(), Page::kIdle);
}

TEST_F(VoiceMailPage, AnUnplayableAnswerPlaysNothingAndTheIdlePassEndsThePlay) {
    for (const Bytes& reply : {FormatBytes(kPcm), FormatThenInt(kPcm, 0), FormatThenInt({2, 1, 8000, 16000, 2, 16, 0}, 900)}) {
        SCOPED_TRACE(reply.size());
        {
            std::lock_guard<std::mutex> g(script->lock);
            script->play = reply;
            script->endStreams = false;
        }
        MakePage();
        Select(0);
        page->SendCommand(Page::kCmdPlay);
        EXPECT_NE(page->GetPopup(), nullptr);
        EXPECT_EQ(device->IsOutputOpen(), 0);
        EXPECT_EQ(page->GetTotalLength(), 0);
        EXPECT_EQ(page->ProgressPosition(), 0);
        Pass();
        EXPECT_EQ(page->GetPopup(), nullptr);
        EXPECT_EQ(page->GetState(), Page::kIdle);
        DeletePage();
    }
}

}  // namespace
