// The account data of message 18112: taken whole or not at all, kept in the data file from
// version 337 on, and never traced.
#include <gtest/gtest.h>

#include "common/qmfile.h"
#include "drivers/netaudiodrv/tests/accountrecord.h"
#include "drivers/netaudiodrv/tests/servicefixture.h"

namespace netaudiotest {
namespace {

class AccountDataTest : public ServiceTest {
protected:
    std::string Block(int i) const {
        const std::vector<std::uint8_t> block = service->AccountBlock(i);
        return std::string(block.begin(), block.end());
    }
    int Process(CQMMSG& record, CQMMSG& reply, CQMString& error) {
        return service->ProcessQMMessage(&record, &reply, &error);
    }
};

TEST_F(AccountDataTest, AnAccountMessageSetsBothBlocksAndIsAnsweredButNeverTraced) {
    service->SetName(CQMString("SHOUTcast (Internet)"));
    CQMMSG record = AccountRecord(kTestService, 9, "user-blob", 11, "secret-blob");
    CQMMSG reply(1, 18113);
    CQMString error("before");
    EXPECT_EQ(Process(record, reply, error), 1);
    EXPECT_EQ(Block(0), "user-blob");
    EXPECT_EQ(Block(1), "secret-blob");
    EXPECT_TRUE(error.IsEmpty());
    reply.ResetRead();
    EXPECT_EQ(reply.X_GetInt(), 1);
    EXPECT_TRUE(reply.GetString().IsEmpty());
    EXPECT_TRUE(Traced("SHOUTcast (Internet) account changed."));
    EXPECT_FALSE(Traced("secret-blob"));
    EXPECT_FALSE(Traced("user-blob"));

    const std::string full(1023, 'x');
    CQMMSG longest = AccountRecord(kTestService, 1023, full, 0, "");
    EXPECT_EQ(Process(longest, reply, error), 1);
    EXPECT_EQ(Block(0), full);
    EXPECT_EQ(Block(1), "");
}

TEST_F(AccountDataTest, AWrongTypeABadLengthOrAShortRecordEmptiesBothBlocks) {
    struct Case {
        const char* what;
        int type;
        int firstLength;
        std::string first;
        int secondLength;
        std::string second;
    };
    const std::string tooLong(1024, 'y');
    for (const Case& c : {Case{"wrong type", 1011, 2, "ab", 2, "cd"}, Case{"1024 bytes", kTestService, 1024, tooLong, 0, ""},
                          Case{"negative", kTestService, -1, "", 2, "cd"}, Case{"second negative", kTestService, 2, "ab", -5, ""},
                          Case{"short", kTestService, 2, "ab", 40, "cd"}}) {
        CQMMSG good = AccountRecord(kTestService, 2, "ok", 2, "ok");
        CQMMSG reply(1, 18113);
        CQMString error;
        ASSERT_EQ(Process(good, reply, error), 1);
        CQMMSG bad = AccountRecord(c.type, c.firstLength, c.first, c.secondLength, c.second);
        CQMMSG badReply(1, 18113);
        EXPECT_EQ(Process(bad, badReply, error), 0) << c.what;
        EXPECT_TRUE(error == "Invalid message #18112") << c.what;
        EXPECT_EQ(badReply.DataSize(), 0) << c.what;
        EXPECT_EQ(Block(0), "") << c.what;
        EXPECT_EQ(Block(1), "") << c.what;
    }
    CQMMSG other(1, 4052);
    CQMMSG reply(1, 4053);
    CQMString error;
    EXPECT_EQ(Process(other, reply, error), 0);
    EXPECT_TRUE(error == "Unexpected message #4052");
}

TEST_F(AccountDataTest, TheBlocksAreKeptFromVersion337OnAndNoneIn336) {
    CQMMSG record = AccountRecord(kTestService, 3, "abc", 4, "wxyz");
    CQMMSG reply(1, 18113);
    CQMString error;
    ASSERT_EQ(Process(record, reply, error), 1);
    const CQMString path(u"\\account.dat");
    for (int version : {336, 337}) {
        {
            CQMFile file(path);
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            EXPECT_EQ(service->Write(&file, version), 1);
            file.WriteInt(77);
        }
        TestService other(recorder);
        CQMFile file(path);
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        EXPECT_EQ(other.Read(&file, version), 1);
        std::int32_t after = 0;
        EXPECT_TRUE(file.ReadInt(after));
        EXPECT_EQ(after, 77) << version;
        const std::vector<std::uint8_t> first = other.AccountBlock(0);
        EXPECT_EQ(std::string(first.begin(), first.end()), version == 337 ? "abc" : "") << version;
        EXPECT_EQ(other.AccountBlock(1).size(), version == 337 ? 4u : 0u);
    }
    // A damaged block: both are empty and the read fails.
    {
        CQMFile file(path);
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        file.WriteInt(0);  // no settings
        file.WriteInt(2);
        file.WriteBytes("ab", 2);
        file.WriteInt(5000);
    }
    CQMFile file(path);
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    EXPECT_EQ(service->Read(&file, 337), 0);
    EXPECT_TRUE(service->AccountBlock(0).empty());
    EXPECT_TRUE(service->AccountBlock(1).empty());
}

}  // namespace
}  // namespace netaudiotest
