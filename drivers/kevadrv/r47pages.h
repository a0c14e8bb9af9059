#pragma once
#include <string>

#include "common/qmoblist.h"
#include "common/qmstring.h"

class CAudioZone;
class CKEVAInterface;
class CKEVAR47;

// The R47 family's configuration pages, one text setting at a time on the link (comm thread).
// Each operation gives 1 on success and 0 at the first unanswered query or refused command.
class CR47Pages {
public:
    CR47Pages(CKEVAR47* controller, CKEVAInterface* link, int mask)
        : m_pController(controller), m_pLink(link), m_nMask(mask) {}

    int Read(int pageId, CAudioZone* zone);
    // Names, sources, zone settings and local inputs, as the page asks for them.
    int Write(int pageId, CQMObList& objects);
    // LED, display time-out and video programming, by the feature word.
    int WriteController();

    // Routing value and its wire text: 12 binary digits, bit 0 first.
    static std::string RoutingText(int routing);
    static int RoutingValue(const std::string& text);

private:
    bool InMask(int zoneIndex) const;
    bool Value(const CQMString& query, std::string& value);
    bool Set(const CQMString& command, int addPrefix = 1);
    void Progress(int step, int steps, int item, int items, const char* text);

    int ReadSources();
    int ReadZones();
    int ReadGroups();
    int ReadController();
    int ReadVideoProgramming();
    int WriteNames(CQMObList& objects);
    int WriteName(int zoneIndex);
    int WriteSources(CQMObList& objects);
    int WriteZones(CQMObList& objects);
    int WriteGroups();
    int WriteVideoProgramming();
    int WriteLocalInputs(CQMObList& objects);

    CKEVAR47* m_pController;
    CKEVAInterface* m_pLink;
    int m_nMask;
};
