#pragma once
#include <memory>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergeproc.h"
#include "varkel/audio/coverclient.h"

class CHTMLPage;
class CTraceProducer;

// An HTTP page's picture written to the file, through a temporary file, only when every byte its
// "Content-Length:" announced came; the old file stays otherwise. True when it was written.
bool InstallPicture(const CHTMLPage& page, const std::u16string& file, CTraceProducer& tracer);

// The cover art of one library item of a third-generation server, fetched from its art port into
// the file and sent to each panel that asked for it.
class CImergeMSGetMediaArt : public CImergeProc {
public:
    CImergeMSGetMediaArt(std::string file, int mediaId) : m_file(std::move(file)), m_nMediaId(mediaId) {}

    void AddRequest(std::unique_ptr<CCoverClient> request) { m_requests.push_back(std::move(request)); }
    int DoProc(CImergeInterface* link, int socket) override;
    void FinishProc(CImergeInterface* link) override;
    // The request for the media id's picture.
    static std::string Request(int mediaId);

private:
    std::string m_file;
    int m_nMediaId;
    std::vector<std::unique_ptr<CCoverClient>> m_requests;
};
