/*
 * Checks CQMFile's buffered reading, writing and seeking by comparing what the object reports with
 * the bytes on disk, then does the same for CMemoryFile in memory and looks at CQMError's debug
 * lines. QMFileTest gives each test a TempRoot in which paths such as \out.bin are found, and Disk
 * reads a file there without going through CQMFile. While a file is open the two can differ,
 * because written bytes may still wait in the buffer. Typed items follow one another without
 * padding, so a read must take exactly what the matching write put down.
 */
#include "common/qmfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/memoryfile.h"
#include "common/qmerror.h"
#include "common/qmmsg.h"
#include "platform/debugoutput.h"
#include "tests/support/temproot.h"

namespace {

// memcpy keeps the host's byte order, so the result has the low byte first on a little-endian
// host, which the expected file bytes rely on.
std::string LE32(std::uint32_t v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}

class QMFileTest : public testing::Test {
protected:
    std::string Disk(const char* name) const { return m_root.ReadFile(name); }

    qmtest::TempRoot m_root;
};

TEST_F(QMFileTest, WritesStayBufferedUntilTheyReachTheCapacity) {
    CQMFile file(u"\\out.bin");
    ASSERT_TRUE(file.Open(CQMFile::kWrite));
    // One byte short of what makes the buffer go out, so the single byte written next tips it.
    std::string block(4999, 'a');
    ASSERT_TRUE(file.Write(block.data(), 4999));
    EXPECT_EQ(Disk("out.bin").size(), 0u);  // 4999 bytes still in the buffer
    ASSERT_TRUE(file.WriteByte('b'));
    EXPECT_EQ(Disk("out.bin"), block);  // the buffer went out first; 'b' waits in it
    std::string large(6000, 'c');
    ASSERT_TRUE(file.Write(large.data(), 6000));  // flushes 'b', then goes straight to the file
    EXPECT_EQ(Disk("out.bin"), block + "b" + large);
    EXPECT_EQ(file.GetReadingPosition(), 4999 + 1 + 6000);
    ASSERT_TRUE(file.WriteInt(7));
    EXPECT_EQ(file.GetReadingPosition(), 11004);  // file pointer plus the bytes held
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Disk("out.bin").size(), 11004u);
}

TEST_F(QMFileTest, TypedItemsRoundTripInTheRecordEncodings) {
    CQMTime time;
    time.SetRaw(2012, 3, 4, 29, 13, 40, 9, 250);  // a Thursday, counted from Sunday
    CQMTimeSpan span(1, 2, 3, 4, 5);
    span.SetSign(1);
    CQMMSG record(3, 4101);
    record.PutInt(42);
    record.PutString(CQMString(u"zone"));
    {
        // No Close is called: leaving this block destroys the file object, and its buffered bytes
        // must reach the disk then, or the checks below would find too little.
        CQMFile file(u"\\items.bin");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        // The reads below must follow this order, since nothing in the file marks an item's type.
        EXPECT_TRUE(file.WriteByte(0xFE) && file.WriteWORD(0xBEEF) && file.WriteShort(-2) && file.WriteInt(-70000) &&
                    file.WriteDWORD(0xFFFFFFF0u) && file.WriteUINT(12345u));
        EXPECT_TRUE(file.WriteString(CQMString("ab")) && file.WriteString(CQMString(u"\u05D0b")) &&
                    file.WriteString(CQMString()));
        EXPECT_TRUE(file.WriteTime(time) && file.WriteTimeSpan(span) && file.WriteRect(RECT{-1, 2, 300, 400}) &&
                    file.WriteMSG(&record));
    }
    // The offsets below add up from the writes: the numbers take 1 + 2 + 2 + 4 + 4 + 4 = 17 bytes,
    // "ab" takes 4 + 2, the UTF-16 string 4 + 4 and the empty one only its 4-byte code, so the
    // time starts at 35.
    std::string disk = Disk("items.bin");
    // 8-bit strings count characters, UTF-16 ones bytes with bit 31 set; nothing is padded.
    EXPECT_EQ(disk.substr(17, 6), LE32(2) + "ab");
    EXPECT_EQ(disk.substr(23, 8), LE32(0x80000004u) + std::string("\xD0\x05" "b\0", 4));
    // DC 07 is 2012, followed by month 3 and day of week 4, each in two bytes.
    EXPECT_EQ(disk.substr(35, 6), std::string("\xDC\x07\x03\x00\x04\x00", 6));  // day of week as stored

    CQMFile file(u"\\items.bin");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    std::uint8_t b;
    std::uint16_t w;
    std::int16_t s;
    std::int32_t i;
    std::uint32_t d;
    unsigned int u;
    ASSERT_TRUE(file.ReadByte(b) && file.ReadWORD(w) && file.ReadShort(s) && file.ReadInt(i) && file.ReadDWORD(d) &&
                file.ReadUINT(u));
    EXPECT_EQ(b, 0xFE);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, -70000);
    EXPECT_EQ(d, 0xFFFFFFF0u);
    EXPECT_EQ(u, 12345u);
    // The third string starts as "x", so reading the stored empty string has to clear it.
    CQMString a, wide, empty(u"x");
    ASSERT_TRUE(file.ReadString(a) && file.ReadString(wide) && file.ReadString(empty));
    EXPECT_EQ(a.GetType(), CQMSTRING_CHAR);
    EXPECT_TRUE(a == "ab");
    EXPECT_EQ(wide.GetType(), CQMSTRING_WCHAR);
    EXPECT_TRUE(wide == u"\u05D0b");
    EXPECT_TRUE(empty.IsEmpty());
    CQMTime readTime;
    CQMTimeSpan readSpan;
    RECT rect;
    ASSERT_TRUE(file.ReadTime(readTime) && file.ReadTimeSpan(readSpan) && file.ReadRect(rect));
    EXPECT_TRUE(readTime == time);
    // The stored 4 counts from Sunday as 0, whereas DayOfWeek counts from Monday as 0, so the same
    // Thursday is 3.
    EXPECT_EQ(readTime.DayOfWeek(), 3);
    EXPECT_EQ(readSpan.Sign(), 1);
    EXPECT_EQ(readSpan.Magnitude(), span.Magnitude());
    EXPECT_EQ(rect.left, -1);
    EXPECT_EQ(rect.bottom, 400);
    CQMMSG readRecord(0);
    ASSERT_TRUE(file.ReadMSG(readRecord));
    EXPECT_EQ(readRecord.SenderID(), 3);
    EXPECT_TRUE(readRecord.IsEqual(record));
    EXPECT_FALSE(file.ReadByte(b));  // the end of the file
}

TEST_F(QMFileTest, StoredStringsKeepTheFileAligned) {
    // code is the length field written before the characters, with bit 31 marking UTF-16 and the
    // rest giving the size. Text too long to keep still reads successfully as empty, but its bytes
    // must be consumed: 0x80000000 | 26000 means 26000 bytes to pass over.
    struct Case {
        const char* what;
        std::uint32_t code;
        int stored;  // bytes actually following the code
        bool ok;
        std::u16string text;
    } cases[] = {
        {"two UTF-16 characters", 0x80000004u, 4, true, u"AB"},
        {"zero length", 0, 0, true, u""},
        {"too long for a string, skipped", 20002, 20002, true, u""},
        {"over 25000 bytes, skipped", 30000, 30000, true, u""},
        {"over 25000 UTF-16 bytes, skipped", 0x80000000u | 26000, 26000, true, u""},
        {"cut short", 40, 10, false, u""},
        {"cut short above the limit", 30000, 100, false, u""},
    };
    for (const Case& c : cases) {
        // Only the UTF-16 case compares real characters; the others need just filler of the right
        // length.
        std::string chars = c.code == 0x80000004u ? std::string("A\0B\0", 4) : std::string(c.stored, 'x');
        // The marker is written only where the read should succeed; a string cut short is followed
        // by the end of the file.
        std::string tail = c.ok ? LE32(0x11223344u) : "";
        m_root.WriteFile("s.bin", LE32(c.code) + chars + tail);
        CQMFile file(u"\\s.bin");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        CQMString text;
        EXPECT_EQ(file.ReadString(text), c.ok ? 1 : 0) << c.what;
        if (!c.ok) continue;
        EXPECT_TRUE(text == c.text.c_str()) << c.what;
        std::uint32_t after = 0;
        EXPECT_TRUE(file.ReadDWORD(after)) << c.what;
        EXPECT_EQ(after, 0x11223344u) << c.what;  // the next item reads where it was written
    }
}

TEST_F(QMFileTest, CharStringWriteNarrowsOnlyWhatConverts) {
    {
        CQMFile file(u"\\n.bin");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        EXPECT_TRUE(file.WriteCharString(CQMString(u"Caf\u00E9")));
        EXPECT_TRUE(file.WriteCharString(CQMString(u"\u05D0")));
    }
    // U+00E9 fits in one byte, so that text is stored as 4 characters of 8 bits. U+05D0 does not
    // convert, so it stays UTF-16: 2 bytes, with bit 31 set in the length.
    EXPECT_EQ(Disk("n.bin"), LE32(4) + "Caf\xE9" + LE32(0x80000002u) + "\xD0\x05");
}

TEST_F(QMFileTest, OpenModes) {
    CQMFile file(u"\\m.bin");
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.Open(CQMFile::kRead));  // reading needs an existing file
    EXPECT_FALSE(file.IsOpen());
    {
        platform::DebugCapture capture;
        EXPECT_FALSE(file.Open(7));
        EXPECT_TRUE(capture.Contains(u"A: qmfile.cpp(line"));
    }
    ASSERT_TRUE(file.Open(CQMFile::kAppend));  // created when missing
    ASSERT_TRUE(file.WriteInt(1));
    {
        platform::DebugCapture capture;
        ASSERT_TRUE(file.Open(CQMFile::kAppend));  // reopening reports, then closes (and flushes) first
        EXPECT_TRUE(capture.Contains(u"A: qmfile.cpp(line"));
    }
    ASSERT_TRUE(file.WriteInt(2));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Disk("m.bin"), LE32(1) + LE32(2));
    EXPECT_TRUE(file.Exists());
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    EXPECT_FALSE(file.WriteInt(3));  // a file opened for reading takes no writes
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(CQMFile::kWrite));  // created anew
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Disk("m.bin"), "");
}

TEST_F(QMFileTest, GetLengthOfAClosedFileOpensMeasuresAndClosesAgain) {
    m_root.WriteFile("Data/Len.bin", std::string(1234, 'z'));
    CQMFile file(u"C:\\DATA\\len.BIN");  // drive and case do not matter
    EXPECT_EQ(file.GetLength(), 1234);
    EXPECT_FALSE(file.IsOpen());
    // A missing file gives 0 just as an empty one does; Exists() tells them apart.
    EXPECT_EQ(CQMFile(u"\\missing.bin").GetLength(), 0);
}

TEST_F(QMFileTest, SeekInsideTheReadAheadOnlyMovesTheBufferPosition) {
    std::string bytes;
    // The pattern repeats after 251 bytes, not after a round number, so a position wrong by 100 or
    // 256 gives another value. Byte 10000, for example, is 10000 - 39 * 251 = 211.
    for (int i = 0; i < 12000; ++i) bytes += static_cast<char>(i % 251);
    m_root.WriteFile("p.bin", bytes);
    CQMFile file(u"\\p.bin", 100);
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    std::uint8_t b;
    ASSERT_TRUE(file.ReadByte(b));  // reads ahead 100 bytes
    EXPECT_EQ(file.GetReadingPosition(), 1);
    EXPECT_EQ(file.Seek(50, 0), 50);
    // Relative moves count from the reading position, 50 - 10 = 40, and not from the file pointer,
    // which the read-ahead has already taken to 100.
    EXPECT_EQ(file.Seek(-10, 1), 40);
    ASSERT_TRUE(file.ReadByte(b));
    EXPECT_EQ(b, 40);
    EXPECT_EQ(file.Seek(10000, 0), 10000);  // outside the window: the file pointer moves
    ASSERT_TRUE(file.ReadByte(b));
    EXPECT_EQ(b, 10000 % 251);
    file.SetReadingPosition(3);
    ASSERT_TRUE(file.ReadByte(b));
    EXPECT_EQ(b, 3);
    ASSERT_TRUE(file.Flush());  // drops the read-ahead without skipping what was not read
    ASSERT_TRUE(file.ReadByte(b));
    EXPECT_EQ(b, 4);
    std::string large(500, '\0');
    ASSERT_TRUE(file.Read(large.data(), 500));  // larger than the buffer: buffered part, then directly
    EXPECT_EQ(large, bytes.substr(5, 500));
    // The large read covered bytes 5 to 504, so these start at 505; a match shows that passing
    // from buffer to direct reading left no gap or overlap.
    ASSERT_TRUE(file.ReadBytes(large.data(), 50));
    EXPECT_EQ(large.substr(0, 50), bytes.substr(505, 50));
    EXPECT_EQ(file.GetReadingPosition(), 555);
    // A target before the start of the file is answered with -1.
    EXPECT_EQ(file.Seek(-1, 0), -1);
}

TEST_F(QMFileTest, SeekInWriteModeWritesTheBufferThenMoves) {
    CQMFile file(u"\\w.bin");
    ASSERT_TRUE(file.Open(CQMFile::kWrite));
    ASSERT_TRUE(file.WriteInt(0x41414141));
    ASSERT_TRUE(file.WriteInt(0x42424242));
    // The eight held bytes have to be written before the pointer moves, or they would land at
    // offset 2. The 'x' then replaces the third A.
    EXPECT_EQ(file.Seek(2, 0), 2);
    ASSERT_TRUE(file.WriteByte('x'));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Disk("w.bin"), "AAxABBBB");
}

TEST_F(QMFileTest, FileTypeByTheFirstThreeLettersOfTheExtension) {
    // "jpeg" and "html" are recognised by their first three letters, in either case. "aux" gives 0
    // although "au" is known, since a third letter counts too. Type 0 also covers a missing or
    // empty extension.
    struct Case {
        const char16_t* path;
        int type;
    } cases[] = {{u"a.jpeg", 1}, {u"A.JPG", 1}, {u"x\\page.html", 2}, {u"s.au", 3},  {u"s.aux", 0},
                 {u"p.Exe", 4},  {u"i.gif", 5}, {u"i.bmp", 0},        {u"noext", 0}, {u"dot.", 0}};
    for (const Case& c : cases) EXPECT_EQ(CQMFile(c.path).GetFileType(), c.type);
}

TEST_F(QMFileTest, ChecksumAddsEveryByteAndLeavesTheStart) {
    std::string bytes;
    // Every byte has its high bit set, so adding it as a signed char would subtract instead; the
    // cast to unsigned char below keeps the expected sum right.
    for (int i = 0; i < 25000; ++i) bytes += static_cast<char>(0x80 + i % 128);
    m_root.WriteFile("c.bin", bytes);
    std::uint32_t expected = 0;
    for (char c : bytes) expected += static_cast<unsigned char>(c);
    CQMFile file(u"\\c.bin");
    EXPECT_EQ(file.Checksum(), expected);
    // Unlike GetLength, Checksum leaves a file it had to open open, set back to the start for
    // reading.
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetReadingPosition(), 0);
    std::uint8_t first;
    ASSERT_TRUE(file.ReadByte(first));
    EXPECT_EQ(first, 0x80);
}

TEST_F(QMFileTest, TimesComeFromTheFileInLocalTime) {
    m_root.WriteFile("t.bin", "x");
    auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
    std::filesystem::last_write_time(m_root.Path() / "t.bin", stamp);
    // The file clock may count from another epoch than the system clock, so the stamp is converted
    // before its milliseconds are taken.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::file_clock::to_sys(stamp).time_since_epoch())
                  .count();
    CQMTime expected(platform::LocalTimeFromEpochMs(ms));
    CQMFile file(u"\\t.bin");
    EXPECT_TRUE(file.ModifiedTime() == expected);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_GT(file.CreationTime().Year(), 2000);
    // A file that is not there yields a time with year 0 and no other sign of failure.
    EXPECT_EQ(CQMFile(u"\\none").ModifiedTime().Year(), 0);
}

TEST_F(QMFileTest, RecordsThatDoNotFitAreRefused) {
    // The record header is two 16-bit values and a 32-bit data size. It announces 12 bytes, but
    // "short" supplies only 5.
    m_root.WriteFile("r.bin", std::string("\x01\x00\x02\x00", 4) + LE32(12) + "short");
    CQMFile file(u"\\r.bin");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    CQMMSG record(0);
    EXPECT_FALSE(file.ReadMSG(record));
    m_root.WriteFile("huge.bin", std::string(4, '\0') + LE32(0x7FFFFFFF) + "data");
    CQMFile huge(u"\\huge.bin");
    ASSERT_TRUE(huge.Open(CQMFile::kRead));
    EXPECT_FALSE(huge.ReadMSG(record));  // a size beyond any record is never allocated
}

TEST(MemoryFile, GrowsByWholeStepsAndReadsOnlyWhatIsThere) {
    // Starts with no room and grows in steps of 1000, so the first write of 1500 bytes needs two
    // steps at once.
    CMemoryFile file(0, 1000);
    std::string bytes(1500, 'm');
    ASSERT_TRUE(file.Write(bytes.data(), 1500));
    ASSERT_TRUE(file.WriteString(CQMString(u"mem")));
    // The string adds a 4-byte length code and three UTF-16 characters of 2 bytes.
    EXPECT_EQ(file.GetLength(), 1500 + 4 + 6);
    EXPECT_TRUE(file.IsOpen());
    std::string back(1500, '\0');
    // Reading begins at the first byte without a Seek, although 1510 bytes have just been written:
    // the writes do not move the reading position.
    ASSERT_TRUE(file.Read(back.data(), 1500));
    CQMString text;
    ASSERT_TRUE(file.ReadString(text));
    EXPECT_TRUE(text == u"mem");
    std::uint8_t b;
    EXPECT_FALSE(file.ReadByte(b));
    EXPECT_EQ(std::memcmp(file.GetData(), bytes.data(), 1500), 0);
}

TEST(QMError, AnnouncesItselfOnTheDebugOutput) {
    platform::DebugCapture capture;
    CQMError unknown;
    CQMError coded(5);
    CQMError placed(7, CQMString("net.cpp"), 12);
    // -1 marks an error built without a line number.
    EXPECT_EQ(unknown.m_nLine, -1);
    std::vector<std::u16string> expected = {u"CQMError: Unknown", u"CQMError: #=5",
                                            u"CQMError: #=7, File=net.cpp, Line=12"};
    // Compares the whole list, so each constructor must write exactly one line, in the order of
    // construction.
    EXPECT_EQ(capture.Lines(), expected);
}

}  // namespace
