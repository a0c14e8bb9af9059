// Fills a demo root (QM_ROOT) with what the demo house's messaging and photos tabs show: pictures
// drawn here in two albums, one voice message of a few tones and a Maildir of two messages, one
// with an inline picture.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "common/base64.h"
#include "platform/rootfolder.h"
#include "varkel/runtime/photopicture.h"
#include "varkel/panels/voicemailbox.h"
#include "varkel/panels/waveclip.h"

namespace {

// A picture of 640 x 480: a sky of the colour above a ground of the other, with a sun.
CRgbImage Scene(int skyR, int skyG, int skyB, int groundR, int groundG, int groundB, int sunX) {
    CRgbImage image{640, 480, std::vector<std::uint8_t>(640 * 480 * 3)};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The disc reaches down to row 159 at most, well above the highest ground, so sun and
            // ground never overlap.
            const bool sun = std::hypot(x - sunX, y - 110) < 50;
            // The edge of the ground is a wave around row 300. At x = 0 the ground starts at row
            // 301, at x = 94 at row 320.
            const bool ground = y > 300 + static_cast<int>(20 * std::sin(x / 60.0));
            // Rows follow one another without padding, three bytes a pixel: x = 2, y = 1 starts at
            // byte (640 + 2) * 3 = 1926.
            std::uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            p[0] = static_cast<std::uint8_t>(sun ? 255 : ground ? groundR : skyR);
            p[1] = static_cast<std::uint8_t>(sun ? 220 : ground ? groundG : skyG);
            p[2] = static_cast<std::uint8_t>(sun ? 60 : ground ? groundB : skyB);
        }
    return image;
}

// An existing file is overwritten. Failing to create the folder throws, while a failed open or
// write is reported as false.
bool WritePicture(const std::filesystem::path& path, const CRgbImage& image) {
    std::filesystem::create_directories(path.parent_path());
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(image, 90);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    // A stream that did not open ignores the write and stays failed, so this one test covers both
    // steps.
    return static_cast<bool>(out);
}

bool WriteMail(const std::filesystem::path& maildir, const std::string& unique, const std::string& text) {
    for (const char* sub : {"new", "cur", "tmp"}) std::filesystem::create_directories(maildir / sub);
    // Delivered as a mail tool does: written in tmp/, then moved into new/.
    std::ofstream(maildir / "tmp" / unique, std::ios::binary) << text;
    std::error_code error;
    // The stream above is a temporary, closed at the end of its statement, so the text is out of
    // its buffer before the move. A reader of new/ therefore does not meet a half-written message.
    // Failure, such as a missing tmp file, lands in error instead of throwing.
    std::filesystem::rename(maildir / "tmp" / unique, maildir / "new" / unique, error);
    return !error;
}

bool WriteMaildir(const std::filesystem::path& maildir) {
    const std::string plain =
        "From: Ann Smith <ann@example.org>\r\nTo: home@example.org\r\nSubject: Dinner on Friday\r\n"
        "Date: Mon, 14 Dec 2026 18:30:00 +0000\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
        "Shall we meet at seven?\r\nAnn\r\n";
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(Scene(90, 160, 230, 230, 210, 150, 480), 80);
    // The boundary in the header must match the separator lines, which add two dashes in front
    // and, for the last one, two more behind. The empty line after each group of headers starts
    // the body.
    const std::string picture =
        "From: Bob <bob@example.org>\r\nTo: home@example.org\r\nSubject: The beach today\r\n"
        "Date: Wed, 16 Dec 2026 15:10:00 +0000\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"demo-part\"\r\n\r\n"
        "--demo-part\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nThe sea was calm all afternoon.\r\n"
        "--demo-part\r\nContent-Type: image/jpeg\r\nContent-Disposition: inline\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
        Base64Lines(jpeg) + "\r\n--demo-part--\r\n";
    // Both messages pass through the same folders, so their file names must differ.
    return WriteMail(maildir, "1765800000.demo1.quillmont", plain) && WriteMail(maildir, "1765900000.demo2.quillmont", picture);
}

}  // namespace

int main() {
    const std::filesystem::path photos = platform::MapPath(u"\\photos");
    // The first failure stops the chain, and the later steps test written first, so they are
    // skipped too.
    bool written = WritePicture(photos / "Beach" / "Noon.jpg", Scene(90, 160, 230, 230, 210, 150, 480)) &&
                   WritePicture(photos / "Beach" / "Evening.jpg", Scene(230, 120, 70, 200, 170, 120, 320)) &&
                   WritePicture(photos / "Garden" / "Lawn.jpg", Scene(120, 180, 240, 60, 150, 60, 160)) &&
                   WritePicture(photos / "Garden" / "Hedge.jpg", Scene(150, 200, 250, 30, 100, 40, 540));
    const std::filesystem::path maildir = platform::MapPath(u"\\Maildir");
    std::error_code error;
    // Any existing folder counts, whatever it holds, so running the program again does not deliver
    // the mail twice. If the check itself fails, exists gives false and the delivery is tried.
    if (!std::filesystem::exists(maildir, error)) written = written && WriteMaildir(maildir);
    CVoiceMailbox mailbox("Family");
    // Loading has to come before the test for emptiness, or messages stored earlier would go
    // unnoticed and another would be added.
    mailbox.Load();
    if (mailbox.Messages().empty()) {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        // The time is in milliseconds, so 15 * 60 * 1000 = 900000 dates the message a quarter of
        // an hour back.
        written = written && mailbox.Add(1, MakeTones({{523, 300}, {659, 300}, {784, 300}, {0, 200}, {1047, 600}}),
                                         now.count() - 15 * 60 * 1000, "Kitchen");
    }
    if (!written) std::fprintf(stderr, "democontent: the demo's pictures, voice message or mail could not be written\n");
    return written ? 0 : 1;
}
