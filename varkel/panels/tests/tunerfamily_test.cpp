// A tuner's state as the panels' server reads it while the tuner's driver writes it on its own
// threads (the ThreadSanitizer build of scripts/test runs this suite).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "common/qmmsg.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/panels/tunerfamily.h"
#include "varkel/runtime/narrowtext.h"

namespace {

TEST(TunerFamily, TheStationTextsAreReadWholeWhileTheDriverWritesThem) {
    CAudioTuner tuner(nullptr);
    tuner.SetStatus(CAudioTuner::kStatusFM, 981);
    std::atomic<bool> written{false};
    // Drivers store 8-bit and UTF-16 texts; a reader that converts one in place under a writer
    // would read freed bytes.
    std::thread driver([&] {
        for (int i = 0; i < 2000; ++i) {
            if (i % 2) tuner.m_strStation = "WDMO";
            else tuner.m_strStation = u"KQED";
            tuner.m_strTitle = i % 3 ? "First Song" : "";
        }
        written = true;
    });
    for (bool last = false; !last;) {
        last = written;
        CQMMSG record(0, 4002);
        CTunerFamily::PutTunerInfo(record, tuner);
        record.ResetRead();
        std::int32_t value = 0;
        for (int i = 0; i < 3; ++i) record.GetInt(&value);
        record.GetString();
        const std::string title = NarrowText(record.GetString()), station = NarrowText(record.GetString());
        ASSERT_TRUE(station.empty() || station == "WDMO" || station == "KQED") << station;
        ASSERT_TRUE(title.empty() || title == "First Song") << title;
    }
    driver.join();
}

}  // namespace
