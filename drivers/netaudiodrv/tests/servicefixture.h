#pragma once
// A core of its own with the plug-in loaded and a recording audio system, a panel client, and
// the test service on the recorder.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/netaudiodrv/tests/testservice.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/recordingaudiosystem.h"
#include "varkel/runtime/serverclient.h"

namespace netaudiotest {

class ServiceTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadHouse(QM_NETAUDIODRV_PLUGIN, R"({ "components": [ { "name": "Recorder", "type": 5990 } ] })"));
        recorder = Component<CRecordingAudioSystem>("Recorder");
        ASSERT_NE(recorder, nullptr);
        service = std::make_unique<TestService>(recorder);
        CServerHost::AddClient(&panel);
    }
    void TearDown() override { CServerHost::RemoveClient(&panel); }

    // The records the panel got with that message id.
    std::vector<std::unique_ptr<CQMMSG>> Received(std::int16_t messageId) {
        std::vector<std::unique_ptr<CQMMSG>> found;
        for (const auto& bytes : panel.Received()) {
            const auto* header = reinterpret_cast<const QMT_HEADER*>(bytes.data());
            if (header->nMessageID == messageId) found.emplace_back(CQMMSG(header).CreateCopy());
        }
        return found;
    }
    bool Commanded(int command) const {
        return CCallLog::Contains("PlayerCommand(" + std::to_string(recorder->ID()) + ", " + std::to_string(command) + ")");
    }

    CRecordingAudioSystem* recorder = nullptr;
    std::unique_ptr<TestService> service;
    CServerClient panel{9};
};

}  // namespace netaudiotest
