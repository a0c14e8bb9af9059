/*
 * Routes the tuners' shared traffic through whatever Link() returns at each call, so a detached
 * tuner sends nothing and takes no zone replies.
 */
#include "drivers/bkdrv/bktuner.h"

#include "drivers/bkdrv/bkdipclient.h"
#include "varkel/plugins/systemcomponentdef.h"

CBKTuner::CBKTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

int CBKTuner::Send(const std::string& text) const {
    const CBKDIPClient* link = Link();
    return link ? link->Command(text) : 0;
}

int CBKTuner::Ask(const std::string& text) const {
    const CBKDIPClient* link = Link();
    return link ? link->Query(text) : 0;
}

// Returns 1 even without a link, when Send drops the text and gives 0.
int CBKTuner::SeekUp(CAudioZone*) {
    Send("(0,S,I,0=18;)");
    return 1;
}

int CBKTuner::SeekDown(CAudioZone*) {
    Send("(0,S,I,0=E8;)");
    return 1;
}

bkdip::CZoneParameters CBKTuner::ZoneReply(char command, std::string_view body) const {
    if (!Link() || command != 'R') return {};
    return bkdip::ParseZoneParameters(body);
}
