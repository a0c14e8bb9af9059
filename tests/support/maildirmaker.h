#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qmtest {

// Mail messages as RFC 5322 text with MIME parts, written into a Maildir (new/, cur/, tmp/) as a
// mail tool delivers them.
struct MailText {
    std::string from = "Ann Smith <ann@example.org>";
    std::string subject = "Hello";
    std::string date = "Tue, 15 Dec 2026 10:00:00 +0000";
    std::string plain;            // a text/plain part, when not empty
    std::string html;             // a text/html part, when not empty
    std::vector<std::uint8_t> inlineJpeg;  // an inline image/jpeg part, when not empty
    std::vector<std::uint8_t> pdf;         // an application/pdf attachment "report.pdf", when not empty
    std::string Text() const;
};

// Delivers the message into new/ under the unique name; its path.
std::filesystem::path Deliver(const std::filesystem::path& maildir, const std::string& unique, const MailText& mail);

}  // namespace qmtest
