#pragma once
#include <memory>
#include <string>

#include "common/qmmsg.h"
#include "varkel/house/house.h"
#include "varkel/house/housemodes.h"
#include "varkel/panels/houseservices.h"
#include "varkel/panels/panelanswers.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/panels/tests/clientserverfixture.h"

namespace clientservertest {

// The controller's own services and the start-up answers on a client server on loopback, in a fresh root, configured from
// a house file's text; panels are raw clients logged in with the controller's password.
class HouseServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CQMRegistry(CQMString("Connection")).WriteString(CQMString("Password"), CQMString(kPassword.c_str())));
        ASSERT_TRUE(CTraceServer::Instance().Open((root.Path() / CSystem::kTraceFile).string()));
        Start(R"({})");
    }
    void TearDown() override {
        server.reset();
        services.reset();
        CHouseModes::Set({}, 0);
        CTraceServer::Instance().Close();
    }
    bool Traced(const std::string& text) const { return root.ReadFile(CSystem::kTraceFile).find(text) != std::string::npos; }
    // Starts the server again (a restart of the gateway) with the house of this text.
    void Start(const std::string& houseText) {
        server.reset();
        services.reset();
        CHouse house;
        std::string error;
        ASSERT_TRUE(ParseHouse(houseText, &house, &error)) << error;
        services = std::make_unique<CHouseServices>(folder);
        services->Configure(house);
        server = std::make_unique<CClientServer>();
        RegisterPanelAnswers(*server, folder, "Lakeside");
        services->Register(*server);
        CClientServer::Settings settings;
        settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
        settings.pingPort = 0;
        ASSERT_TRUE(server->Start(settings));
    }
    std::unique_ptr<RawClient> Panel() {
        auto panel = std::make_unique<RawClient>(server->Port());
        EXPECT_TRUE(panel->LogIn(kPassword));
        return panel;
    }
    static void Send(RawClient& panel, std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values = {}) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        panel.SendRecord(qmtest::WireRecord::From(record));
    }
    static void SendText(RawClient& panel, std::int16_t sender, std::int16_t id, const std::string& text) {
        CQMMSG record(sender, id);
        record.PutString(CQMString(text.c_str()));
        panel.SendRecord(qmtest::WireRecord::From(record));
    }
    static CQMMSG Read(const qmtest::WireRecord& record) {
        const auto bytes = record.Bytes();
        const CQMMSG view(reinterpret_cast<const QMT_HEADER*>(bytes.data()));  // reads the bytes in place
        CQMMSG copy(view);
        return copy;
    }
    // Asks a list of texts (id → id + 1: a count, then that many entries of perEntry texts).
    static std::optional<std::vector<std::string>> TextList(RawClient& panel, std::int16_t id, int perEntry = 1) {
        Send(panel, 44, id);
        auto list = panel.Next({static_cast<std::int16_t>(id + 1)});
        if (!list || list->senderId != 44) return std::nullopt;
        CQMMSG record = Read(*list);
        std::int32_t count = 0;
        if (!record.GetInt(&count)) return std::nullopt;
        std::vector<std::string> texts;
        for (int i = 0; i < count * perEntry; ++i) texts.push_back(Text(record));
        return texts;
    }
    static std::string Text(CQMMSG& record) {
        CQMString text;
        record.GetString(text);
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }

    qmtest::TempRoot root;
    CPanelFolder folder;
    std::unique_ptr<CHouseServices> services;
    std::unique_ptr<CClientServer> server;
};

}  // namespace clientservertest
