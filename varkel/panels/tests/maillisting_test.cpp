// A large e-mail account's first listing through the client server: its mail is parsed on the
// worker pool, so the server answers other records, the lister's own and another panel's, while
// the listing waits for its parse.
#include <future>

#include "tests/support/maildirmaker.h"
#include "varkel/panels/tests/houseservicesfixture.h"

namespace clientservertest {
namespace {

constexpr std::int32_t kAccount = 200;  // the first account's item on the messaging tab
constexpr int kMails = 2000;

TEST_F(HouseServicesTest, ALargeMailListingIsParsedOffTheServersThread) {
    for (int i = 0; i < kMails; ++i) {
        qmtest::MailText mail;
        mail.subject = "Mail " + std::to_string(i);
        mail.plain = "Text " + std::to_string(i);
        qmtest::Deliver(root.Path() / "Maildir", std::to_string(1000000 + i) + ".a.host", mail);
    }
    ASSERT_NO_FATAL_FAILURE(Start(R"({ "messaging": { "email": [ { "name": "Home mail", "maildir": "Maildir" } ] } })"));
    // Both workers held until the other records are answered: the listing's parse can only wait.
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    for (int i = 0; i < CWorkerPool::kDefaultThreads; ++i)
        services->Workers().Post(nullptr, [open] {
            open.wait();
            return CWorkerPool::Done();
        });
    auto lister = Panel();
    auto other = Panel();
    Send(*lister, 80, 9962, {kAccount});
    Send(*lister, 81, 5116);
    const auto first = lister->Next({9963, 5117});
    Send(*other, 82, 5040);
    const auto tab = other->Next({5041});
    gate.set_value();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->messageId, 5117) << "the list came before a record sent after it";
    EXPECT_TRUE(tab);

    // The list comes once parsed: the newest 500, oldest first.
    const auto list = lister->Next({9963}, 60000);
    ASSERT_TRUE(list);
    CQMMSG record = Read(*list);
    std::int32_t count = 0, read = 0;
    ASSERT_TRUE(record.GetInt(&count));
    ASSERT_EQ(count, static_cast<std::int32_t>(CMailAccount::kMaxListed));
    CQMTime date;
    ASSERT_TRUE(record.GetInt(&read) && record.GetTime(date));
    EXPECT_EQ(Text(record), "Ann Smith");
    EXPECT_EQ(Text(record), "Mail " + std::to_string(kMails - CMailAccount::kMaxListed));
}

}  // namespace
}  // namespace clientservertest
