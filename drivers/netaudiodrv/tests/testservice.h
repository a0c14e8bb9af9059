#pragma once
// A service of the Direct base with pages of its own, for the base's operations: its home page
// lists three genres, each genre page opens deeper; it notes the items it frees and the browse
// actions it is handed, and its stream processor notes starts and stops. Two choices of the home
// page fail as a provider's request would: the panel waits for the list (998) or for the item's
// play (999).
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/internetaudioservicedirect.h"
#include "varkel/runtime/serverhost.h"

namespace netaudiotest {

constexpr int kTestService = 1010;
// The type the test plug-in serves it as.
constexpr int kRoadService = 91010;
constexpr int kRootId = 0;

class TestStream : public IStreamProcessor {
public:
    void Start(int mode) override {
        modes.push_back(mode);
        running = true;
    }
    void Stop() override {
        ++stops;
        running = false;
    }
    bool IsRunning() const override { return running; }

    std::vector<int> modes;
    int stops = 0;
    bool running = false;
};

// The home page lists three genres; any page opens the page of the item chosen (ids 1 to 999,
// page 40 with a title of 40 characters); other choices reach the base.
class TestPage : public CPageInternetAudio {
public:
    static constexpr int kLongTitled = 40;
    static constexpr int kLastPage = 997;

    TestPage(CInternetAudioServiceDirect* service, int id, const CQMString& title)
        : CPageInternetAudio(service, id, title, kRootId, CQMString("Test Radio")) {
        if (id == kHomePage)
            for (int genre = 1; genre <= 3; ++genre) AddListEntry(genre, 1, CQMString(("Genre " + std::to_string(genre)).c_str()));
    }
    CPageInternetAudio* Open(int listId, int itemId, const CQMString& text) override {
        if (itemId == kLongTitled) return new TestPage(Service(), itemId, CQMString(std::string(40, 'T').c_str()));
        if (itemId > 0 && itemId < kLastPage) return new TestPage(Service(), itemId, CQMString(("Genre " + std::to_string(itemId)).c_str()));
        return CPageInternetAudio::Open(listId, itemId, text);
    }
};

class TestService : public CInternetAudioServiceDirect {
public:
    static constexpr int kListFails = 998;
    static constexpr int kPlayFails = 999;

    explicit TestService(CAudioSystem* system, int typeId = kTestService)
        : CInternetAudioServiceDirect(CQMString("TestService"), typeId, system) {
        auto owned = std::make_unique<TestStream>();
        stream = owned.get();
        SetStreamProcessor(std::move(owned));
        SetTraceOn(1);
    }

    void ReleaseItem(int index) override { released.push_back(index); }
    // A list: the page the choice leads to, answered at once.
    int BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int, const CQMString& text,
                   int) override {
        actions.push_back("browse " + std::to_string(listId) + " " + std::to_string(itemId));
        if (itemId == kListFails || itemId == kPlayFails) {
            SetPendingReply(client, itemId == kListFails);
            ReportError(sinkId, CQMString("Station unreachable"));
            return 1;
        }
        NavigatePage(listId, itemId, text);
        CQMMSG reply(sinkId, kBrowseReply);
        reply.PutInt(0);
        CurrentPage()->WriteToReply(&reply);
        CServerHost::SendToClient(client, sinkId, reply);
        return 1;
    }
    int PlayListItem(int listId, int itemId, CServerClient*, std::int16_t) override { return Note("play", listId, itemId); }
    int HandleAction2(int listId, int itemId, CServerClient*, std::int16_t) override { return Note("action2", listId, itemId); }
    int HandleAction3(int listId, int itemId, CServerClient*, std::int16_t) override { return Note("action3", listId, itemId); }
    CPageInternetAudio* CreateHomePage(int) override {
        if (refuseHome) return nullptr;
        return new TestPage(this, CPageInternetAudio::kHomePage, CQMString("Test Home"));
    }
    CPageInternetAudio* CreateErrorPage(const CQMString& text) override {
        return new TestPage(this, CPageInternetAudio::kErrorPage, text);
    }

    int Note(const char* what, int listId, int itemId) {
        actions.push_back(std::string(what) + " " + std::to_string(listId) + " " + std::to_string(itemId));
        return 1;
    }
    // An item with a record whose identifier and fixed text are given.
    int Add(const char* title, const char* identifier = "", const char* fixed = "") {
        auto record = std::make_unique<CTrackRecord>();
        record->text1 = fixed;
        record->text2 = identifier;
        return AddPlaylistItem(CQMString("Artist"), CQMString("Album"), CQMString(title), 1000, std::move(record));
    }

    TestStream* stream = nullptr;
    std::vector<int> released;
    std::vector<std::string> actions;
    bool refuseHome = false;
};

}  // namespace netaudiotest
