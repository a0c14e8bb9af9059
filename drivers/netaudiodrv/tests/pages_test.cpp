// The browse pages and the page navigation of the Direct base: parents by where the panel goes,
// the path with its "Back to" entry, the reply, and the error page.
#include <gtest/gtest.h>

#include "drivers/netaudiodrv/tests/servicefixture.h"
#include "varkel/runtime/narrowtext.h"

namespace netaudiotest {
namespace {

// Drives a test service through NavigatePage and reads back the page it shows, with its parent,
// path and reply. NavigatePage takes the id of the page left and the item chosen there; item 0
// instead goes to the page named by the first argument. A new page takes its parent from the page
// current at that moment, so the order of the calls decides every expected parent and path. Pages
// are compared by pointer as well as by id, because going back must give the existing object.
class PagesTest : public ServiceTest {
protected:
    CPageInternetAudio* Current() { return service->CurrentPage(); }
    std::vector<std::pair<int, std::string>> Path() {
        std::vector<std::pair<int, std::string>> path;
        for (const CPageInternetAudio::CPathEntry& entry : Current()->PathEntries()) path.emplace_back(entry.id, NarrowText(entry.title));
        return path;
    }
};

using PathList = std::vector<std::pair<int, std::string>>;

TEST_F(PagesTest, NavigationGoesHomeDeeperBackAndToTheSamePage) {
    service->NavigatePage(0, 0, CQMString(""));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->ID(), 0);
    EXPECT_EQ(Current()->Parent(), nullptr);
    EXPECT_EQ(Path(), (PathList{{0, "Test Radio"}})) << "the home page is the root";

    CPageInternetAudio* home = Current();
    service->NavigatePage(0, 2, CQMString(""));
    EXPECT_EQ(Current()->ID(), 2);
    EXPECT_EQ(Current()->Parent(), home);
    EXPECT_EQ(Path(), (PathList{{0, "Test Radio"}, {2, "Genre 2"}})) << "the parent is the root already";

    CPageInternetAudio* genre = Current();
    // Page 5's parent is page 2, which is not the root, so the path gains a middle entry for it.
    // Page 2 itself had only two entries, because its parent was already there as the root.
    service->NavigatePage(2, 5, CQMString(""));
    EXPECT_EQ(Current()->Parent(), genre);
    EXPECT_EQ(Path(), (PathList{{0, "Test Radio"}, {2, "Back to: Genre 2"}, {5, "Genre 5"}}));

    // Choosing the page shown changes nothing.
    CPageInternetAudio* deeper = Current();
    service->NavigatePage(5, 5, CQMString(""));
    EXPECT_EQ(Current(), deeper);
    service->NavigatePage(5, 7, CQMString(""));
    CPageInternetAudio* seven = Current();
    EXPECT_EQ(seven->Parent(), deeper);

    // The "Back to" entry (the parent's id, item 0) returns the parent through the base.
    service->NavigatePage(deeper->ID(), 0, CQMString(""));
    // The same object comes back with its link to the genre page intact, not a new page with id 5.
    EXPECT_EQ(Current(), deeper);
    EXPECT_EQ(Current()->Parent(), genre);
}

TEST_F(PagesTest, ThePageConstructorTakesItsParentFromTheCurrentPage) {
    service->NavigatePage(0, 0, CQMString(""));
    CPageInternetAudio* home = Current();
    service->NavigatePage(0, 3, CQMString(""));
    CPageInternetAudio* three = Current();
    // Going back to the parent's id: the parent's parent.
    const TestPage back(service.get(), 0, CQMString("Test Home"));
    EXPECT_EQ(back.Parent(), nullptr);
    const TestPage same(service.get(), 3, CQMString("Genre 3"));
    EXPECT_EQ(same.Parent(), home);
    const TestPage deeper(service.get(), 9, CQMString("Genre 9"));
    EXPECT_EQ(deeper.Parent(), three);
    // Back through the path's parent entry.
    service->NavigatePage(0, 0, CQMString(""));
    EXPECT_EQ(Current(), home);
    // Home is current now, so id 0 matches the current page itself and the result is home's null
    // parent.
    const TestPage homeAgain(service.get(), 0, CQMString("Test Home"));
    EXPECT_EQ(homeAgain.Parent(), nullptr);
}

TEST_F(PagesTest, AnUnknownChoiceShowsTheErrorPageAndAPageAfterItTakesItsParent) {
    service->refuseHome = true;
    service->NavigatePage(0, 0, CQMString(""));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->ID(), -1);
    EXPECT_EQ(Current()->Title(), CQMString("Server error"));
    service->refuseHome = false;

    // A page made while the error page shows takes the error page's parent.
    TestService other(recorder);
    other.NavigatePage(0, 0, CQMString(""));
    // Item 1000 is a choice the test service has no page for, so the error page with id -1 takes
    // its place.
    other.NavigatePage(0, 1000, CQMString(""));
    CPageInternetAudio* error = other.CurrentPage();
    ASSERT_EQ(error->ID(), -1);
    EXPECT_EQ(error->Parent(), nullptr) << "the page left was gone when the error page was made";
    // Page 4 does not get the error page as its parent; it takes over the parent the error page
    // had, here null.
    const TestPage after(&other, 4, CQMString("Genre 4"));
    EXPECT_EQ(after.Parent(), error->Parent());
}

TEST_F(PagesTest, TheBackEntryCutsALongParentTitleTo30Characters) {
    service->NavigatePage(0, 0, CQMString(""));
    service->NavigatePage(0, TestPage::kLongTitled, CQMString(""));
    // The cut shows only in the parent's "Back to" entry, so one more page has to be opened below
    // the long-titled one.
    service->NavigatePage(TestPage::kLongTitled, 41, CQMString(""));
    const PathList path = Path();
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1].first, TestPage::kLongTitled);
    EXPECT_EQ(path[1].second, "Back to: " + std::string(30, 'T'));
    // The prefix "Back to: " is 9 characters and is not part of the limit: 9 + 30 = 39.
    EXPECT_EQ(path[1].second.size(), 39u);
}

TEST_F(PagesTest, TheReplyHoldsThePathAndTheEntriesAndInsertingPlacesAPathEntry) {
    service->NavigatePage(0, 0, CQMString(""));
    CPageInternetAudio* home = Current();
    home->InsertPathEntry(0, {77, CQMString("First")});
    // Position 9 is past the end of a path that holds two entries by now, so the entry is
    // appended. The ids end up as 77, 0, 78.
    home->InsertPathEntry(9, {78, CQMString("Last")});
    ASSERT_EQ(home->PathEntries().size(), 3u);
    EXPECT_EQ(home->PathEntries()[0].id, 77);
    EXPECT_EQ(home->PathEntries()[2].id, 78);

    // Page 0 is already current, so this browse answers from the same page object and the two
    // inserted entries are still in the reply. The 21 comes back as the reply's sender id.
    EXPECT_EQ(service->HandleBrowse(0, 0, &panel, 21, 0, CQMString(""), 0), 1);
    std::vector<std::unique_ptr<CQMMSG>> replies = Received(4053);
    ASSERT_EQ(replies.size(), 1u);
    CQMMSG& reply = *replies[0];
    EXPECT_EQ(reply.SenderID(), 21);
    // The fields must be read in the order written: an int 0, the number of path entries with an
    // id and a title for each, then the number of list entries with an id, an int 1 and a title
    // for each.
    EXPECT_EQ(reply.X_GetInt(), 0);
    ASSERT_EQ(reply.X_GetInt(), 3);
    const int ids[] = {77, 0, 78};
    const char* titles[] = {"First", "Test Radio", "Last"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reply.X_GetInt(), ids[i]);
        EXPECT_EQ(NarrowText(reply.GetString()), titles[i]);
    }
    ASSERT_EQ(reply.X_GetInt(), 3);
    for (int genre = 1; genre <= 3; ++genre) {
        EXPECT_EQ(reply.X_GetInt(), genre);
        EXPECT_EQ(reply.X_GetInt(), 1);
        EXPECT_EQ(NarrowText(reply.GetString()), "Genre " + std::to_string(genre));
    }
    EXPECT_FALSE(reply.Error());

    // Both strings start out non-empty, so finding them empty shows that ItemInfo cleared them.
    CQMString first("x"), second("y");
    EXPECT_TRUE(home->ItemInfo(1, 2, &first, &second).IsEmpty());
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_TRUE(second.IsEmpty());
}

}  // namespace
}  // namespace netaudiotest
