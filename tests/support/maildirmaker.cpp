/*
 * Builds a message's text and places it in a Maildir. Text chooses between a single body and a
 * multipart one from the fields that are filled, and Deliver writes the result under tmp/ before
 * moving it into new/.
 */
#include "tests/support/maildirmaker.h"

#include <fstream>
#include <functional>

#include "common/base64.h"

namespace qmtest {

std::string MailText::Text() const {
    // The Message-ID is a hash of subject and bodies, so mails that differ only in sender, date or
    // attachments share it.
    std::string text = "From: " + from + "\r\nTo: home@example.org\r\nSubject: " + subject + "\r\nDate: " + date +
                       "\r\nMessage-ID: <" + std::to_string(std::hash<std::string>()(subject + plain + html)) + "@example.org>\r\nMIME-Version: 1.0\r\n";
    // A single text body needs no parts; an image, a PDF or both text forms together do.
    const bool multipart = !inlineJpeg.empty() || !pdf.empty() || (!plain.empty() && !html.empty());
    if (!multipart) {
        // With neither body set, this gives a text/html mail with an empty body.
        const bool isHtml = plain.empty();
        return text + "Content-Type: text/" + (isHtml ? "html" : "plain") + "; charset=utf-8\r\n\r\n" + (isHtml ? html : plain) + "\r\n";
    }
    const std::string boundary = "=-=part-boundary=-=";
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    if (!plain.empty()) text += "--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + plain + "\r\n";
    if (!html.empty()) text += "--" + boundary + "\r\nContent-Type: text/html; charset=utf-8\r\n\r\n" + html + "\r\n";
    if (!inlineJpeg.empty())
        text += "--" + boundary + "\r\nContent-Type: image/jpeg\r\nContent-Disposition: inline\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                Base64Lines(inlineJpeg) + "\r\n";
    if (!pdf.empty())
        text += "--" + boundary +
                "\r\nContent-Type: application/pdf; name=\"report.pdf\"\r\nContent-Disposition: attachment; filename=\"report.pdf\"\r\n"
                "Content-Transfer-Encoding: base64\r\n\r\n" +
                Base64Lines(pdf) + "\r\n";
    return text + "--" + boundary + "--\r\n";
}

std::filesystem::path Deliver(const std::filesystem::path& maildir, const std::string& unique, const MailText& mail) {
    for (const char* sub : {"new", "cur", "tmp"}) std::filesystem::create_directories(maildir / sub);
    const std::filesystem::path path = maildir / "new" / unique;
    // The temporary stream is closed at the end of this statement, so the file is written out
    // before the rename. A reader watching new/ therefore doesn't meet a half-written message.
    std::ofstream(maildir / "tmp" / unique, std::ios::binary) << mail.Text();
    std::filesystem::rename(maildir / "tmp" / unique, path);
    return path;
}

}  // namespace qmtest
