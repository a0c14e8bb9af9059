/*
 * Fetches a picture over HTTP and puts it in a file or in memory, and encodes text for URLs. Both
 * entry points go through FetchPicture, which hands over a body just when the whole answer passed
 * its checks, so a failed fetch never touches the target.
 */
#include "varkel/audio/getcdart.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "common/memoryfile.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/urlfetch.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr long kMaxRedirects = 5;

// An http or https address without line breaks or spaces, which would end a request line early.
bool IsPictureAddress(const std::string& url) {
    const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    return scheme && url.find_first_of("\r\n ") == std::string::npos;
}

bool WriteFile(const std::string& file, const std::string& body) {
    const std::filesystem::path target = platform::MapPath(platform::FromUtf8(file));
    std::filesystem::path temporary = target;
    // The suffix follows the full name, cover.jpg.part for cover.jpg, which keeps both in one
    // folder and lets the rename replace the old picture in one step.
    temporary += ".part";
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    {
        // The inner block closes the stream before the rename. A failed open or write shows up at
        // the flush.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

// The picture at the address, fetched whole: a 2xx answer with a body, within the size cap.
bool FetchPicture(const std::string& url, std::string& body, CTraceProducer* trace, CGeneralCommThread* thread) {
    if (!IsPictureAddress(url)) {
        if (trace) trace->Trace(". refused picture address");
        return false;
    }
    CURLFetch fetched = FetchURL(url, CGetCDArt::kMaxPicture, CGetCDArt::kWaitMs, kMaxRedirects,
                                 [thread] { return thread && thread->ShutDownFlag(); }, true);
    // A 204 or an empty 200 counts as failure too, as there is no picture to keep.
    if (!fetched.error.empty() || fetched.tooLong || fetched.status < 200 || fetched.status > 299 || fetched.body.empty())
        return false;
    body = std::move(fetched.body);
    return true;
}

}  // namespace

int CGetCDArt::GetCoverArt(const std::string& url, const std::string& file, CTraceProducer* trace,
                           CGeneralCommThread* thread) {
    std::string body;
    return FetchPicture(url, body, trace, thread) && WriteFile(file, body) ? 1 : 0;
}

int CGetCDArt::GetCoverArtFile(const std::string& url, CMemoryFile& file, CGeneralCommThread* thread, CTraceProducer* trace) {
    std::string body;
    if (!FetchPicture(url, body, trace, thread)) return 0;
    // The size cap of 4 MiB keeps the cast to int in range.
    return file.Write(body.data(), static_cast<int>(body.size())) ? 1 : 0;
}

// Works byte by byte: "a b&c" becomes "a+b%26c" with the flag and "a%20b%26c" without. A real plus
// turns into %2B, so it can't be taken for a space.
std::string CGetCDArt::URLEncode(const std::string& text, int spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // isalnum is undefined for negative values, which a plain char above 127 can have.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else if (c == ' ' && spaceAsPlus) {
            encoded += '+';
        } else {
            encoded += '%';
            // The high half comes first: 0x26 gives "2", then "6".
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}
