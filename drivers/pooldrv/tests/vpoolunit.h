#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "drivers/pooldrv/vpoolcontroller.h"
#include "platform/clock.h"
#include "tests/support/temproot.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace pooltest {

// One status change as the event log holds it.
struct StatusRecord {
    std::string time;  // "2026-09-19 07:00"
    int id = 0;
    int value = 0;
};

// A virtual pool controller of its own, in a core without a house, on the fake clock; its event
// log is read back from the call log.
class VirtualPoolUnit : public testing::Test {
protected:
    VirtualPoolUnit() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        pool.SetID(41);
    }
    ~VirtualPoolUnit() override {
        CHVACServer::ClearOutside();
        CCallLog::Enable(false);
    }
    // The records of the controller in the order written.
    static std::vector<StatusRecord> Records() {
        std::vector<StatusRecord> records;
        for (const std::string& entry : CCallLog::Entries()) {
            StatusRecord r;
            char time[17] = {};
            unsigned bytes[8] = {};
            if (std::sscanf(entry.c_str(), "EventRecord(41, %16[0-9: -], %x %x %x %x %x %x %x %x)", time, &bytes[0], &bytes[1], &bytes[2],
                            &bytes[3], &bytes[4], &bytes[5], &bytes[6], &bytes[7]) != 9)
                continue;
            r.time = time;
            r.id = static_cast<int>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
            r.value = static_cast<int>(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24);
            records.push_back(r);
        }
        return records;
    }
    // "YYYY-MM-DD hh:mm" of a time.
    static std::string Text(const CQMTime& t) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute());
        return text;
    }
    static CQMTime At(int month, int day, int hour, int minute) {
        CQMTime t;
        t.SetRaw(2026, month, 0, day, hour, minute, 0, 0);
        return t;
    }
    // Installed, its history made: the idle pass forgets the thread once it has ended.
    void InstallAndWait() {
        pool.Install();
        while (!pool.HistoryFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pool.OnComponentIdle();
    }
    int Status(int id) const { return pool.StatusInt(id); }

    qmtest::TempRoot root;
    platform::FakeClock clock;
    CSystem system;
    CSystemComponentDef def{12000, "Virtual Pool Controller", "", 0, 0};
    CVirtualPoolController pool{&def};
};

}  // namespace pooltest
