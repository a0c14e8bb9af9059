// What a matrix keeps and offers: its query cycle saved with it and chosen from its list, the
// CRM's input ids repaired on reading, and the events and commands it registers.
#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/videostormdrv/tests/videostormfixture.h"
#include "varkel/house/eventserver.h"
#include "varkel/system/system.h"

namespace {

// Follows the query cycle through the three places it passes: the drop list sent in a message, the
// setter, and the matrix's saved data in both its newer and its older form.
TEST_F(VideoStormTest, TheQueryCycleIsChosenFromItsListAndSavedWithTheMatrix) {
    CQMMSG msg(0, 0, 128, 1);
    ASSERT_EQ(cmx->LoadConfigDropList(&msg), 1);
    msg.ResetRead();
    // The message holds the current cycle in ms, then the number of entries, then a text and a
    // value for each entry. The reads must keep this order.
    EXPECT_EQ(msg.X_GetInt(), 10000);
    EXPECT_EQ(msg.X_GetInt(), 7);
    EXPECT_TRUE(msg.GetString() == "Query Cycle: 3 seconds");
    EXPECT_EQ(msg.X_GetInt(), 3000);
    // Skips entries two to six, a text and then a value each time, so that the next read is the
    // seventh and last one.
    for (int i = 0; i < 5; ++i) msg.GetString(), msg.X_GetInt();
    EXPECT_TRUE(msg.GetString() == "Query Cycle: 60 seconds");
    EXPECT_EQ(msg.X_GetInt(), 60000);

    // The setter takes the cycle itself in ms, not a position in the list.
    cmx->SetConfigDropList(30000);
    EXPECT_EQ(cmx->QueryCycle(), 30000);
    {
        // The block ends the writer's life before the same path is opened for reading below.
        CQMFile file(u"\\cmx.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(cmx->WriteData(&file, CSystem::kDataVersion));
    }
    // A different value is set in between, so that 30000 can only come back from the file.
    cmx->SetConfigDropList(5000);
    CQMFile file(u"\\cmx.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(cmx->ReadData(&file, CSystem::kDataVersion));
    EXPECT_EQ(cmx->QueryCycle(), 30000);

    // Data of version 294 or older has no query cycle.
    cmx->SetConfigDropList(5000);
    {
        CQMFile old(u"\\old.dat");
        ASSERT_TRUE(old.Open(CQMFile::kWrite));
        // The base class writes its part alone, which leaves the cycle out. The 20000 after it is
        // bait: a reader that expected a cycle at this version would pick it up, and the 5000 set
        // before would be lost.
        ASSERT_TRUE(cmx->CBusSwitch::WriteData(&old, CVideoStorm::kCycleVersion));
        ASSERT_TRUE(old.WriteInt(20000));
    }
    CQMFile old(u"\\old.dat");
    ASSERT_TRUE(old.Open(CQMFile::kRead));
    ASSERT_TRUE(cmx->ReadData(&old, CVideoStorm::kCycleVersion));
    EXPECT_EQ(cmx->QueryCycle(), 5000);
}

// The repair goes by the stored number, not by the source's position: 3 becomes coax 0x103, and 12
// becomes optical 0x202 although source 8 of a CRM84 starts out as 0x201. An id that already has
// its kind stays as it is, even when two sources then share it.
TEST_F(VideoStormTest, ReadingACRMRepairsInputIdsWithoutTheirKind) {
    crm->Source(0)->SetInputID(3);
    crm->Source(8)->SetInputID(12);
    crm->Source(9)->SetInputID(0x202);
    {
        CQMFile file(u"\\crm.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(crm->WriteData(&file, CSystem::kDataVersion));
    }
    CQMFile file(u"\\crm.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(crm->ReadData(&file, CSystem::kDataVersion));
    EXPECT_EQ(crm->Source(0)->InputID(), 0x103);
    EXPECT_EQ(crm->Source(8)->InputID(), 0x202);
    EXPECT_EQ(crm->Source(9)->InputID(), 0x202);
    // A file cut short fails.
    CQMFile empty(u"\\empty.dat");
    // Opening for writing and closing at once leaves a file without data, so that ReadData() has
    // to report the failure.
    ASSERT_TRUE(empty.Open(CQMFile::kWrite));
    empty.Close();
    ASSERT_TRUE(empty.Open(CQMFile::kRead));
    EXPECT_FALSE(crm->ReadData(&empty, CSystem::kDataVersion));
}

TEST_F(VideoStormTest, TheCMXOutputsOfferMoreCommandsThanTheCRMs) {
    using Kind = CEventServer::Kind;
    // 1573 belongs to the matrix itself and is looked up under its own id. The commands below
    // belong to an output and are looked up under the zone's id.
    EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCommand, cmx->ID(), 1573));
    EXPECT_FALSE(CEventServer::IsRegistered(Kind::kCommand, crm->ID(), 1573));
    // What the three types have in common, checked on the first output of each.
    for (CVideoStorm* matrix : {crm, cmx, wide}) {
        const int zone = matrix->Zone(0)->ID();
        for (int event = 2240; event <= 2244; ++event) EXPECT_TRUE(CEventServer::IsRegistered(Kind::kEvent, zone, event));
        EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCommand, zone, 1605));
        EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCommand, zone, 1333));
        EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCondition, zone, 3701));
    }
    // The two CMX types differ as well: the CMX88's output has both 1324 and 1332, the CMX1616V's
    // only 1332.
    EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCommand, cmx->Zone(0)->ID(), 1324));
    EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCommand, cmx->Zone(0)->ID(), 1332));
    EXPECT_FALSE(CEventServer::IsRegistered(Kind::kCommand, wide->Zone(0)->ID(), 1324));
    EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCommand, wide->Zone(0)->ID(), 1332));
    EXPECT_FALSE(CEventServer::IsRegistered(Kind::kCommand, crm->Zone(0)->ID(), 1332));
}

}  // namespace
