// The icons and pictures by name through the client server, from the panel folder of a fresh root.
#include <filesystem>

#include "platform/pngfile.h"
#include "varkel/panels/imageheader.h"
#include "varkel/panels/tests/houseservicesfixture.h"

namespace clientservertest {
namespace {

// The least a file of each kind holds to tell what it is: a GIF's screen descriptor, a JPEG whose
// frame header follows an application segment.
std::string Gif(int width, int height) {
    std::string gif = "GIF89a";
    // Width and height are 16 bits each, low byte first: 300 becomes 0x2c, 0x01. The braces append
    // a list of characters, so the zero bytes are kept and the result is 14 bytes long.
    gif += {static_cast<char>(width & 0xff), static_cast<char>(width >> 8), static_cast<char>(height & 0xff),
            static_cast<char>(height >> 8), 0, 0, 0, ';'};
    return gif;
}
// Each segment's length counts its own two bytes: 4 covers the length and "JF", and 11 covers the
// frame header up to the end marker. Sizes are high byte first with the height before the width,
// the reverse of the GIF in both respects.
std::string Jpeg(int width, int height) {
    std::string jpeg = {'\xff', '\xd8', '\xff', '\xe0', 0, 4, 'J', 'F'};
    jpeg += {'\xff', '\xc0', 0, 11, 8, static_cast<char>(height >> 8), static_cast<char>(height & 0xff),
             static_cast<char>(width >> 8), static_cast<char>(width & 0xff), 1, 1, 0x11, 0, '\xff', '\xd9'};
    return jpeg;
}

class PictureServiceTest : public HouseServicesTest {
protected:
    // Writes a grey picture, three bytes per pixel, at a path relative to the root and returns the
    // file's bytes for comparison. The content is PNG whatever extension the path has.
    std::string Png(const std::string& relative, int width, int height) {
        std::filesystem::create_directories((root.Path() / relative).parent_path());
        EXPECT_TRUE(platform::WritePng((root.Path() / relative).string(), width, height, std::vector<std::uint8_t>(width * height * 3, 0x80)));
        return root.ReadFile(relative);
    }
    // The reply to a request of that id for the name: its id, then its ints and bytes.
    std::optional<qmtest::WireRecord> Ask(RawClient& panel, std::int16_t id, const std::string& name) {
        // 61 is the sender id that the reply must carry back, whether it is the picture or the
        // refusal, 31.
        SendText(panel, 61, id, name);
        auto answer = panel.Next({31, 9117, 9125, 9129});
        EXPECT_TRUE(answer) << name;
        if (answer) { EXPECT_EQ(answer->senderId, 61); }
        return answer;
    }
    // Takes an explicit count because a record may pad its data, so the rest of the record can be
    // longer than the picture.
    static std::string Bytes(const qmtest::WireRecord& record, std::size_t at, std::size_t count) {
        return std::string(record.data.begin() + static_cast<long>(at), record.data.begin() + static_cast<long>(at + count));
    }
};

TEST_F(PictureServiceTest, AnIconIsServedByItsNameInAnyCaseWithTheFormatOfItsBytes) {
    // The stored names mix upper and lower case and three extensions, while the requests differ in
    // case and give no extension.
    const std::string png = Png("panel/icons/MAIN/96PT/TRANSPORT/PLAY.png", 12, 10);
    root.WriteFile("panel/icons/MAIN/96PT/Logo.GIF", Gif(40, 30));
    root.WriteFile("panel/icons/WEATHER/rain.jpeg", Jpeg(64, 48));
    auto panel = Panel();
    const struct {
        const char* name;
        int format;
        std::string bytes;
    } cases[] = {{"main\\96pt\\transport\\play", 5, png}, {"MAIN\\96PT\\LOGO", 1, Gif(40, 30)}, {"Weather\\Rain", 2, Jpeg(64, 48)}};
    for (const auto& c : cases) {
        auto answer = Ask(*panel, 9116, c.name);
        ASSERT_TRUE(answer && answer->messageId == 9117) << c.name;
        const auto ints = qmtest::Int32s(*answer);
        EXPECT_EQ(ints[0], c.format) << c.name;
        ASSERT_EQ(ints[1], static_cast<int>(c.bytes.size())) << c.name;
        // The picture starts at byte 8, after two 32-bit ints: its format and its length in bytes.
        EXPECT_EQ(Bytes(*answer, 8, c.bytes.size()), c.bytes) << c.name;
    }
}

TEST_F(PictureServiceTest, NamesThatLeaveTheFolderOrFindNothingFailAtOnce) {
    root.WriteFile("house.json", "{}");
    // A real picture, so the two links to it below are refused for where they lead and not for
    // what they hold.
    root.WriteFile("secret/inside.png", Png("secret/inside.png", 2, 2));
    root.WriteFile("panel/icons/TEXT.png", "not a picture");
    std::filesystem::create_directories(root.Path() / "panel/icons/OUT");
    // One link is to the file itself and the other to its directory, so a name can leave the
    // folder at its last part or on the way, without any ".." in it.
    std::filesystem::create_symlink(root.Path() / "secret/inside.png", root.Path() / "panel/icons/OUT/LINK.png");
    std::filesystem::create_symlink(root.Path() / "secret", root.Path() / "panel/icons/SECRET");
    auto panel = Panel();
    for (const char* name : {"MISSING", "..\\..\\house.json", "..\\house", "OUT\\LINK", "SECRET\\INSIDE", "TEXT", "", "OUT\\", "\\OUT\\LINK",
                             "OUT\\.\\LINK", "OUT/LINK"}) {
        auto answer = Ask(*panel, 9116, name);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->messageId, 31) << name;
    }
    // A request without a string must still be answered, or the panel would be left waiting.
    Send(*panel, 61, 9116);  // no name at all
    EXPECT_TRUE(panel->Next({31}));
}

TEST_F(PictureServiceTest, AChangedIconIsReadAgain) {
    root.WriteFile("panel/icons/I_HOME.gif", Gif(8, 8));
    auto panel = Panel();
    auto first = Ask(*panel, 9116, "I_HOME");
    ASSERT_TRUE(first && first->messageId == 9117);
    EXPECT_EQ(qmtest::Int32s(*first)[0], 1);
    const std::string png = Png("panel/icons/I_HOME.gif", 3, 3);  // a PNG now, under the old name
    // Both writes can fall within one tick of the file system's clock, so the time is moved five
    // seconds ahead to make the change visible in the file's time.
    std::filesystem::last_write_time(root.Path() / "panel/icons/I_HOME.gif",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    auto second = Ask(*panel, 9116, "i_home");
    ASSERT_TRUE(second && second->messageId == 9117);
    // The format goes from 1 to 5 although the file is still called .gif: it is told from the
    // bytes. The lower-case name must also lead to the new content, not to what was read for the
    // first spelling.
    EXPECT_EQ(qmtest::Int32s(*second)[0], 5);
    EXPECT_EQ(Bytes(*second, 8, png.size()), png);
}

// Request 9102 is answered by 9125 and 9128 by 9129. Both find a file with or without its
// extension in the name, and the type and size come from the file's header, as the file without an
// extension shows.
TEST_F(PictureServiceTest, PicturesByNameCarryTheirTypeAndSize) {
    Png("panel/pictures/dvd.png", 120, 90);
    root.WriteFile("panel/pictures/credits.gif", Gif(320, 240));
    root.WriteFile("panel/pictures/Porch", Jpeg(640, 480));  // as asked, without an extension
    auto panel = Panel();
    const struct {
        std::int16_t request;
        const char* name;
        std::vector<std::int32_t> head;  // reply, type, width, height
    } cases[] = {{9102, "DVD", {9125, 5, 120, 90}}, {9102, "credits.gif", {9125, 1, 320, 240}}, {9128, "porch", {9129, 2, 640, 480}},
                 {9128, "dvd.png", {9129, 5, 120, 90}}};
    for (const auto& c : cases) {
        auto answer = Ask(*panel, c.request, c.name);
        ASSERT_TRUE(answer) << c.name;
        const auto ints = qmtest::Int32s(*answer);
        EXPECT_EQ((std::vector<std::int32_t>{answer->messageId, ints[0], ints[1], ints[2]}), c.head) << c.name;
    }
    for (std::int16_t request : {9102, 9128}) EXPECT_EQ(Ask(*panel, request, "NOLOGO")->messageId, 31);
}

TEST(ImageHeader, TellsTheKindAndSizeOnlyFromWholeHeaders) {
    // The cut files end inside the size fields: nine bytes of the GIF lack the high byte of its
    // height, and 14 of the JPEG stop after the first byte of its height. In the case built with
    // jpeg.substr(8), a good frame header is present but comes after the start of the scan data,
    // so it must not be used. A segment length of 0 is invalid, as a length includes its own two
    // bytes.
    const std::string gif = Gif(300, 2), jpeg = Jpeg(1024, 768);
    const struct {
        std::string bytes;
        int format, width, height;
    } cases[] = {{gif, 1, 300, 2},
                 {jpeg, 2, 1024, 768},
                 {gif.substr(0, 9), 0, 0, 0},
                 {jpeg.substr(0, 14), 0, 0, 0},
                 {std::string("\xff\xd8\xff\xda\x00\x02", 6) + jpeg.substr(8), 0, 0, 0},  // the data before any frame
                 {std::string("\xff\xd8\xff\xe0\x00\x00", 6), 0, 0, 0},                 // a segment of length 0
                 {"GIF88a0000", 0, 0, 0},
                 {"", 0, 0, 0}};
    for (const auto& c : cases) {
        const auto header = ReadImageHeader(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        // Format 0 in the table stands for no header at all, and the size is compared just for the
        // cases where one was found.
        EXPECT_EQ(header ? header->format : 0, c.format) << c.bytes.size();
        if (header) { EXPECT_EQ(std::pair(header->width, header->height), std::pair(c.width, c.height)); }
    }
}

}  // namespace
}  // namespace clientservertest
