// The drawing and control commands on a remote's command stream, as the simulated remote takes
// them apart frame by frame: every field, whole commands in every packet, the texts with their
// line rules, font groups and placement, and the drawing numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/deviceimage/rgbaimage.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/tests/pk7fontrecord.h"
#include "drivers/pk7drv/tests/pk7linkfixture.h"

namespace {

using pk7test::FontRecord;
using pk7test::Le32;
using pk7test::Sim;
using Command = Sim::Command;

// The name of the built font file; the fonts themselves are read from FONTS.PAK.
constexpr const char16_t* kFonts = u"C:\\QUILLMONT\\TABLET\\PK7\\FONT.BIN";

// Each test draws on one command stream and compares whole commands, opcode and body bytes, with
// what Sent decodes from the frames that the simulated remote received.
class PK7Drawing : public pk7test::LinkFixture {
protected:
    // The order matters: the pack must be on disk before the manifest reads it, the font file is
    // built from that manifest, and the stream must be ready before a test draws. The eight bytes
    // of the first record put the second at offset 8, the number by which a command later selects
    // font 20.
    PK7Drawing() {
        // Fonts 16 (at offset 0) and 20 (at 8): letters 5 wide, "W" 12, the space 3, "." 2.
        root.WriteFile("QUILLMONT/TABLET/PK7/FONTS.PAK", Le32(2) + Le32(16) + Le32(0) + FontRecord("ABCDEFGH") + Le32(20) +
                                                             Le32(8) + FontRecord("IJKL"));
        CPK7Manifest manifest;
        EXPECT_TRUE(manifest.AddFontPack(u"C:\\QUILLMONT\\TABLET\\PK7\\FONTS.PAK"));
        fontFile.Build(nullptr, manifest);
        fonts = &fontFile;
        stream = &AddStream(0, CPK7Stream::kCommand);
        Turn(501);
        EXPECT_EQ(stream->State(), CPK7Stream::kReady);
    }

    // What the remote took since the last call, frame by frame; a command cut between two
    // frames fails the test.
    std::vector<Command> Sent() {
        // Turns until the queue is empty, but at most 50 times, so a stream that stalls shows up
        // as missing commands and not as a test that hangs.
        for (int turn = 0; turn < 50 && stream->QueuedPackets() > 0; ++turn) Turn();
        std::vector<Command> commands;
        for (const Sim::Frame& frame : FramesOn(0)) {
            // Frames taken by an earlier call are skipped by their sequence number, which
            // therefore has to keep rising within a test. Frames without payload carry no
            // commands.
            if (frame.payload.empty() || frame.sequence <= m_nLastSequence) continue;
            m_nLastSequence = frame.sequence;
            // Every frame is decoded by itself, which is what makes a command split over two
            // frames fail, although the joined bytes would read well.
            EXPECT_TRUE(Sim::DecodeCommands(frame.payload, commands)) << "frame " << int(frame.sequence);
        }
        return commands;
    }
    // Builds an expected command: each word goes low byte first, so 300 becomes 0x2C 0x01, and the
    // tail follows byte for byte.
    static Command Of(std::uint8_t opcode, const std::vector<int>& words16, const std::vector<std::uint8_t>& tail = {}) {
        Command command{opcode, {}};
        for (int w : words16) {
            command.body.push_back(static_cast<std::uint8_t>(w));
            command.body.push_back(static_cast<std::uint8_t>(w >> 8));
        }
        command.body.insert(command.body.end(), tail.begin(), tail.end());
        return command;
    }
    // Low byte first, as colours and offsets are sent: 0x80112233 becomes 33 22 11 80.
    static std::vector<std::uint8_t> Le(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                static_cast<std::uint8_t>(v >> 24)};
    }
    // The 16 bytes by which picture and font commands name the file they draw from.
    std::vector<std::uint8_t> Digest(const CPK7ResourceFile& file) const { return {file.Digest(), file.Digest() + 16}; }
    // The text of a text command.
    static std::u16string TextOf(const Command& text) {
        std::u16string chars;
        // The characters start at byte 8, after two words of position and four bytes of colour,
        // and take two bytes each.
        for (std::size_t at = 8; at + 1 < text.body.size(); at += 2) chars += static_cast<char16_t>(text.U16(at));
        return chars;
    }

    CPK7ResourceFile fontFile{kFonts};
    CPK7Stream* stream = nullptr;

private:
    int m_nLastSequence = 0;
};

// Corners are sent inclusive, so a width of 5 from 10 ends at 14. FillRectOpaque forces the top
// colour byte to FF while the other fills keep theirs, and a shade sends only the three lower
// bytes. The gloss covers the upper half, rounded down: 41 high from 100 gives 20 rows, ending at
// 119.
TEST_F(PK7Drawing, LinesAndRectanglesCarryTheirCornersAndColours) {
    stream->DrawLine(1, 2, 300, 4, 0x80112233);
    stream->FillRect(10, 20, 5, 5, 0x00445566);
    stream->FillRectOpaque(CQMRect(0, 0, 240, 320), 0x00445566);
    stream->FillRectColor(CQMRect(1, 1, 2, 2), 0x10445566);
    stream->ShadeRect(CQMRect(5, 6, 10, 20), 0xAA112233, 8, 8, 150, 150);
    stream->GlossRect(CQMRect(0, 100, 50, 41), 9);
    EXPECT_EQ(Sent(), (std::vector<Command>{
                          Of(2, {1, 2, 300, 4}, Le(0x80112233)),
                          Of(3, {10, 20, 14, 24}, Le(0x00445566)),
                          Of(3, {0, 0, 239, 319}, Le(0xFF445566)),
                          Of(3, {1, 1, 2, 2}, Le(0x10445566)),
                          Of(4, {5, 6, 14, 25}, {0x33, 0x22, 0x11, 8, 8, 150, 150}),
                          Of(4, {0, 100, 49, 119}, {0xFF, 0xFF, 0xFF, 9, 4, 100, 70}),
                      }));
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

// The last screen row is 319: 300 plus 20 rows just fits and 21 rows do not. A report does not
// hold the command back, so all four are still sent.
TEST_F(PK7Drawing, NegativeOriginsAndShadesBelowTheScreenAreReported) {
    stream->FillRect(-1, 0, 5, 5, 0);
    stream->FillRect(0, -2, 5, 5, 0);
    stream->ShadeRect(CQMRect(0, 300, 10, 20), 0, 0, 0, 0, 0);  // down to 319: inside
    stream->ShadeRect(CQMRect(0, 300, 10, 21), 0, 0, 0, 0, 0);
    EXPECT_EQ(CCallLog::Count("AssertWrap(pk7_stream, 496)"), 1);
    EXPECT_EQ(CCallLog::Count("AssertWrap(pk7_stream, 497)"), 1);
    EXPECT_EQ(CCallLog::Count("AssertWrap(pk7_stream, 520)"), 1);
    EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(PK7Drawing, PicturesAreCentredOrPlacedByDigestAndOffset) {
    CPK7ResourceFile icons(u"C:\\QUILLMONT\\TABLET\\PK7\\ICONS.BIN");
    for (const auto& [name, offset] : {std::pair{"PLAY", 8u}, std::pair{"ODD", 6u}}) {
        auto picture = std::make_unique<CPK7Resource>(CQMString(name), offset);
        picture->SetSize(30, 20);
        icons.AddResource(std::move(picture));
    }
    // The digest goes into each picture command, so it is computed once the pictures are in the
    // file and before anything is drawn.
    icons.ComputeDigest();
    // The lower-case name finds "PLAY". A 30 by 20 picture in 100 by 50 lands at 35, 15, and in 31
    // by 21 the odd pixel is rounded down to 0, 0. The unknown name and the null file send
    // nothing, which leaves three commands from five calls.
    stream->DrawPicture(CQMRect(0, 0, 100, 50), &icons, "play");
    stream->DrawPicture(CQMRect(0, 0, 100, 50), &icons, "STOP");
    stream->DrawPicture(CQMRect(0, 0, 100, 50), nullptr, "PLAY");
    stream->DrawPicture(CQMRect(0, 0, 31, 21), &icons, "PLAY");
    stream->DrawPictureAt(7, 9, &icons, "ODD");
    std::vector<std::uint8_t> play = Digest(icons), odd = Digest(icons);
    for (std::uint8_t b : Le(8)) play.push_back(b);
    for (std::uint8_t b : Le(6)) odd.push_back(b);
    EXPECT_EQ(Sent(), (std::vector<Command>{Of(5, {35, 15}, play), Of(5, {0, 0}, play), Of(5, {7, 9}, odd)}));
    EXPECT_EQ(CCallLog::Count("AssertWrap(pk7_stream, 623)"), 1);
}

TEST_F(PK7Drawing, PixelRowsGoInRunsOfAtMost120) {
    CRGBAImage image(260, 3, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 260; ++x) {
            // Each pixel carries its own column and row, so the first pixel of a run tells which
            // part of the picture it was taken from.
            image.PixelAt(x, y)[0] = static_cast<std::uint8_t>(x);
            image.PixelAt(x, y)[1] = static_cast<std::uint8_t>(y);
        }
    // The arguments after the image are the place on the screen, the start in the picture and the
    // size. 250 columns split into 120, 120 and 10, so two rows make six commands; the result
    // counts rows and not commands.
    EXPECT_EQ(stream->DrawPixels(image, 5, 50, 10, 1, 250, 2), 2);
    const std::vector<Command> sent = Sent();
    ASSERT_EQ(sent.size(), 6u);
    const int runs[] = {120, 120, 10};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Command& row = sent[static_cast<std::size_t>(i)];
        const int n = runs[i % 3];
        EXPECT_EQ(row.opcode, 9);
        // Two bytes a pixel and five in front of them: a full run of 120 makes a body of 245
        // bytes.
        ASSERT_EQ(row.body.size(), static_cast<std::size_t>(2 * n + 5));
        EXPECT_EQ(row.U16(0), 5 + 120 * (i % 3));
        EXPECT_EQ(row.U16(2), 50 + i / 3);
        EXPECT_EQ(row.U8(4), 16);
        EXPECT_EQ(row.U8(5), (10 + 120 * (i % 3)) & 0xFF);  // the source pixel's low byte: its column
        EXPECT_EQ(row.U8(6), 1 + i / 3);
    }
    // Nothing beyond the picture, and 32-bit pixels are not the remote's.
    EXPECT_EQ(stream->DrawPixels(image, 0, 0, 200, 0, 100, 1), 0);
    EXPECT_EQ(stream->DrawPixels(CRGBAImage(4, 4, 4), 0, 0, 0, 0, 4, 1), 0);
    EXPECT_TRUE(Sent().empty());
}

// The compiler halves the backslashes, so "A\\nB" reaches DrawText as A, backslash, n, B. Either
// case of n breaks the line, a doubled backslash gives one, and a backslash at the very end stays.
TEST_F(PK7Drawing, TextsBreakAtBackslashNAndStackAsAColumn) {
    const struct {
        const char16_t* text;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"A\\nB", {u"A", u"B"}},
        {u"A\\NB\\nC", {u"A", u"B", u"C"}},
        {u"C:\\\\X", {u"C:\\X"}},
        {u"A\\qB", {u"A\\B"}},  // another character after a backslash is dropped
        {u"End\\", {u"End\\"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front().size());
        stream->DrawText(c.text, 16, 0xFFFFFF, CQMRect(10, 100, 200, 40), 0);
        ASSERT_EQ(stream->PendingTexts(), static_cast<int>(c.lines.size()));
        std::vector<std::u16string> lines;
        for (int i = 0; i < stream->PendingTexts(); ++i) {
            CQMString text = stream->PendingText(i).text;
            lines.push_back(static_cast<const char16_t*>(text));
        }
        EXPECT_EQ(lines, c.lines);
        stream->ClearTexts();
    }
    stream->DrawText(u"A\\nB", 16, 0xFFFFFF, CQMRect(10, 100, 200, 40), 0);
    // Two lines of 16 make 32, which leaves 8 of the 40 rows; half of that goes above, so the
    // lines start at 104 and 120.
    EXPECT_EQ(stream->PendingText(0).rect, CQMRect(10, 104, 200, 16));
    EXPECT_EQ(stream->PendingText(1).rect, CQMRect(10, 120, 200, 16));
    stream->ClearTexts();
    stream->DrawText(u"", 16, 0, CQMRect(0, 0, 10, 10), 0);
    EXPECT_EQ(stream->PendingTexts(), 0);
}

TEST_F(PK7Drawing, TextsAreSentByFontGroupWithOneSelectionEach) {
    // With 16 already current, its group goes out first and needs no selection command.
    stream->SetFontSize(16);
    stream->DrawText(u"One", 16, 0x112233, CQMRect(0, 0, 100, 20), 0);
    stream->DrawText(u"Two", 20, 0x112233, CQMRect(0, 20, 100, 20), 0);
    stream->DrawText(u"Six", 16, 0x112233, CQMRect(0, 40, 100, 20), 0);
    // A size without its own font takes the nearest one, and is sent in that one's group.
    stream->DrawText(u"Ten", 19, 0x112233, CQMRect(0, 60, 100, 20), 0);
    // The queue is sorted by group but keeps its order within one: One and Six, then the selection
    // of font 20 by digest and offset 8, then Two and Ten. Font 20 stays current afterwards.
    stream->FlushTexts();
    const std::vector<Command> sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(TextOf(sent[0]), u"One");
    EXPECT_EQ(TextOf(sent[1]), u"Six");
    std::vector<std::uint8_t> select = Digest(fontFile);
    for (std::uint8_t b : Le(8)) select.push_back(b);
    EXPECT_EQ(sent[2], (Command{6, select}));
    EXPECT_EQ(TextOf(sent[3]), u"Two");
    EXPECT_EQ(TextOf(sent[4]), u"Ten");
    EXPECT_EQ(stream->FontSize(), 20);
    EXPECT_EQ(sent[0], Of(7, {0, 0}, {0x33, 0x22, 0x11, 0, 'O', 0, 'n', 0, 'e', 0}));
    EXPECT_EQ(stream->PendingTexts(), 0);
}

// "Wa" is 12 plus 5 wide. Halves are rounded down, so centring starts at 10 + 50 - 8 = 52, and
// right alignment leaves one pixel free at the edge.
TEST_F(PK7Drawing, TextsArePlacedByTheirAlignment) {
    stream->SetFontSize(16);
    const struct {
        int alignment;
        int x, y;
    } cases[] = {
        {0, 10, 100},
        {CPK7Stream::kCentre, 10 + 50 - 8, 100},  // "Wa" is 17 wide
        {CPK7Stream::kRight, 10 + 100 - 17 - 1, 100},
        {CPK7Stream::kMiddle, 10, 100 + 20 - 8},
        {CPK7Stream::kCentre | CPK7Stream::kMiddle, 52, 112},
    };
    // The texts share one font, so they leave in the order queued and the index of a command is
    // that of its case.
    for (const auto& c : cases) stream->DrawText(u"Wa", 16, 0, CQMRect(10, 100, 100, 40), c.alignment);
    stream->FlushTexts();
    const std::vector<Command> sent = Sent();
    ASSERT_EQ(sent.size(), std::size(cases));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].U16(0), cases[i].x);
        EXPECT_EQ(sent[i].U16(2), cases[i].y);
    }
}

TEST_F(PK7Drawing, ALineOfMoreThan123CharactersIsCutSoItsLengthByteHoldsIt) {
    stream->SetFontSize(16);
    stream->DrawText(std::u16string(130, u'a').c_str(), 16, 0, CQMRect(0, 0, 240, 20), 0);
    // At 1000 pixels wide the 130 letters would fit on the line, so it is the length limit that
    // cuts here and not the wrapping.
    stream->DrawWrappedText(std::u16string(130, u'b').c_str(), 16, 0, CQMRect(0, 0, 1000, 20), 0, 1);
    stream->FlushTexts();
    const std::vector<Command> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(TextOf(sent[0]), std::u16string(123, u'a'));
    // 8 bytes in front plus 2 times 123 make 254; one more character would make 256, which a byte
    // cannot hold.
    EXPECT_EQ(sent[0].body.size(), 254u);
    EXPECT_EQ(TextOf(sent[1]).size(), 123u);
}

TEST_F(PK7Drawing, WrappedTextBreaksAtSpacesAndShortensItsLastLine) {
    // 60 pixels: "Living " is 33, "Living Room" 58 and "Living Room L" 66.
    stream->DrawWrappedText(u"Living Room Lights", 16, 0, CQMRect(0, 0, 60, 60), 0, 3);
    std::vector<std::u16string> lines;
    for (int i = 0; i < stream->PendingTexts(); ++i) {
        CQMString text = stream->PendingText(i).text;
        lines.push_back(static_cast<const char16_t*>(text));
    }
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"Living Room", u"Lights"}));
    // Three lines were allowed but only two are used, and the column is centred by those: 60 less
    // 32 leaves 28, half of it above.
    EXPECT_EQ(stream->PendingText(0).rect, CQMRect(0, 14, 60, 16));
    stream->ClearTexts();
    // With two lines at most, everything after "Living" has to share the last one, which is
    // shortened and ends in three dots.
    stream->DrawWrappedText(u"Living Room Lights", 16, 0, CQMRect(0, 0, 40, 60), 0, 2);
    ASSERT_EQ(stream->PendingTexts(), 2);
    CQMString second = stream->PendingText(1).text;
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(second)), u"Room Li...");
    stream->ClearTexts();
}

// EndDrawing sends the waiting texts before its closing command, so "Hi" and its font selection
// fall inside the drawing. Command 1 carries 1 for a drawing and 0 for a direct one, and both
// kinds take a number.
TEST_F(PK7Drawing, DrawingsOpenAndCloseWithNumbersThatWrapAfter65535) {
    drawingNumber = 65535;
    stream->BeginDrawing();
    stream->DrawText(u"Hi", 16, 0, CQMRect(0, 0, 100, 20), 0);
    stream->EndDrawing();
    stream->BeginDirect();
    stream->EndDrawing();
    stream->SendFirmwareOffer(0x01020304);
    std::vector<std::uint8_t> select = Digest(fontFile);
    for (std::uint8_t b : Le(0)) select.push_back(b);
    const std::vector<Command> sent = Sent();
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[0], (Command{1, {1}}));
    EXPECT_EQ(sent[1], (Command{6, select}));
    EXPECT_EQ(TextOf(sent[2]), u"Hi");
    // The number fills the last four bytes, low byte first: FF FF 0 0 is 65535, and the next
    // drawing gets 0.
    EXPECT_EQ(sent[3], (Command{8, {1, 0, 0, 0xFF, 0xFF, 0, 0}}));
    EXPECT_EQ(sent[4], (Command{1, {0}}));
    EXPECT_EQ(sent[5], (Command{8, {1, 0, 0, 0, 0, 0, 0}}));
    // Unlike the other values checked here, this one is sent high byte first.
    EXPECT_EQ(sent[6], (Command{0, {1, 2, 3, 4}}));
}

TEST_F(PK7Drawing, ACommandNeverStraddlesTwoPackets) {
    stream->SetFontSize(16);
    for (int i = 0; i < 40; ++i) {
        stream->FillRect(i, i, 10, 10, 0x241B7E);  // bytes that are sent escaped
        stream->DrawText(std::u16string(60, u'$').c_str(), 16, 0x7E7E7E, CQMRect(0, i, 240, 20), 0);
        stream->FlushTexts();
    }
    // The test means something only if the commands fill several packets. The split itself is
    // checked in Sent, frame by frame, and the 80 below are two commands from each of 40 rounds.
    EXPECT_GT(stream->QueuedPackets(), 2);
    const std::vector<Command> sent = Sent();
    EXPECT_EQ(sent.size(), 80u);
}

TEST_F(PK7Drawing, WithoutFontsNoTextIsQueued) {
    // The stream was opened while fonts were there, so it has to look at the pointer when it draws
    // and cope with null, both when queueing and when flushing.
    fonts = nullptr;
    stream->DrawText(u"Hi", 16, 0, CQMRect(0, 0, 100, 20), 0);
    stream->DrawWrappedText(u"Hi", 16, 0, CQMRect(0, 0, 100, 20), 0, 2);
    EXPECT_EQ(stream->PendingTexts(), 0);
    stream->FlushTexts();
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
