/*
 * Reads a mail from memory in two independent ways, each parsing the bytes anew. ReadMailSummary
 * takes only headers. ReadMailBody walks the MIME tree with VisitPart, which gathers text,
 * pictures and attachment lines in a Walk, and then decides whether the HTML is needed and puts
 * the parts in their final order. Both return no value when no message can be built.
 */
#include "varkel/panels/mailmessage.h"

#include <gmime/gmime.h>
#include <libxml/HTMLparser.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <sstream>

#include "varkel/runtime/photopicture.h"

namespace {

// GMime objects are reference counted GObjects, so the owning pointer gives back its reference
// instead of deleting.
template <typename T>
struct Unref {
    void operator()(T* object) const {
        if (object) g_object_unref(object);
    }
};
using Message = std::unique_ptr<GMimeMessage, Unref<GMimeMessage>>;

Message Parse(const std::vector<std::uint8_t>& file) {
    static std::once_flag started;
    // GMime must be initialised before its first use, and call_once keeps that to a single run
    // even when several threads parse their first mail together.
    std::call_once(started, [] { g_mime_init(); });
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(reinterpret_cast<const char*>(file.data()), file.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    Message message(g_mime_parser_construct_message(parser, nullptr));
    // Only the local references end here; the message has its own owner by now.
    g_object_unref(parser);
    g_object_unref(stream);
    return message;
}

// The part's content with its transfer encoding undone.
std::vector<std::uint8_t> Decoded(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    GMimeStream* memory = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(content, memory);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory));
    // The byte array belongs to the memory stream, so it is copied out before the stream is
    // released.
    std::vector<std::uint8_t> out(bytes->data, bytes->data + bytes->len);
    g_object_unref(memory);
    return out;
}

// The size of an attachment without decoding it: its encoded length, less base64's overhead.
std::int64_t AttachmentSize(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    GMimeStream* stream = content ? g_mime_data_wrapper_get_stream(content) : nullptr;
    const std::int64_t length = stream ? g_mime_stream_length(stream) : 0;
    // Base64 writes 3 bytes as 4 characters, so 4000 encoded characters count as 3000 bytes, with
    // line breaks and padding making this an estimate. An unknown length of -1 becomes 0 on either
    // branch: -3 / 4 truncates to 0, and max lifts the plain -1.
    return g_mime_part_get_content_encoding(part) == GMIME_CONTENT_ENCODING_BASE64 ? length * 3 / 4 : std::max<std::int64_t>(length, 0);
}

// Each line becomes one paragraph and blank lines stay as empty ones: "a\r\n\r\nb" gives "a", ""
// and "b". A final newline adds no extra entry.
std::vector<std::string> Paragraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        paragraphs.push_back(line);
    }
    return paragraphs;
}

bool IsBlock(const char* name) {
    static const char* const kBlocks[] = {"p", "br", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "table", "ul", "ol"};
    for (const char* block : kBlocks)
        if (xmlStrcasecmp(reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(block)) == 0) return true;
    return false;
}

// Walks siblings in the loop and children by recursion, so text comes out in document order; a
// null node adds nothing. A block element starts and ends on a line of its own without doubling
// breaks: "<p>a</p><p>b</p>" gives "a\nb\n", which Paragraphs splits into "a" and "b".
void CollectText(xmlNode* node, std::string& text) {
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE && node->content) text += reinterpret_cast<const char*>(node->content);
        if (node->type != XML_ELEMENT_NODE) continue;
        const char* name = reinterpret_cast<const char*>(node->name);
        if (xmlStrcasecmp(node->name, BAD_CAST "script") == 0 || xmlStrcasecmp(node->name, BAD_CAST "style") == 0) continue;
        if (IsBlock(name) && !text.empty() && text.back() != '\n') text += '\n';
        CollectText(node->children, text);
        if (IsBlock(name) && !text.empty() && text.back() != '\n') text += '\n';
    }
}

// The text of an HTML part, read with the network off; scripts and styles are left out.
std::string HtmlText(const std::string& html) {
    // The encoding is given outright because GMime has already converted the text to UTF-8; a
    // charset declared inside the HTML would no longer match the bytes.
    htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                         HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER);
    if (!document) return {};
    std::string text;
    CollectText(xmlDocGetRootElement(document), text);
    xmlFreeDoc(document);
    return text;
}

// What VisitPart collects across its calls. HTML waits apart from the parts because a plain text
// part, which makes it unnecessary, may still come later in the walk.
struct Walk {
    std::vector<CMailPart> parts;
    std::vector<std::string> html;
    std::vector<std::string> attachments;
    bool plain = false;
};

void VisitPart(GMimeObject*, GMimeObject* object, gpointer data) {
    auto& walk = *static_cast<Walk*>(data);
    // Containers such as multiparts are not parts themselves; the walk visits their children
    // separately.
    if (!GMIME_IS_PART(object)) return;
    GMimePart* part = GMIME_PART(object);
    GMimeContentType* type = g_mime_object_get_content_type(object);
    // Tested before the content type, so an attached picture or text file is only listed and never
    // reaches the decoding below.
    if (g_mime_part_is_attachment(part)) {
        const char* name = g_mime_part_get_filename(part);
        // The size is rounded up to whole KB: 3000 bytes give (3000 + 1023) / 1024 = 3.
        walk.attachments.push_back(std::string("Attachment: ") + (name ? name : "unnamed") + " (" +
                                   std::to_string((AttachmentSize(part) + 1023) / 1024) + " KB)");
        return;
    }
    if (GMIME_IS_TEXT_PART(object) && g_mime_content_type_is_type(type, "text", "plain")) {
        char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(object));
        walk.parts.push_back({1, Paragraphs(text ? text : ""), {}});
        g_free(text);
        walk.plain = true;
    } else if (GMIME_IS_TEXT_PART(object) && g_mime_content_type_is_type(type, "text", "html")) {
        char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(object));
        walk.html.emplace_back(text ? text : "");
        g_free(text);
    } else if (g_mime_content_type_is_type(type, "image", "jpeg") || g_mime_content_type_is_type(type, "image", "png")) {
        std::optional<CRgbImage> image = DecodePicture(Decoded(part), kMaxPictureWidth, 4 * kMaxPictureWidth);
        // A picture that cannot be decoded is dropped without failing the rest of the body.
        if (image) walk.parts.push_back({3, {}, EncodeJpeg(FitInto(*image, kMaxPictureWidth, image->height))});
    }
}

}  // namespace

std::optional<CMailSummary> ReadMailSummary(const std::vector<std::uint8_t>& file) {
    Message message = Parse(file);
    if (!message) return std::nullopt;
    CMailSummary summary;
    // GMime's strings and addresses belong to the message, so they are copied into the summary
    // while it is alive.
    if (const char* subject = g_mime_message_get_subject(message.get())) summary.subject = subject;
    InternetAddressList* from = g_mime_message_get_from(message.get());
    if (from && internet_address_list_length(from) > 0) {
        InternetAddress* address = internet_address_list_get_address(from, 0);
        const char* name = internet_address_get_name(address);
        if (name && *name)
            summary.sender = name;
        else if (INTERNET_ADDRESS_IS_MAILBOX(address) && internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))
            summary.sender = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
    }
    // GLib counts whole seconds. Without a date the field stays empty, which lets
    // CMailAccount::List fall back to the file's time.
    if (GDateTime* date = g_mime_message_get_date(message.get())) summary.dateMs = g_date_time_to_unix(date) * 1000;
    return summary;
}

std::optional<std::vector<CMailPart>> ReadMailBody(const std::vector<std::uint8_t>& file) {
    Message message = Parse(file);
    if (!message) return std::nullopt;
    Walk walk;
    g_mime_message_foreach(message.get(), VisitPart, &walk);
    // HTML text goes in front of the pictures already collected, and is converted only when no
    // plain part was found.
    if (!walk.plain)
        for (const std::string& html : walk.html) walk.parts.insert(walk.parts.begin(), {1, Paragraphs(HtmlText(html)), {}});
    // Added last, so the attachment lines close the body as a single part.
    if (!walk.attachments.empty()) walk.parts.push_back({1, walk.attachments, {}});
    return walk.parts;
}
