#pragma once
#include <string>

class CGeneralCommThread;
class CMemoryFile;
class CTraceProducer;

// Album pictures from a media server's or a web service's address: one fetch of an "http://" or
// "https://" address (at most five redirects, the size cap and the wait), the picture written to a
// temporary file and renamed into place when it came whole (the old file stays until then). The
// file is a Windows path below the root folder.
class CGetCDArt {
public:
    static constexpr unsigned kWaitMs = 30000;
    static constexpr std::size_t kMaxPicture = 4 * 1024 * 1024;

    // Nonzero when the picture is in the file. The comm thread's stopping ends the wait.
    static int GetCoverArt(const std::string& url, const std::string& file, CTraceProducer* trace,
                           CGeneralCommThread* thread);
    // The same fetch, the picture appended to a file in memory.
    static int GetCoverArtFile(const std::string& url, CMemoryFile& file, CGeneralCommThread* thread,
                               CTraceProducer* trace);
    // The text percent-encoded for a URL's query: letters, digits and "-_.~" stay; with the flag
    // a space becomes "+".
    static std::string URLEncode(const std::string& text, int spaceAsPlus);
};
