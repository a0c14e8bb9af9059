#include "drivers/korbixdrv/jd6procs.h"

#include "drivers/korbixdrv/bq2interface.h"

bool CJD6RebootProc::EnterBootLoader(CBQ2Interface* bq2) {
    CKorbixMsg message(CBQ2Interface::kBootLoader);
    return bq2->SendMessage(message, 0) && bq2->WaitForByte(KorbixFrame::kStart, kEntryMs) && bq2->WaitForByte(KorbixFrame::kStart, kEntryMs);
}

bool CJD6RebootProc::Command(CBQ2Interface* bq2, std::uint8_t letter) {
    return bq2->SendRawByte(letter) && bq2->WaitForByte(letter, kAnswerMs) && bq2->WaitForByte('a', kAnswerMs);
}

int CJD6RebootProc::Execute(CBQ2Interface* bq2) { return EnterBootLoader(bq2) && Command(bq2, 'R') ? 1 : 0; }

int CJD6FirmwareProc::Execute(CBQ2Interface* bq2) {
    // The download itself comes with the keypad flash procedures; until then the converter is
    // left running the firmware it has.
    bq2->Trace("JD6 firmware %08X due, not downloaded", bq2->FileVersion());
    return 0;
}
