#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "drivers/pooldrv/jandycontroller.h"
#include "platform/clock.h"
#include "tests/support/temproot.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace pooltest {

// A Jandy controller of its own, in a core without a house and without a line: the test gives it
// the adapter's lines and reads what it queued.
class JandyUnit : public testing::Test {
protected:
    JandyUnit() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        jandy.SetTraceOn(1);
    }
    ~JandyUnit() override { CCallLog::Enable(false); }
    void Feed(const std::string& bytes) {
        jandy.ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    void Lines(std::initializer_list<const char*> lines) {
        for (const char* line : lines) Feed(std::string(line) + "\r\n");
    }
    // Everything queued that is due now, in the order it would go.
    std::vector<std::string> Queued() {
        std::vector<std::string> texts;
        while (auto command = jandy.Queues().Take()) texts.push_back(command->Text());
        return texts;
    }
    std::string Traces() const { return root.ReadFile(CSystem::kTraceFile); }
    int TraceCount(const std::string& text) const {
        const std::string traces = Traces();
        int n = 0;
        for (std::size_t at = traces.find(text); at != std::string::npos; at = traces.find(text, at + 1)) ++n;
        return n;
    }
    int Status(int id) const { return jandy.StatusInt(id); }
    // The configuration job answered by lines as the adapter would (null: a question left
    // unanswered). It runs on its own thread and waits on the fake clock, which moves on until
    // the job's next step.
    void Configure(const char* solar, const char* model, const char* options) {
        jandy.Reset();
        AdvanceUntil([&] { return jandy.Queues().NControl() > 0; });
        Queued();
        if (solar) Lines({solar});
        AdvanceUntil([&] { return jandy.Queues().NControl() > 0; });
        if (model) Lines({model});
        if (options) Lines({options});
        AdvanceUntil([&] { return CCallLog::Contains("BroadcastConfigUpdate(100, Done, 0)"); });
        Queued();
    }
    void AdvanceUntil(const std::function<bool()>& done) {
        while (!done()) {
            clock.Advance(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<int> DeviceIds() const {
        std::vector<int> ids;
        for (int i = 0; i < jandy.NCircuits(); ++i) ids.push_back(jandy.Circuit(i)->deviceId);
        return ids;
    }

    qmtest::TempRoot root;
    platform::FakeClock clock;
    CSystem system;
    CSystemComponentDef def{12002, "Jandy AquaLink RS", "", 0, 0};
    CJandyController jandy{&def};
};

}  // namespace pooltest
