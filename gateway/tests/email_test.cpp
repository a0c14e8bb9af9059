// E-mail through real processes: our gateway on a Maildir the test makes, a panel listing it,
// reading a message with a picture and an attachment, marking and deleting, and hearing of a
// message another mail tool delivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "brevant/graphics/tests/jpegmaker.h"
#include "common/qmmsg.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/maildirmaker.h"
#include "tests/support/rawclient.h"
#include "tests/support/temproot.h"

namespace {

namespace fs = std::filesystem;
constexpr std::int32_t kAccount = 200;  // the first account's item on the messaging tab

// Two unread messages are in the Maildir before the gateway starts, so a test begins with a known
// list and a panel that is already logged in.
class EmailRoad : public ::testing::Test {
protected:
    void SetUp() override {
        root.WriteFile("house.json", R"({ "messaging": { "email": [ { "name": "Home mail", "maildir": "Maildir" } ] } })");
        qmtest::MailText older;
        older.subject = "Older plain";
        older.date = "Mon, 14 Dec 2026 09:00:00 +0000";
        older.plain = "First line\nSecond line";
        qmtest::Deliver(maildir, "1000.a.host", older);
        qmtest::MailText picture;
        picture.from = "Bob <bob@example.org>";
        picture.subject = "With a picture";
        picture.plain = "See the picture.";
        // Twice the 640 by 100 that the test measures later, so the expected size proves that the
        // picture was scaled down and not just passed on.
        picture.inlineJpeg = MakeJpeg(1280, 200, [](int, int) { return Rgb8{0, 200, 0}; });
        // The first bytes serve as a marker: the test searches the raw answer for them to show
        // that the attachment's content is not sent along.
        picture.pdf = {'%', 'P', 'D', 'F', '-', '1', '.', '4', ' ', 's', 'e', 'c', 'r', 'e', 't'};
        qmtest::Deliver(maildir, "2000.b.host", picture);
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        panel = std::make_unique<qmtest::RawClient>(gateway.Port());
        ASSERT_TRUE(panel->LogIn("", "Local Config", 0, "Hall"));
    }
    void Send(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values) { panel->Send(sender, id, values); }
    static CQMMSG Read(const qmtest::WireRecord& record) { return qmtest::RawClient::Items(record); }
    // Takes the string by value because ConvertTochar works on the object itself; the caller's
    // string stays as it was.
    static std::string Narrow(CQMString text) {
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }
    // The list: (read flag, subject) of each record, in record order.
    std::vector<std::pair<int, std::string>> List() {
        Send(80, 9962, {kAccount});
        auto answer = panel->Next({9963});
        std::vector<std::pair<int, std::string>> list;
        if (!answer) return list;
        CQMMSG record = Read(*answer);
        std::int32_t count = 0, read = 0;
        record.GetInt(&count);
        for (int i = 0; i < count; ++i) {
            CQMTime date;
            CQMString sender, subject;
            // All four fields are read in this order, even the unused date and sender, because the
            // next record starts right after them. A failed read ends the loop and keeps the
            // entries gathered so far.
            if (!record.GetInt(&read) || !record.GetTime(date) || !record.GetString(sender) || !record.GetString(subject)) break;
            list.emplace_back(read, Narrow(subject));
        }
        return list;
    }
    // A directory iterator gives no fixed order, so the names are sorted to let tests compare
    // whole lists or use an index.
    std::vector<std::string> Files(const char* sub) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(maildir / sub)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are built in the order of declaration, so root has to stay ahead of maildir and
    // gateway, which both use it. Destruction runs the other way: the panel goes first and the
    // root folder last.
    qmtest::TempRoot root;
    fs::path maildir = root.Path() / "Maildir";
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {}};
    std::unique_ptr<qmtest::RawClient> panel;
};

TEST_F(EmailRoad, AMailboxIsListedReadMarkedAndKeptInStepWithTheMaildir) {
    // Records run from oldest to newest while places count from the newest, so "With a picture" is
    // place 0 and "Older plain" is place 1.
    EXPECT_EQ(List(), (std::vector<std::pair<int, std::string>>{{0, "Older plain"}, {0, "With a picture"}}));

    // The newest (the last record, place 0): its text, one picture of pixels and the attachment's line.
    Send(81, 9964, {kAccount, 0});
    auto body = panel->Next({9965});
    ASSERT_TRUE(body);
    const std::string raw(body->data.begin(), body->data.end());
    EXPECT_EQ(raw.find("%PDF"), std::string::npos);
    CQMMSG record = Read(*body);
    std::int32_t parts = 0, type = 0, count = 0;
    ASSERT_TRUE(record.GetInt(&parts));
    std::vector<int> types;
    std::vector<std::string> lines;
    int jpegWidth = 0, jpegHeight = 0;
    // A part is a type, a count and its content. For type 3 the count is in bytes, otherwise it is
    // a number of strings. The content has to be consumed whole, or the next type would be read
    // from the middle of it.
    for (int i = 0; i < parts && record.GetInt(&type) && record.GetInt(&count); ++i) {
        types.push_back(type);
        if (type == 3) {
            std::vector<std::uint8_t> jpeg(static_cast<std::size_t>(count));
            ASSERT_TRUE(record.GetData(jpeg.data(), count));
            ASSERT_FALSE(ReferenceDecode(jpeg, 1, jpegWidth, jpegHeight).empty());
        } else {
            for (int l = 0; l < count; ++l) lines.push_back(Narrow(record.GetString()));
        }
    }
    // The body text, the picture, and then a text part with the line that names the attachment.
    EXPECT_EQ(types, (std::vector<int>{1, 3, 1}));
    EXPECT_EQ(jpegWidth, 640);
    EXPECT_EQ(jpegHeight, 100);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "See the picture.");
    EXPECT_NE(lines.back().find("report.pdf"), std::string::npos) << lines.back();

    // Read: out of new/ into cur/ with S; the tab's subscription follows.
    Send(82, 5050, {kAccount, 1});
    auto status = panel->Next({5051});
    ASSERT_TRUE(status);
    EXPECT_EQ(qmtest::Int32s(*status).at(1), 2);
    // The values are the account, the place and the action: 1 marks the message as read, and 2,
    // used further down, deletes it.
    Send(83, 9966, {kAccount, 0, 1});
    auto changed = panel->Next({128});
    ASSERT_TRUE(changed);
    EXPECT_EQ(qmtest::Int32s(*changed), std::vector<std::int32_t>{kAccount});
    EXPECT_EQ(Files("cur"), std::vector<std::string>{"2000.b.host:2,S"});
    EXPECT_EQ(List(), (std::vector<std::pair<int, std::string>>{{0, "Older plain"}, {1, "With a picture"}}));

    // A message another tool delivers: news within the folder check.
    qmtest::MailText later;
    later.subject = "Arrived later";
    later.date = "Wed, 16 Dec 2026 09:00:00 +0000";
    later.html = "<html><head><style>p{}</style><script>alert(1)</script></head><body><p>Hello <b>there</b></p></body></html>";
    qmtest::Deliver(maildir, "3000.c.host", later);
    auto news = panel->Next({128}, 15000);
    ASSERT_TRUE(news);
    auto pushed = panel->Next({5051});
    ASSERT_TRUE(pushed);
    // Three messages exist by now and one of them is read, so the 2 agrees with the unread ones
    // and not with the total.
    EXPECT_EQ(qmtest::Int32s(*pushed).at(1), 2);

    // The panel's places are those of the list it saw: place 1 is still "Older plain".
    Send(83, 9966, {kAccount, 1, 2});
    ASSERT_TRUE(panel->Next({128}));
    EXPECT_EQ(List(), (std::vector<std::pair<int, std::string>>{{1, "With a picture"}, {0, "Arrived later"}}));
    // The deleted message remains a file in cur/ with the T flag, though the list leaves it out.
    // Sorting puts it at index 0, ahead of 2000.b.host.
    EXPECT_NE(Files("cur")[0].find("1000.a.host:2,T"), std::string::npos);

    // The HTML-only message's text, without its script or style.
    Send(81, 9964, {kAccount, 0});
    auto html = panel->Next({9965});
    ASSERT_TRUE(html);
    const std::string htmlRaw(html->data.begin(), html->data.end());
    EXPECT_EQ(htmlRaw.find("alert"), std::string::npos);
    CQMMSG htmlBody = Read(*html);
    ASSERT_TRUE(htmlBody.GetInt(&parts) && htmlBody.GetInt(&type) && htmlBody.GetInt(&count));
    EXPECT_EQ(type, 1);
    ASSERT_GE(count, 1);
    EXPECT_EQ(Narrow(htmlBody.GetString()), "Hello there");
    panel.reset();
    EXPECT_EQ(gateway.Stop(), 0) << gateway.Trace();
}

}  // namespace
