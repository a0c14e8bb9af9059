// Mail files: plain, HTML only (with a script and a style), multipart with an inline JPEG and a
// PDF attachment, and one cut in the middle of its parts.
#include "brevant/graphics/tests/jpegmaker.h"
#include "fuzz/seeds.h"
#include "tests/support/maildirmaker.h"

void WriteMailMessageSeeds(const std::filesystem::path& root) {
    qmtest::MailText plain;
    plain.plain = "Two lines\nof text";
    WriteSeed(root, "mailmessage", "plain", plain.Text());
    qmtest::MailText html;
    html.subject = "=?utf-8?q?Gr=C3=BC=C3=9Fe?=";
    html.html = "<html><script>x()</script><style>p{}</style><p>Hi<br>there</p><a href=\"http://example.org/\">link</a></html>";
    WriteSeed(root, "mailmessage", "html", html.Text());
    qmtest::MailText mixed;
    mixed.plain = "With a picture";
    mixed.inlineJpeg = MakeJpeg(24, 16, [](int x, int) { return Rgb8{x * 9, 40, 200}; });
    mixed.pdf = {'%', 'P', 'D', 'F', '-', '1', '.', '4'};
    const std::string text = mixed.Text();
    WriteSeed(root, "mailmessage", "mixed", text);
    WriteSeed(root, "mailmessage", "cut", text.substr(0, text.size() / 2));
}
