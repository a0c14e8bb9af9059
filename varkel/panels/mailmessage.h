#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One mail file read with GMime, as the e-mail pages show it: the list's summary, and the body as
// parts of paragraphs (type 1) and pictures (type 3, JPEGs encoded here at most kMaxPictureWidth
// wide, so only pixels reach a panel). Text comes from the text/plain parts, or from an HTML-only
// message through libxml2's HTML parser with network access off (nothing is fetched or run); each
// attachment is one line with its name and size and is never decoded, opened or run.
struct CMailSummary {
    std::optional<std::int64_t> dateMs;  // the Date header, since the Unix epoch
    std::string sender;                  // display name, else address (UTF-8)
    std::string subject;                 // decoded (UTF-8)
};

struct CMailPart {
    int type = 1;
    std::vector<std::string> paragraphs;  // type 1 (UTF-8)
    std::vector<std::uint8_t> jpeg;       // type 3
};

static constexpr int kMaxPictureWidth = 640;

std::optional<CMailSummary> ReadMailSummary(const std::vector<std::uint8_t>& file);
std::optional<std::vector<CMailPart>> ReadMailBody(const std::vector<std::uint8_t>& file);
