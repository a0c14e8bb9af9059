// The streaming music service against a scripted content gateway, in process: the login before
// the first catalogue request and its renewals, the gateway's lists sent on to the panel, playing
// and adding the gateway's items, a station's item, the pictures, and the gateway's errors and
// time-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "drivers/netaudiodrv/rhapsodyservice.h"
#include "drivers/netaudiodrv/tests/accountrecord.h"
#include "drivers/netaudiodrv/tests/servicefixture.h"
#include "platform/networkadapters.h"
#include "tests/support/fakedwyrnelgateway.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/picturesim/picturesim.h"
#include "tests/support/waituntil.h"
#include "varkel/runtime/narrowtext.h"

namespace netaudiotest {
namespace {

using Service = CInternetAudioServiceRhapsody;

// Plays the content gateway message by message and checks what the streaming service sends and
// what reaches the panel. Calls that block run on a Caller thread while the test thread waits for
// request i, reads its fields in order and answers it by the same index. LogIn uses up requests 0
// to 2, so a test that starts with it sees its own first request as number 3; PlayStation uses one
// more and makes that 4. Two derived fixtures add a playing station and the picture requests.
struct Item {
    std::string trackId, text3, text4, text5;
    int seconds;
};

class RhapsodyTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        platform::NetworkAdapter eth0;
        eth0.name = "eth0";
        // A fixed adapter makes the address in the login requests the same on every machine: these
        // six bytes are expected as the text "001A2B3C4D5E".
        eth0.hardwareAddress = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
        adapters = std::make_unique<platform::FakeNetworkAdapters>(std::vector<platform::NetworkAdapter>{eth0});
        rhapsody = std::make_unique<Service>(recorder);
        // These tests answer every gateway request themselves: no stream threads ask meanwhile.
        rhapsody->SetStreamProcessor(nullptr);
        ASSERT_EQ(GiveAccount(*rhapsody, "user-blob", "secret-blob"), 1);
    }
    void TearDown() override {
        // The service is destroyed first, while the base fixture, the gateway and the adapters it
        // works with still exist.
        rhapsody.reset();
        ServiceTest::TearDown();
    }

    // Runs a call that waits for the gateway on a thread of its own, until it returns.
    class Caller {
    public:
        explicit Caller(std::function<void()> call) : m_thread(std::move(call)) {}
        // The join makes the closing brace of the block around a Caller the point where the test
        // waits for the call to return. Each reply the call needs must therefore be sent inside
        // that block, or the test hangs. After the brace, variables the call wrote through
        // references can be read without a race.
        ~Caller() { m_thread.join(); }

    private:
        std::thread m_thread;
    };

    // The gateway's request i, once it came.
    CQMMSG Await(int i) {
        EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway.Count() > i; })) << "request " << i;
        // On a time-out the test goes on with an empty message of id 0, so the later checks fail
        // without asking the gateway for a request that is not there.
        return gateway.Count() > i ? gateway.Message(i) : CQMMSG(0, 0);
    }
    // Request i's message id after int 1 and the service type, and its login id.
    std::pair<int, int> Head(CQMMSG& request) {
        // Reads the fields common to the requests in their order and leaves the read position
        // behind the login id, so the caller can go on with the fields of that request. It must
        // come before any other read and only once per message.
        EXPECT_EQ(request.X_GetInt(), 1);
        EXPECT_EQ(request.X_GetInt(), 1007);
        return {request.MessageID(), request.X_GetInt()};
    }
    // Builds the first step's answer: an int 0, the new login id and a session text. A login reply
    // that stops after the first int counts as broken.
    static CQMMSG LoginReply(int login) {
        CQMMSG reply(7, Service::kLoginReply);
        reply.PutInt(0);
        reply.PutInt(login);
        reply.PutString(CQMString("session"));
        return reply;
    }
    // Builds the second step's answer. With null bytes the record ends after the text, without
    // even a length, which is how a refusal without a ready-made list looks.
    static CQMMSG AccountReply(bool accepted, const std::string& text, const std::string* bytes = nullptr) {
        CQMMSG reply(7, Service::kAccountReply);
        reply.PutInt(0);
        reply.PutBYTE(accepted ? 1 : 0);
        reply.PutString(CQMString(text.c_str()));
        if (bytes) {
            reply.PutInt(static_cast<int>(bytes->size()));
            reply.PutData(bytes->data(), static_cast<int>(bytes->size()));
        }
        return reply;
    }
    // The count can be set apart from the items written, so that a record can claim more entries
    // than it holds or a negative number.
    static CQMMSG ItemsReply(const std::vector<Item>& items, std::optional<int> count = std::nullopt) {
        CQMMSG reply(0, Service::kItemsReply);
        reply.PutInt(0);
        reply.PutInt(count.value_or(static_cast<int>(items.size())));
        for (const Item& item : items) {
            // The four texts come first and the length in seconds last. The fourth text is the one
            // that becomes the playlist title.
            for (const std::string* text : {&item.trackId, &item.text3, &item.text4, &item.text5})
                reply.PutString(CQMString(text->c_str()));
            reply.PutInt(item.seconds);
        }
        return reply;
    }
    // The sender id names the panel the list is for. The length before the bytes is for the
    // service only; the panel's message carries the bytes without it.
    static CQMMSG BrowseAnswer(std::int16_t sender, const std::string& bytes) {
        CQMMSG reply(sender, Service::kBrowseAnswer);
        reply.PutInt(0);
        reply.PutInt(static_cast<int>(bytes.size()));
        reply.PutData(bytes.data(), static_cast<int>(bytes.size()));
        return reply;
    }
    // Logs in with that id through a browse of list 3 and answers it with the bytes.
    void LogIn(int login) {
        {
            // With no login yet, BrowseList waits through the login and account steps, so it has
            // to run on its own thread while this one answers requests 0 and 1.
            Caller browse([&] { rhapsody->BrowseList(3, 4, &panel, 7, 0, CQMString("jazz"), 0); });
            Await(0);
            CQMMSG loginReply = LoginReply(login);
            gateway.Reply(0, loginReply);
            Await(1);
            CQMMSG accepted = AccountReply(true, "welcome");
            gateway.Reply(1, accepted);
        }
        // Request 2 was sent before BrowseList returned, and the block's end waited for that, so
        // it can be answered at once. The answer leaves one browse reply at the panel, which later
        // counts must include.
        CQMMSG answer = BrowseAnswer(7, "list");
        gateway.Reply(2, answer);
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (int i = 0; i < rhapsody->Playlist().NItems(); ++i) titles.push_back(rhapsody->Playlist().Item(i)->title);
        return titles;
    }
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        // Received gives the messages since the start of the test and does not use them up, so a
        // test that looks for a new notice compares with the count it took before.
        for (const auto& notice : Received(CInternetAudioService::kErrorNotice)) texts.push_back(NarrowText(notice->GetString()));
        return texts;
    }
    static std::string Bytes(CQMMSG& message, int n) {
        std::string bytes(static_cast<std::size_t>(n), '\0');
        message.GetData(bytes.data(), n);
        return bytes;
    }

    std::unique_ptr<platform::FakeNetworkAdapters> adapters;
    qmtest::FakeDwyrnelGateway gateway;
    std::unique_ptr<Service> rhapsody;
};

TEST_F(RhapsodyTest, ABrowseFirstLogsInWithTheAccountBlocksAndTheListGoesOnAs4053) {
    {
        Caller browse([&] { rhapsody->BrowseList(3, 4, &panel, 7, 0, CQMString("jazz"), 0); });
        CQMMSG login = Await(0);
        EXPECT_EQ(login.SenderID(), 7);
        // The login id is -1 until the gateway has given one; the account request that follows
        // already carries the 42 from the login reply.
        EXPECT_EQ(Head(login), std::make_pair(18101, -1));
        EXPECT_EQ(NarrowText(login.GetString()), "001A2B3C4D5E");
        EXPECT_EQ(gateway.TimeoutSeconds(0), 60);
        CQMMSG loginReply = LoginReply(42);
        gateway.Reply(0, loginReply);

        CQMMSG account = Await(1);
        EXPECT_EQ(account.SenderID(), 7);
        EXPECT_EQ(Head(account), std::make_pair(18103, 42));
        EXPECT_EQ(NarrowText(account.GetString()), "001A2B3C4D5E");
        // Each account block goes out as its length and then its raw bytes: 9 for "user-blob" and
        // 11 for "secret-blob".
        EXPECT_EQ(account.X_GetInt(), 9);
        EXPECT_EQ(Bytes(account, 9), "user-blob");
        EXPECT_EQ(account.X_GetInt(), 11);
        EXPECT_EQ(Bytes(account, 11), "secret-blob");
        EXPECT_EQ(gateway.Count(), 2) << "no catalogue request before the login is accepted";
        CQMMSG accepted = AccountReply(true, "welcome");
        gateway.Reply(1, accepted);
    }
    CQMMSG browse = Await(2);
    EXPECT_EQ(Head(browse), std::make_pair(18105, 42));
    EXPECT_EQ(browse.X_GetInt(), 3);
    EXPECT_EQ(browse.X_GetInt(), 4);
    EXPECT_EQ(NarrowText(browse.GetString()), "jazz");
    // The panel gets nothing while the login and the catalogue request are under way; its list
    // comes only with the gateway's answer.
    EXPECT_TRUE(Received(CInternetAudioService::kBrowseReply).empty());

    CQMMSG answer = BrowseAnswer(7, "ready-made list");
    gateway.Reply(2, answer);
    auto lists = Received(CInternetAudioService::kBrowseReply);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->SenderID(), 7);
    EXPECT_EQ(lists[0]->X_GetInt(), 0);
    // "ready-made list" is 15 bytes long, and they follow the int 0 directly.
    EXPECT_EQ(Bytes(*lists[0], 15), "ready-made list");
    // Only one client waited: a second answer goes nowhere.
    gateway.Reply(2, answer);
    EXPECT_EQ(Received(CInternetAudioService::kBrowseReply).size(), 1u);
    // Neither account block may show up in the trace, although both were sent in the account
    // request.
    EXPECT_FALSE(Traced("secret-blob"));
    EXPECT_FALSE(Traced("user-blob"));
}

TEST_F(RhapsodyTest, ARenewedLoginResendsTheLastRequestWithTheNewId) {
    LogIn(42);
    // The login is in place, so this call returns without waiting and can run on the test thread.
    rhapsody->BrowseList(5, 6, &panel, 8, 0, CQMString("rock"), 0);
    ASSERT_EQ(gateway.Count(), 4) << "logged in: no second login";
    // The gateway may answer a catalogue request with a login reply in place of the list. The
    // service then repeats the account step with id 43 and, once accepted, sends its last request
    // again as number 5, with the same sender, list, item and text but the new id.
    CQMMSG renewal = LoginReply(43);
    gateway.Reply(3, renewal);
    CQMMSG account = Await(4);
    EXPECT_EQ(Head(account), std::make_pair(18103, 43));
    CQMMSG accepted = AccountReply(true, "welcome back");
    gateway.Reply(4, accepted);
    CQMMSG resent = Await(5);
    EXPECT_EQ(resent.SenderID(), 8);
    EXPECT_EQ(Head(resent), std::make_pair(18105, 43));
    EXPECT_EQ(resent.X_GetInt(), 5);
    EXPECT_EQ(resent.X_GetInt(), 6);
    EXPECT_EQ(NarrowText(resent.GetString()), "rock");
}

TEST_F(RhapsodyTest, ARefusedLoginAnswersTheWaitingPanelWithTheBytesOrTheText) {
    const std::string refusal = "sign-up list";
    for (const bool withBytes : {true, false}) {
        // A new service starts each pass logged out. The gateway and the panel carry over from the
        // pass before, so the request numbers and the reply count are taken relative to where they
        // stand now.
        rhapsody = std::make_unique<Service>(recorder);
        const int first = gateway.Count();
        const std::size_t before = Received(CInternetAudioService::kBrowseReply).size();
        {
            Caller browse([&] { rhapsody->BrowseList(3, 4, &panel, 7, 0, CQMString(""), 0); });
            Await(first);
            CQMMSG loginReply = LoginReply(42);
            gateway.Reply(first, loginReply);
            Await(first + 1);
            CQMMSG refused = AccountReply(false, "Account expired", withBytes ? &refusal : nullptr);
            gateway.Reply(first + 1, refused);
        }
        EXPECT_EQ(gateway.Count(), first + 2) << "a refused login sends no catalogue request";
        auto lists = Received(CInternetAudioService::kBrowseReply);
        ASSERT_EQ(lists.size(), before + 1) << withBytes;
        CQMMSG& list = *lists.back();
        EXPECT_EQ(list.X_GetInt(), 0);
        if (withBytes) {
            // The refusal's 12 bytes reach the panel as its list, in the same form as an accepted
            // answer.
            EXPECT_EQ(Bytes(list, 12), refusal);
        } else {
            // Four bytes are the int 0 alone, with no list behind it; the refusal's text goes to
            // the trace.
            EXPECT_EQ(list.DataSize(), 4) << "the empty list of an error";
            EXPECT_TRUE(Traced("ERROR: Account expired"));
        }
    }
}

TEST_F(RhapsodyTest, AGatewayThatCannotBeReachedDropsTheRequestAfterTheFailedLogin) {
    gateway.failure = "no content gateway";
    // The gateway refuses the login request at once, so there is nothing to wait for and the call
    // can run on the test thread. It must return, not hang on a login that cannot come, and the
    // browse itself is not sent.
    rhapsody->BrowseList(3, 4, &panel, 7, 0, CQMString(""), 0);
    EXPECT_TRUE(Traced("ERROR (Dwyrnel): Session request failed"));
    EXPECT_EQ(gateway.Count(), 0);
    EXPECT_EQ(rhapsody->LoginId(), -1);
}

TEST_F(RhapsodyTest, PlayStopsClearsAndPlaysTheGatewaysItemsFromTheFirst) {
    LogIn(42);
    rhapsody->AddPlaylistItem(CQMString("old"), CQMString("old"), CQMString("old"), 1000);
    {
        Caller play([&] { rhapsody->PlayListItem(3, 9, &panel, 7); });
        CQMMSG request = Await(3);
        // Item requests carry sender 0, not the panel's 7 passed to PlayListItem.
        EXPECT_EQ(request.SenderID(), 0);
        EXPECT_EQ(Head(request), std::make_pair(18107, 42));
        EXPECT_EQ(request.X_GetInt(), 3);
        EXPECT_EQ(request.X_GetInt(), 9);
        // Checked while the reply is still held back: the old playlist is stopped and emptied
        // before the request goes out, not when the new items arrive.
        EXPECT_EQ(rhapsody->Playlist().State(), CDBPlaylist::kStopRequested);
        EXPECT_TRUE(Titles().empty());
        CQMMSG items = ItemsReply({{"t1", "Artist", "Album", "One", 180}, {"t2", "Artist", "Album", "Two", 200}});
        gateway.Reply(3, items);
    }
    EXPECT_EQ(Titles(), (std::vector<std::string>{"One", "Two"}));
    // The gateway gives seconds and the playlist holds milliseconds, so 200 becomes 200000.
    EXPECT_EQ(rhapsody->Playlist().Item(1)->timeMs, 200000);
    const auto* record = dynamic_cast<const CRhapsodyItem*>(rhapsody->TrackRecord(1));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(NarrowText(record->text2), "t2");
    // Each record keeps the login id it was fetched under.
    EXPECT_EQ(record->login, 42);
    EXPECT_FALSE(record->IsFixed());
    EXPECT_EQ(rhapsody->Playlist().ActiveIndex(), 0);
    EXPECT_EQ(recorder->ActiveService(), rhapsody.get());
    EXPECT_EQ(rhapsody->PlayOrder(), (std::vector<int>{0, 1}));

    // Add appends without waiting, in a shuffled order when shuffle is on.
    rhapsody->Playlist().SetShuffle(1);
    rhapsody->HandleAction2(3, 10, &panel, 7);
    CQMMSG add = Await(4);
    // Adding uses the same 18107 request as playing; what differs is that the playlist is kept and
    // the caller does not wait.
    EXPECT_EQ(Head(add), std::make_pair(18107, 42));
    CQMMSG more = ItemsReply({{"t3", "A", "B", "Three", 1}, {"t4", "A", "B", "Four", 1}, {"t5", "A", "B", "Five", 1}});
    gateway.Reply(4, more);
    EXPECT_EQ(Titles().size(), 5u);
    std::vector<int> order = rhapsody->PlayOrder();
    // The shuffled order cannot be predicted, so it is sorted first. Getting 0 to 4 then proves
    // that each of the five items is in the order exactly once.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RhapsodyTest, NoItemsOrABrokenItemsRecordLeaveThePlaylistEmpty) {
    LogIn(42);
    struct Case {
        const char* what;
        CQMMSG reply;
        const char* notice;
    };
    // A count of 0 is a valid answer with nothing to play, while the other three counts do not fit
    // their record. In the second case one complete item is present, but it is not kept either: a
    // broken record adds nothing.
    Case cases[] = {
        {"none", ItemsReply({}), "Playlist is empty."},
        {"count past the record", ItemsReply({{"t1", "A", "B", "One", 1}}, 2), "Invalid server response received"},
        {"count past any record", ItemsReply({}, 0x7fffffff), "Invalid server response received"},
        {"negative count", ItemsReply({}, -2), "Invalid server response received"},
    };
    // The login took requests 0 to 2 and each case sends exactly one, so the cases use 3 to 6.
    int request = 3;
    for (Case& c : cases) {
        const std::size_t before = Notices().size();
        {
            Caller play([&] { rhapsody->PlayListItem(3, 9, &panel, 7); });
            Await(request);
            gateway.Reply(request, c.reply);
        }
        ++request;
        EXPECT_TRUE(Titles().empty()) << c.what;
        const std::vector<std::string> notices = Notices();
        ASSERT_EQ(notices.size(), before + 1) << c.what;
        EXPECT_EQ(notices.back(), c.notice) << c.what;
    }
}

TEST_F(RhapsodyTest, AStationsNextTrackReplacesThePlaylistWithItsItem) {
    LogIn(42);
    rhapsody->AddPlaylistItem(CQMString("old"), CQMString("old"), CQMString("old"), 1000);
    bool asked = false;
    {
        Caller station([&] { asked = rhapsody->RequestStationTrack(CQMString("station-9")); });
        CQMMSG request = Await(3);
        EXPECT_EQ(Head(request), std::make_pair(18253, 42));
        EXPECT_EQ(NarrowText(request.GetString()), "station-9");
        // The field order matters, as the record has no names: int 0, station, track id, artist,
        // album, title, seconds, media URL, report text, report number, image URL and a flag byte.
        CQMMSG reply(0, Service::kStationItemReply);
        reply.PutInt(0);
        for (const char* text : {"station-9", "t7", "Artist", "Album", "Seven"}) reply.PutString(CQMString(text));
        reply.PutInt(240);
        reply.PutString(CQMString("http://media/t7.mp3"));
        reply.PutString(CQMString("report"));
        reply.PutInt(77);
        reply.PutString(CQMString("http://img/t7.jpg"));
        reply.PutBYTE(1);
        gateway.Reply(3, reply);
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Seven"});
    const auto* record = dynamic_cast<const CRhapsodyItem*>(rhapsody->TrackRecord(0));
    ASSERT_NE(record, nullptr);
    // A station's item is fixed, unlike the catalogue items of a play request, and it brings its
    // media URL along.
    EXPECT_TRUE(record->IsFixed());
    EXPECT_EQ(NarrowText(record->mediaUrl), "http://media/t7.mp3");
    EXPECT_EQ(NarrowText(record->reportText), "report");
    EXPECT_EQ(record->reportNumber, 77);
    EXPECT_EQ(NarrowText(record->imageUrl), "http://img/t7.jpg");
    EXPECT_EQ(record->flag, 1);
    EXPECT_EQ(record->value1, 240);
}

TEST_F(RhapsodyTest, GatewayErrorsTimeOutsAndUnknownRepliesReachTheWaitingPanel) {
    LogIn(42);
    // Adding leaves the panel waiting without blocking the test, and the same request 3 can then
    // be answered several times in different ways.
    rhapsody->HandleAction2(3, 10, &panel, 7);
    CQMMSG error(0, Service::kErrorReply);
    error.PutString(CQMString("Catalogue unavailable"));
    gateway.Reply(3, error);
    gateway.TimeOut(3);
    CQMMSG unknown(0, 18999);
    gateway.Reply(3, unknown);
    // This login reply ends before its login id, so it is reported as invalid and the id 42 must
    // survive it.
    CQMMSG shortLogin(7, Service::kLoginReply);
    shortLogin.PutInt(0);
    gateway.Reply(3, shortLogin);
    // The notices come in the order of the answers. A time-out has one text for the panel and
    // another for the trace.
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Catalogue unavailable", "Server timeout", "Invalid server response received",
                                                   "Invalid server response received"}));
    EXPECT_TRUE(Traced("ERROR: Dwyrnel communication timeout"));
    EXPECT_EQ(rhapsody->LoginId(), 42) << "a broken login reply keeps the login";
}

// Starts its tests from a station's track that is playing, where next and previous are no longer
// local steps: the gateway is asked to allow the skip and then to give the next track.
class RhapsodyStationTest : public RhapsodyTest {
protected:
    // A station's item, as the gateway's 18109 to request i makes it.
    void ReplyStationItem(int i, const std::string& track) {
        CQMMSG reply(0, Service::kStationItemReply);
        reply.PutInt(0);
        // The track text serves as both id and title, so one word identifies the item in the
        // playlist and in the requests.
        for (const std::string& text : {std::string("station-9"), track, std::string("Artist"), std::string("Album"), track})
            reply.PutString(CQMString(text.c_str()));
        reply.PutInt(240);
        for (const char* text : {"http://media/t.mp3", "report"}) reply.PutString(CQMString(text));
        reply.PutInt(77);
        reply.PutString(CQMString(""));
        reply.PutBYTE(0);
        gateway.Reply(i, reply);
    }
    void ReplySkip(int i, bool allowed) {
        CQMMSG reply(0, Service::kSkipReply);
        reply.PutInt(0);
        reply.PutBYTE(allowed ? 1 : 0);
        gateway.Reply(i, reply);
    }
    // Logged in with a station's item playing; the next request is number 4.
    void PlayStation() {
        LogIn(42);
        {
            Caller station([&] { rhapsody->RequestStationTrack(CQMString("station-9")); });
            Await(3);
            ReplyStationItem(3, "first");
        }
        // RequestStationTrack fills the playlist but these tests run no stream threads, so the
        // playing state is set by hand.
        rhapsody->Playlist().SetActiveIndex(0);
        rhapsody->Playlist().SetState(CDBPlaylist::kPlaying);
    }
};

TEST_F(RhapsodyStationTest, ARefusedSkipKeepsTheTrackAndAnswersTheLimitText) {
    PlayStation();
    CQMMSG notice(0, 0);
    // HandleNext takes a pointer to a message pointer and fills the message behind it with the
    // answer for the caller.
    CQMMSG* out = &notice;
    {
        Caller next([&] { rhapsody->HandleNext(&out); });
        CQMMSG skip = Await(4);
        EXPECT_EQ(Head(skip), std::make_pair(18259, 42));
        // The skip request names the track being left, not the station.
        EXPECT_EQ(NarrowText(skip.GetString()), "first");
        ReplySkip(4, false);
    }
    EXPECT_EQ(notice.MessageID(), 5491);
    EXPECT_EQ(notice.SenderID(), 0x7fff);
    notice.ResetRead();
    EXPECT_EQ(NarrowText(notice.GetString()), "The skip limit has been reached.\nSkipping is temporary unavailable\nfor this channel.");
    EXPECT_EQ(Titles(), std::vector<std::string>{"first"});
    EXPECT_EQ(rhapsody->Playlist().State(), CDBPlaylist::kPlaying);
    // Requests 0 to 2 belong to the login and its browse, 3 to the station's first track and 4 to
    // the skip, which makes five. A sixth would be a request for the next track.
    EXPECT_EQ(gateway.Count(), 5) << "no next track asked";
}

TEST_F(RhapsodyStationTest, AnAllowedSkipStartsTheStationsNextTrack) {
    PlayStation();
    {
        // On a station, going back uses the same skip request as going forward. The call waits
        // twice, for the permission and for the new track, so both replies have to be sent before
        // this block ends.
        Caller prev([&] { rhapsody->HandlePrev(); });
        Await(4);
        ReplySkip(4, true);
        CQMMSG ask = Await(5);
        EXPECT_EQ(Head(ask), std::make_pair(18253, 42));
        EXPECT_EQ(NarrowText(ask.GetString()), "station-9");
        ReplyStationItem(5, "second");
    }
    EXPECT_EQ(Titles(), std::vector<std::string>{"second"});
    EXPECT_EQ(rhapsody->Playlist().ActiveIndex(), 0);
    // The new track is set to start; it is not yet playing, as no stream has opened it.
    EXPECT_EQ(rhapsody->Playlist().State(), CDBPlaylist::kStarting);
}

TEST_F(RhapsodyStationTest, ASkipWithoutAnAnswerOrALoginAnswersItsFailure) {
    PlayStation();
    CQMMSG notice(0, 0);
    CQMMSG* out = &notice;
    gateway.failure = "no content gateway";
    // With the gateway failing, the request is refused at once and the call returns by itself. The
    // caller gets the same "Server timeout" text as for a missing answer, and the current track
    // stays.
    rhapsody->HandleNext(&out);
    EXPECT_TRUE(Traced("ERROR: Skip Channel Track request failed."));
    notice.ResetRead();
    EXPECT_EQ(NarrowText(notice.GetString()), "Server timeout");
    EXPECT_EQ(Titles(), std::vector<std::string>{"first"});
}

TEST_F(RhapsodyStationTest, AFinishedTrackIsReportedOnAnIdlePassWhenItPlayed) {
    PlayStation();
    // A copy of the record, so its played time can be changed without touching the playlist.
    CRhapsodyItem played = *dynamic_cast<const CRhapsodyItem*>(rhapsody->TrackRecord(0));
    played.real = 30.7;
    rhapsody->MarkPlaylistTrack(played);
    played.real = 0;
    rhapsody->MarkPlaylistTrack(played);
    // Both finished tracks are queued, also the one with no playing time; the decision not to
    // report it falls on the idle pass.
    EXPECT_EQ(rhapsody->NQueuedPlayReports(), 2);
    rhapsody->OnIdle();
    CQMMSG report = Await(4);
    EXPECT_EQ(Head(report), std::make_pair(18257, 42));
    EXPECT_EQ(NarrowText(report.GetString()), "first");
    // The played time of 30.7 seconds is sent as the whole number 30.
    EXPECT_EQ(report.X_GetInt(), 30);
    EXPECT_EQ(NarrowText(report.GetString()), "report");
    EXPECT_EQ(report.X_GetInt(), 77);
    EXPECT_EQ(report.X_GetInt(), 2) << "a station's item";
    rhapsody->OnIdle();
    // The second entry leaves the queue without a request: the count stays at 5, with the report
    // as number 4.
    EXPECT_EQ(rhapsody->NQueuedPlayReports(), 0);
    EXPECT_EQ(gateway.Count(), 5) << "nothing played, nothing reported";
}

TEST_F(RhapsodyStationTest, TrackDetailsFillEveryRecordOfTheTrackAndTheShareIsShown) {
    PlayStation();
    // Copying the first record gives a second playlist entry with the same track id under another
    // title, so the details must be matched by id and reach both.
    rhapsody->AddPlaylistItem(CQMString("A"), CQMString("B"), CQMString("again"), 240000, std::make_unique<CRhapsodyItem>(
                                  *dynamic_cast<const CRhapsodyItem*>(rhapsody->TrackRecord(0))));
    // Builds the details in their order: int 0, track id, media URL, an int, report text, report
    // number and image URL. The 6 after the text is the number that ends up in the record.
    const auto details = [&](const std::string& url) {
        CQMMSG reply(Service::kDetailsSender, Service::kDetailsReply);
        reply.PutInt(0);
        reply.PutString(CQMString("first"));
        reply.PutString(CQMString(url.c_str()));
        reply.PutInt(5);
        reply.PutString(CQMString("new report"));
        reply.PutInt(6);
        reply.PutString(CQMString("http://img/first.jpg"));
        return reply;
    };
    int asked = 4;
    // The second URL holds a line break and a header line, which would end up inside an HTTP
    // request. It must be refused, and the records keep what the first reply gave them.
    for (const std::string url : {"http://media/first.mp3", "http://media/first.mp3\r\nHost: x"}) {
        bool filled = false;
        {
            Caller ask([&] { filled = rhapsody->RequestTrackDetails(CQMString("first")); });
            CQMMSG request = Await(asked);
            EXPECT_EQ(request.SenderID(), 7778);
            EXPECT_EQ(Head(request), std::make_pair(18251, 42));
            EXPECT_EQ(NarrowText(request.GetString()), "first");
            CQMMSG reply = details(url);
            gateway.Reply(asked++, reply);
        }
        EXPECT_EQ(filled, url.find('\r') == std::string::npos) << url;
    }
    for (int i : {0, 1}) {
        const auto* record = dynamic_cast<const CRhapsodyItem*>(rhapsody->TrackRecord(i));
        EXPECT_EQ(NarrowText(record->mediaUrl), "http://media/first.mp3") << "a refused URL changes nothing";
        EXPECT_EQ(record->reportNumber, 6);
        EXPECT_EQ(NarrowText(record->imageUrl), "http://img/first.jpg");
    }
    bool filled = true;
    {
        Caller ask([&] { filled = rhapsody->RequestTrackDetails(CQMString("first")); });
        Await(asked);
        // An error sent to the details sender must end the waiting call with false, not leave it
        // waiting for its time-out.
        CQMMSG error(Service::kDetailsSender, Service::kErrorReply);
        error.PutString(CQMString("Track unavailable"));
        gateway.Reply(asked, error);
    }
    EXPECT_FALSE(filled);
    EXPECT_TRUE(Traced("ERROR: Track unavailable"));
    EXPECT_TRUE(Traced("ERROR (Dwyrnel): Track Metadata request failed."));

    // 120.9 of 240 seconds is about 50.4 percent and is shown as 50. The 500 seconds further down
    // would be 208 percent and are held at 100.
    rhapsody->UpdateRecords([](CTrackRecord& record) { record.real = 120.9; });
    rhapsody->OnIdle();
    EXPECT_EQ(rhapsody->Playlist().PlayPCT(), 50);
    rhapsody->UpdateRecords([](CTrackRecord& record) { record.real = 500; });
    rhapsody->OnIdle();
    EXPECT_EQ(rhapsody->Playlist().PlayPCT(), 100);
}

TEST_F(RhapsodyStationTest, AlbumArtIsDownloadedToTheCoresFileForAnImageUrlOfMoreThanSevenCharacters) {
    qmtest::FakeHttpServer media;
    qmtest::FakeHttpServer::Reply answer;
    answer.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\ncover";
    media.On("GET /art.jpg", answer, true);
    PlayStation();
    const std::filesystem::path file = root.Path() / "art.jpg";
    for (const std::string& url : {std::string("http://"), "http://" + media.Address() + "/art.jpg"}) {
        rhapsody->UpdateRecords([&](CTrackRecord& record) { static_cast<CRhapsodyItem&>(record).imageUrl = CQMString(url.c_str()); });
        EXPECT_EQ(rhapsody->HandleGetAlbumArt(CQMString(file.string().c_str()), CQMString("Artist"), CQMString("Album"), 0, 3), 0);
    }
    // The download goes on after HandleGetAlbumArt has returned, so the test has to wait for the
    // file.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return std::filesystem::exists(file); }));
    // One connection for two calls shows that the short URL led to none.
    EXPECT_EQ(media.RequestLinks().size(), 1u);
}

// Covers the picture queue: HandleAction3 only queues a request, an idle pass sends the next one
// if none is being served, and the gateway's answer or the time limit frees the place for the one
// after it.
class RhapsodyPictureTest : public RhapsodyTest {
protected:
    static CQMMSG ImageReply(std::int16_t sinkId, const std::string& url) {
        CQMMSG reply(Service::kImageSender, Service::kImageReply);
        reply.PutInt(0);
        // Picture messages share one sender id, so the sink id inside the record is what ties an
        // answer to the panel that asked.
        reply.PutShort(sinkId);
        reply.PutString(CQMString(url.c_str()));
        reply.PutString(CQMString("album"));
        reply.PutString(CQMString("cover"));
        return reply;
    }
    // The picture request sent last, with its sink id, list id and item id.
    std::tuple<int, int, int> Asked(int i) {
        CQMMSG request = Await(i);
        EXPECT_EQ(request.SenderID(), Service::kImageSender);
        EXPECT_EQ(Head(request), std::make_pair(18110, 42));
        // The sink id is a 16-bit field between the login id and the two ints. It needs GetShort,
        // as reading an int here would shift the fields behind it.
        std::int16_t sink = 0;
        request.GetShort(&sink);
        const int list = request.X_GetInt();
        return {sink, list, request.X_GetInt()};
    }
};

TEST_F(RhapsodyPictureTest, RequestsAreAskedOneAtATimeAndDroppedAfterFiveSeconds) {
    LogIn(42);
    rhapsody->SetTraceOn(1);
    rhapsody->HandleAction3(3, 11, &panel, 7);
    rhapsody->HandleAction3(3, 12, &panel, 8);
    // Two requests are queued by now, but one idle pass sends only the first; the second waits
    // until that one is done.
    rhapsody->OnIdle();
    EXPECT_EQ(Asked(3), std::make_tuple(7, 3, 11));
    EXPECT_TRUE(rhapsody->ServingImageRequest());
    clock.Advance(5000);
    rhapsody->OnIdle();
    EXPECT_EQ(gateway.Count(), 4) << "5000 ms is not over yet";
    // The limit is passed only when more than 5000 ms have gone by, so 5000 keeps the request and
    // 5001 drops it. The same idle pass then asks for sink 8.
    clock.Advance(1);
    rhapsody->OnIdle();
    EXPECT_TRUE(Traced("WAITING_ITEMIMAGE_TIMEOUT (5 sec) expired for SenderID: 7"));
    EXPECT_EQ(Asked(4), std::make_tuple(8, 3, 12));

    // The gateway's error and time-out of a picture reach no panel.
    CQMMSG error(Service::kImageSender, Service::kErrorReply);
    error.PutString(CQMString("No picture"));
    gateway.Reply(4, error);
    gateway.TimeOut(4);
    EXPECT_FALSE(rhapsody->ServingImageRequest());
    EXPECT_TRUE(Notices().empty());
}

TEST_F(RhapsodyPictureTest, AnEmptyUrlRemovesTheQueuedRequestOfItsSinkAndAnUnaskedOneIsReported) {
    LogIn(42);
    for (std::int16_t sink : {7, 8, 9}) rhapsody->HandleAction3(3, sink, &panel, sink);
    rhapsody->OnIdle();
    Asked(3);
    // The answer names sink 9 while sink 7 is being served. It takes 9 out of the queue and also
    // ends the wait for 7, so only 8 is left.
    CQMMSG none = ImageReply(9, "");
    gateway.Reply(3, none);
    EXPECT_EQ(rhapsody->NQueuedImageRequests(), 1);
    EXPECT_FALSE(rhapsody->ServingImageRequest());
    rhapsody->OnIdle();
    EXPECT_EQ(Asked(4), std::make_tuple(8, 3, 8));

    CQMMSG cut = ImageReply(8, "");
    // Six bytes are the int 0 and the 16-bit sink id, so the record ends right before its URL and
    // is reported as invalid.
    cut.SetDataSize(6);
    gateway.Reply(4, cut);
    // Sink 9 is no longer queued, so a second empty answer for it changes nothing and gives no
    // notice.
    gateway.Reply(4, none);
    // No request for sink 8 is open at this point. The URL is not fetched, and the notice is put
    // together from the album and name in the reply.
    CQMMSG unasked = ImageReply(8, "http://img/cover.jpg");
    gateway.Reply(4, unasked);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Invalid server response received",
                                                   "Unexpected image album\\cover received for SenderID: 8"}));
}

TEST_F(RhapsodyPictureTest, AnAnsweredUrlIsDownloadedAndItsJpegSentWithItsSize) {
    qmtest::FakeHttpServer media;
    const std::vector<std::uint8_t> jpeg = MakeJpeg(24, 16, [](int, int) { return Rgb8{200, 40, 40}; });
    const std::string body(jpeg.begin(), jpeg.end());
    qmtest::FakeHttpServer::Reply answer;
    answer.bytes = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    media.On("GET /cover.jpg", answer, true);
    LogIn(42);
    for (std::int16_t sink : {7, 8}) rhapsody->HandleAction3(3, 20 + sink, &panel, sink);

    // A URL that would break the request line never reaches the media host.
    rhapsody->OnIdle();
    Asked(3);
    // The space and the line break would end the request line early and add a header of the URL's
    // choosing. The URL is refused, and the request is finished so that the queue can move on to
    // sink 8.
    CQMMSG split = ImageReply(7, "http://" + media.Address() + "/cover.jpg HTTP/1.1\r\nHost: elsewhere");
    gateway.Reply(3, split);
    EXPECT_FALSE(rhapsody->ServingImageRequest());

    rhapsody->OnIdle();
    Asked(4);
    CQMMSG found = ImageReply(8, "http://" + media.Address() + "/cover.jpg");
    gateway.Reply(4, found);
    // The picture goes out under the same message id as a browse list. The list from LogIn is the
    // first such message, so the picture is the second, and it arrives only after the download.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Received(CInternetAudioService::kBrowseReply).size() == 2; }));
    auto picture = std::move(Received(CInternetAudioService::kBrowseReply).back());
    EXPECT_EQ(picture->SenderID(), 8);
    // The message holds the byte size, the width 24, the height 16 and an int 2, followed by the
    // JPEG unchanged.
    for (int value : {static_cast<int>(jpeg.size()), 24, 16, 2}) EXPECT_EQ(picture->X_GetInt(), value);
    EXPECT_EQ(Bytes(*picture, static_cast<int>(jpeg.size())), body);
    // Only the well-formed URL connected to the media host.
    EXPECT_EQ(media.RequestLinks().size(), 1u);
}

}  // namespace
}  // namespace netaudiotest
