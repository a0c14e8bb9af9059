// A film library's genre: its films found by name and by MUID, stored with every field and read
// back whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/memoryfile.h"
#include "platform/rootfolder.h"
#include "tests/support/temproot.h"
#include "varkel/audio/discgenre.h"

namespace {

// Adds a film and fills it in place through the pointer AddDisc returns. The numbers follow from
// the id: 2 gives the negative id -2 and position 102.
CDisc* AddFilm(CDiscGenre& genre, const char* name, const char* muid, int id) {
    CDisc* disc = genre.AddDisc();
    disc->m_strName = CQMString(name);
    disc->DiscUID2 = CQMString(muid);
    disc->m_nDiscID = id;
    disc->m_nNegDiscID = -id;
    disc->m_nPosition = id + 100;
    disc->m_nAspect = 3;
    disc->ImageURL = CQMString("/covers/7.jpg");
    return disc;
}

TEST(DiscGenre, FilmsAreFoundByNameAndByMUID) {
    CDiscGenre genre(2, CQMString("Western"));
    AddFilm(genre, "High Noon", "M1", 1);
    CDisc* second = AddFilm(genre, "Rio Bravo", "M2", 2);
    EXPECT_EQ(genre.NDiscs(), 2);
    // Positions count from 0, so the second film is 1, and a name that is not there gives -1.
    EXPECT_EQ(genre.ActiveDiscByName(CQMString("Rio Bravo")), 1);
    EXPECT_EQ(genre.ActiveDiscByName(CQMString("Shane")), -1);
    EXPECT_EQ(genre.DiscByName(CQMString("Rio Bravo")), second);
    EXPECT_EQ(genre.FindDiscByMUID(CQMString("M2")), second);
    EXPECT_EQ(genre.FindDiscByMUID(CQMString("M3")), nullptr);
    // With two films the valid positions are 0 and 1, so 2 is the first past the end.
    EXPECT_EQ(genre.Disc(2), nullptr);
    EXPECT_EQ(genre.Disc(-1), nullptr);
}

TEST(DiscGenre, AGenreIsStoredWithItsFilmsAndADamagedOneIsRefusedWhole) {
    CDiscGenre genre(2, CQMString("Western"));
    genre.m_nID2 = 14;
    AddFilm(genre, "High Noon", "M1", 1);
    AddFilm(genre, "Rio Bravo", "M2", 2);
    CMemoryFile whole;
    ASSERT_EQ(genre.Write(&whole, 1), 1);

    // The genre read into starts without films, so both the name and the count below must come
    // from the file.
    CDiscGenre read;
    ASSERT_EQ(read.Read(&whole, 1), 1);
    EXPECT_EQ(read.Name(), CQMString("Western"));
    EXPECT_EQ(read.m_nID2, 14);
    ASSERT_EQ(read.NDiscs(), 2);
    const CDisc* film = read.Disc(1);
    EXPECT_EQ(film->Name(), CQMString("Rio Bravo"));
    EXPECT_EQ(film->m_nNegDiscID, -2);
    EXPECT_EQ(film->m_nPosition, 102);
    EXPECT_EQ(film->m_nAspect, 3);
    EXPECT_EQ(film->ImageURL, CQMString("/covers/7.jpg"));

    // Cuts at 0, 5, 10 and so on stay below the full length, so each part lacks at least its last
    // byte.
    for (int cut = 0; cut < whole.GetLength(); cut += 5) {
        CMemoryFile part;
        part.Write(whole.GetData(), cut);
        CDiscGenre damaged(9, CQMString("Kept"));
        EXPECT_EQ(damaged.Read(&part, 1), 0) << cut;
        EXPECT_EQ(damaged.Name(), CQMString("Kept"));
        // Films read before the cut must not stay behind in a refused genre.
        EXPECT_EQ(damaged.NDiscs(), 0);
    }
}

TEST(DiscGenre, TheCoverFolderIsMadeByCheckCoverArtPath) {
    // The temporary root has to stand before the folder is made on the disk, and lasts until the
    // checks are done.
    qmtest::TempRoot root;
    CDisc disc;
    disc.m_nNumber = 4;
    const std::u16string path = disc.CheckCoverArtPath(12);
    EXPECT_EQ(path, disc.CoverArtPath(12));
    // The path names the cover file, so its parent is the folder that must exist; MapPath turns
    // the path into one the file system library can look up.
    EXPECT_TRUE(std::filesystem::is_directory(platform::MapPath(path).parent_path()));
}

}  // namespace
