// The matrix's reading of the chain's reply lines for its own unit.
#include "drivers/avswitch/switchtext.h"
#include "drivers/videostormdrv/videostorm.h"
#include "drivers/videostormdrv/videostormmodels.h"

namespace {

using avswitch::At;
using avswitch::DigitAt;
using namespace videostorm;

}  // namespace

// The whole id has to match, kind flag included; the first match wins.
int CVideoStorm::SourceIDOfInput(int inputId) const {
    for (int i = 0; i < MaxSources(); ++i)
        if (Source(i)->InputID() == inputId) return Source(i)->ID();
    return -1;
}

// Every matrix is offered every line, so lines of other units are dropped first. The order of the
// tests matters, since several kinds of line share a first letter.
void CVideoStorm::ParseReply(const char* line, int n, int unit) {
    if (unit != Unit() || n < 1) return;
    const char first = line[0];
    if (first == 'A' && m_nType == kCRM84) {
        const int output = DigitAt(line, n, 1);
        int input = DigitAt(line, n, 2);
        Trace(". Output %d  Input %d", output, input);
        // "A12D" is output 1 on coax input 2, id 0x102; with 'O' in the last place it would be
        // 0x202.
        if (n > 3 && line[3] == 'D') input += kCoax;
        if (n > 3 && line[3] == 'O') input += kOptical;
        CAudioZone* zone = ZoneByLogicalID(output);
        if (m_routeTimer.Elapsed() > kRouteGuardMs && zone) zone->RegisterCurrentSource(SourceIDOfInput(input));
    } else if (first == 'C' && At(line, n, 1, "F3")) {
        if (n > 3 && line[3] == 'F') {
            Trace(". System Power ON");
            // Only a change from off to on makes the poll due, so that the routes are read afresh;
            // repeated power lines in each status do not trigger further polls.
            if (!m_bUnitPower) {
                m_bUnitPower = 1;
                MakePollDue();
            }
        } else if (n > 3 && line[3] == 'T') {
            Trace(". System Power OFF");
            if (m_bUnitPower) {
                // Done once, at the change from on to off.
                for (int i = 0; i < NZones(); ++i) Zone(i)->RegisterIsOn(0, 1);
                m_bUnitPower = 0;
            }
        }
    } else if (first == 'C' && IsCMX()) {
        ParseRoute(line, n);
    } else if (At(line, n, 0, "C4") && m_nType == kCRM84) {
        m_bUnitPower = n > 2 && line[2] == 'F' ? 1 : 0;
        Trace(m_bUnitPower ? ". System Power ON" : ". System Power OFF");
    } else if (first == 'G') {
        ParseVolume(line, n);
    } else if (first == 'O' && m_nType == kCRM88 && !At(line, n, 0, "OK")) {
        ParseCRM88Route(line, n);
    }
}

// Reads output, input and kind from one character each. "C13O" on a CMX1616V is output 1, optical
// 3, which becomes input 11 and id 0x20B. An input of 0 registers the zone off even within the
// route guard; other routes wait until the guard has run out.
void CVideoStorm::ParseRoute(const char* line, int n) {
    const int output = DigitAt(line, n, 1);
    int input = DigitAt(line, n, 2);
    CAudioZone* zone = ZoneByLogicalID(output);
    if (!zone) return;
    if (input == 0) {
        Trace(". Output %d  Off", output);
        zone->RegisterIsOn(0, 0);
        return;
    }
    if (n > 3 && line[3] == 'C') {
        Trace(". Output %d  Input %d Coax", output, input);
        input += kCoax;
    } else if (n > 3 && line[3] == 'O') {
        Trace(". Output %d  Input %d TOS", output, input);
        // The wide matrices number their optical inputs after the eight coax ones.
        if (m_nType == kCMX1616V || m_nType == kCMX1616A) input += 8;
        input += kOptical;
    }
    if (m_routeTimer.Elapsed() <= kRouteGuardMs) return;
    const int id = SourceIDOfInput(input);
    // With the unit off, the source is noted without turning the zone on.
    if (m_bUnitPower)
        zone->RegisterSourceIsOn(id);
    else
        zone->RegisterCurrentSource(id);
}

// "G05127M" is output 5 at level 127, muted. The mute state is registered on every such report,
// while the level has to differ from the last known one and be outside the volume guard.
void CVideoStorm::ParseVolume(const char* line, int n) {
    if (n > 3 && line[3] == 'M') return;  // the echo of a mute
    const int level = avswitch::NumberAt(line, n, 3);
    const int tens = DigitAt(line, n, 1);
    const int ones = DigitAt(line, n, 2);
    // Unless both characters are digits the output is -1, so that half a number cannot address
    // another zone.
    const int output = tens >= 0 && tens <= 9 && ones >= 0 && ones <= 9 ? tens * 10 + ones : -1;
    const bool muted = n > 6 && line[6] == 'M';
    Trace(". Output %d  Volume %d", output, level);
    if (muted) Trace(".  Muted");
    CAudioZone* zone = ZoneByLogicalID(output);
    if (!zone) return;
    if (level != zone->m_nLastDeviceVolume && m_volumeTimer.Elapsed() > kVolumeGuardMs) {
        // Adding 2 makes up for the rounding down in SetZoneVolume: 50 was sent as 127, and 129 *
        // 100 / 255 gives 50 again, where 127 alone would give 49.
        zone->RegisterVolume((level + 2) * 100 / 255);
        zone->m_nLastDeviceVolume = level;
    }
    zone->RegisterMute(muted ? 1 : 0);
}

// Works like ParseRoute, but whatever is not marked 'O' counts as coax: "O13O" is id 0x203 on
// output 1.
void CVideoStorm::ParseCRM88Route(const char* line, int n) {
    const int output = DigitAt(line, n, 1);
    int input = DigitAt(line, n, 2);
    CAudioZone* zone = ZoneByLogicalID(output);
    if (!zone) return;
    if (input == 0) {
        Trace(". Output %d  Off", output);
        zone->RegisterIsOn(0, 0);
        return;
    }
    if (n > 3 && line[3] == 'O') {
        Trace(". Output %d  Input %d TOS", output, input);
        input += kOptical;
    } else {
        Trace(". Output %d  Input %d Coax", output, input);
        input += kCoax;
    }
    if (m_routeTimer.Elapsed() <= kRouteGuardMs) return;
    const int id = SourceIDOfInput(input);
    // An input that matches no source still means that the output is in use, so the zone is on
    // without a current source.
    if (id < 0) {
        zone->RegisterCurrentSource(-1);
        zone->RegisterIsOn(1, 1);
    } else if (m_bUnitPower) {
        zone->RegisterSourceIsOn(id);
    } else {
        zone->RegisterCurrentSource(id);
    }
}
