// What media systems tell the audio service: their play queue changed, a picture they were asked
// for arrived.
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/house/systemcomponent.h"

void CAudioServer::PlaylistChanged(CSystemComponent* component) {
    CCallLog::Record("PlaylistChanged(%d)", component ? component->ID() : 0);
    // The panels' side compares what it last sent of the source with what it holds now.
    if (CAudioListener* listener = Listener()) listener->SourceChanged(component);
}

void CAudioServer::RegisterSearchUpdate(int kind, int requestId, const std::string& first, const std::string& second,
                                        const std::string& file, int found) {
    CCallLog::Record("RegisterSearchUpdate(%d, %d, %s, %s, %s, %d)", kind, requestId, first.c_str(), second.c_str(),
                     file.c_str(), found);
}
