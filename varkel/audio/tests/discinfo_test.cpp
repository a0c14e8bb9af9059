// The disc model and the disc information the core keeps for each player: written whole, read
// back by the player after a restart of the core, refused when damaged.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/qmfile.h"
#include "platform/rootfolder.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// A player of three discs that stores them in its disc information.
class CThreeDiscPlayer : public CDVDPlayer {
public:
    explicit CThreeDiscPlayer(CSystemComponentDef* def) : CDVDPlayer(def, 3) { SetID(41); }
    CDisc* Disc(int position) override { return position >= 0 && position < 3 ? &m_discs[position] : nullptr; }
    int ReadDiscInfo(CQMFile* file, int version) override {
        for (CDisc& disc : m_discs)
            if (!disc.Read(file, version)) return 0;
        return 1;
    }
    int WriteDiscInfo(CQMFile* file, int version) override {
        for (CDisc& disc : m_discs)
            if (!disc.Write(file, version)) return 0;
        return 1;
    }
    using CDVDPlayer::ReadDiscInfo;
    using CDVDPlayer::WriteDiscInfo;

private:
    CDisc m_discs[3];
};

class DiscInfoTest : public qmtest::PluginCoreTest {
protected:
    // A player of a core started anew.
    std::unique_ptr<CThreeDiscPlayer> NewPlayer() {
        system.reset();
        system = std::make_unique<CSystem>();
        return std::make_unique<CThreeDiscPlayer>(&def);
    }
    std::filesystem::path File(CDVDPlayer& player) { return platform::MapPath(player.DiscInfoPath()); }

    CSystemComponentDef def{18003, "Test Changer", "", 0, 0};
};

TEST_F(DiscInfoTest, SavedDiscInformationSurvivesARestartOfTheCore) {
    {
        std::unique_ptr<CThreeDiscPlayer> player = NewPlayer();
        CDisc& disc = *player->Disc(1);
        disc.m_strName = CQMString("Night Harbour");
        disc.m_nType = 3;
        disc.m_bLoaded = 1;
        disc.m_nGenreID = 2;
        disc.m_nNumber = 1;
        disc.DiscUID = CQMString("A1B2");
        disc.DiscUID2 = CQMString("C3");
        disc.TitleByNumber(1)->AddChapter(0x00001530, CQMString("Chapter 1"));
        disc.TitleByNumber(1)->AddChapter(0x00012010, CQMString("Chapter 2"));
        disc.TitleByNumber(4)->AddChapter(7, CQMString("Chapter 1"));
        EXPECT_EQ(disc.TitleByNumber(1)->NChapters(), 2);  // found, not made again
        ASSERT_TRUE(player->WriteDiscInfo());
        EXPECT_FALSE(std::filesystem::exists(File(*player).string() + ".new"));
    }
    std::unique_ptr<CThreeDiscPlayer> player = NewPlayer();
    ASSERT_TRUE(player->ReadDiscInfo());
    const CDisc& disc = *player->Disc(1);
    EXPECT_TRUE(disc.Name() == CQMString("Night Harbour"));
    EXPECT_EQ(disc.m_nType, 3);
    EXPECT_EQ(disc.m_bLoaded, 1);
    EXPECT_EQ(disc.m_nGenreID, 2);
    EXPECT_EQ(disc.m_nNumber, 1);
    EXPECT_TRUE(disc.DiscUID == CQMString("A1B2"));
    EXPECT_TRUE(disc.DiscUID2 == CQMString("C3"));
    ASSERT_EQ(disc.NTitles(), 2);
    EXPECT_EQ(disc.Title(0)->Number(), 1);
    ASSERT_EQ(disc.Title(0)->NChapters(), 2);
    EXPECT_EQ(disc.Title(0)->Chapter(1).nValue, 0x00012010);
    EXPECT_TRUE(disc.Title(0)->Chapter(1).strName == CQMString("Chapter 2"));
    EXPECT_EQ(disc.Title(1)->Number(), 4);
    EXPECT_EQ(player->Disc(0)->m_bLoaded, 0);
}

TEST_F(DiscInfoTest, DamagedOrMissingDiscInformationIsNotTaken) {
    std::unique_ptr<CThreeDiscPlayer> player = NewPlayer();
    EXPECT_FALSE(player->ReadDiscInfo());  // none yet
    player->Disc(2)->m_strName = CQMString("Long Title");
    ASSERT_TRUE(player->WriteDiscInfo());
    const std::uintmax_t size = std::filesystem::file_size(File(*player));
    std::filesystem::resize_file(File(*player), size - 3);
    player.reset();
    player = NewPlayer();
    EXPECT_FALSE(player->ReadDiscInfo());
    EXPECT_NE(TraceLog().find("the disc information of player 41"), std::string::npos) << TraceLog();
}

TEST_F(DiscInfoTest, AStoredTitleCountBeyondTheLimitIsRefused) {
    std::unique_ptr<CThreeDiscPlayer> player = NewPlayer();
    CQMFile file{CQMString(u"bad.dat")};
    ASSERT_TRUE(file.Open(CQMFile::kWrite));
    file.WriteString(CQMString("X"));
    for (int value : {0, 1, 0, 0}) file.WriteInt(value);
    file.WriteString(CQMString(""));
    file.WriteString(CQMString(""));
    file.WriteInt(CDisc::kMaxTitles + 1);
    file.Close();
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    CDisc disc;
    EXPECT_FALSE(disc.Read(&file, CSystem::kDataVersion));
    EXPECT_EQ(disc.NTitles(), 0);
}

}  // namespace
