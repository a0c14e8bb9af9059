/*
 * Runs one blocking libcurl transfer and gathers its outcome in a CURLFetch. FetchURL keeps a
 * Transfer on its stack and hands it to two callbacks: Collect appends the body as it arrives, and
 * Check looks at the deadline and the caller's stop. Either callback can end the transfer through
 * its return value, and the flag it sets then tells why.
 */
#include "varkel/links/urlfetch.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/clock.h"

namespace {

// Holds references to FetchURL's result and to the caller's stop, so it is valid only while that
// call runs.
struct Transfer {
    CURLFetch& fetched;
    std::size_t maxBytes;
    std::uint32_t timeoutMs;
    const std::function<bool()>& stop;
    std::uint32_t started = platform::TickCount();
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    // A body of exactly maxBytes passes. With a cap of 1000 and 900 bytes held, a piece of 101 is
    // refused whole and the body stays at 900.
    if (transfer.fetched.body.size() + size * count > transfer.maxBytes) {
        transfer.fetched.tooLong = true;
        return 0;  // ends the transfer
    }
    transfer.fetched.body.append(data, size * count);
    return size * count;
}

// libcurl calls it about once a second also while nothing arrives.
int Check(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    // The unsigned difference stays right when the tick count wraps past zero.
    transfer.fetched.timedOut = platform::TickCount() - transfer.started >= transfer.timeoutMs;
    // Nonzero makes libcurl abort. An empty stop is tested first, because calling an empty
    // std::function throws.
    return transfer.fetched.timedOut || (transfer.stop && transfer.stop()) ? 1 : 0;
}

}  // namespace

CURLFetch FetchURL(const std::string& url, std::size_t maxBytes, std::uint32_t timeoutMs, long maxRedirects,
                   const std::function<bool()>& stop, bool http10) {
    static std::once_flag initialised;
    // The global set-up must run once before other libcurl use, even when several threads fetch at
    // the same time.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURLFetch fetched;
    CURL* curl = curl_easy_init();
    if (!curl) {
        fetched.error = "no transfer could be made";
        return fetched;
    }
    Transfer transfer{fetched, maxBytes, timeoutMs, stop};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    if (http10) curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    // Progress calls are off by default. Without this line libcurl would never call Check.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Check);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // In real time too, so a fetch ends when a clock that stands still never passes the deadline.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread: no alarm signals for the name lookup
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    const CURLcode result = curl_easy_perform(curl);
    // Must be read before the cleanup frees the handle. It stays 0 when no response came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.status);
    curl_easy_cleanup(curl);
    // This is libcurl's own real-time limit. When Check ended the transfer the result is another
    // code, and Check has already set the flag.
    if (result == CURLE_OPERATION_TIMEDOUT) fetched.timedOut = true;
    if (result != CURLE_OK) fetched.error = curl_easy_strerror(result);
    return fetched;
}
