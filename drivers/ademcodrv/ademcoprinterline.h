#pragma once
#include <string>

// One line of the panel's event printer, in its columns: 'P' and the partition digit at 0 and 1,
// the event's keyword within the first 33 characters, the zone or user number in 33-35 between
// blanks at 32 and 36, 'S' at 44 when it names a zone, and the zone's name from 50 on.
struct CAdemcoPrinterLine {
    enum Keyword { kNone, kArmedStay, kArmed, kRecentArm, kBurglary, kBurgRestore, kDisarmed, kCancel, kFault, kRestore, kFireRestore };
    enum Form { kInvalid, kPartitionOnly, kBadZone, kZone };

    // kInvalid: not a printer line; kPartitionOnly: no zone part (too short for one, or an
    // event that names none); kBadZone: its zone part is malformed.
    Form form = kInvalid;
    Keyword keyword = kNone;
    int partition = -1;
    int zone = -1;
    std::string name;

    static CAdemcoPrinterLine Parse(const std::string& line);
    // The zone faulted (burglary, fault) or restored (burglary restore, restore).
    bool ZoneFaulted() const { return keyword == kBurglary || keyword == kFault; }
};
