/*
 * Puts a client server with the pool service on a loopback port, logs a raw panel client in and
 * decodes the status records it receives. Start has to succeed first, since it stores the
 * password, starts the server and creates the panel that PushUntil reads from; Stop drops the
 * panel before the server. ReadPanelStatus turns a record into the few fields the tests compare,
 * and PushUntil applies it to one push after another until one fits.
 */
#include "drivers/pooldrv/tests/poolpanel.h"

namespace pooltest {

PanelStatus ReadPanelStatus(const qmtest::WireRecord& record) {
    CQMMSG items = qmtest::RawClient::Items(record);
    PanelStatus status;
    std::int32_t value = 0, bodies = 0, n = 0;
    std::uint8_t byte = 0;
    items.GetInt(&status.connection);
    for (int i = 0; i < 8; ++i) items.GetBYTE(&byte);
    items.GetInt(&status.air);
    items.GetInt(&bodies);
    // The second bound keeps a larger count from writing past the two-element arrays.
    for (int body = 0; body < bodies && body < 2; ++body) {
        items.GetInt(&value);
        items.GetInt(&status.water[body]);
        items.GetInt(&value);
        items.GetInt(&status.setPoint[body]);
        items.GetInt(&value);
        items.GetInt(&value);
    }
    items.GetInt(&n);
    for (int i = 0; i < n; ++i) {
        std::int32_t id = 0, state = 0;
        items.GetInt(&id);
        items.GetInt(&state);
        for (int k = 0; k < 4; ++k) items.GetBYTE(&byte);
        status.circuits[id] = state;
    }
    return status;
}

bool PoolPanel::Start() {
    if (!CQMRegistry(CQMString("Connection")).WriteString(CQMString("Password"), CQMString(kPassword))) {
        ADD_FAILURE() << "no password";
        return false;
    }
    service.Register(server);
    CClientServer::Settings settings;
    // Port 0 lets the system pick a free port, which server.Port() then gives to the client.
    settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
    settings.pingPort = 0;
    settings.systemName = "Lakeside";
    if (!server.Start(settings)) {
        ADD_FAILURE() << "the client server did not start";
        return false;
    }
    panel = std::make_unique<qmtest::RawClient>(server.Port());
    if (!panel->LogIn(kPassword)) {
        ADD_FAILURE() << "the panel did not log in";
        return false;
    }
    return true;
}

void PoolPanel::Stop() {
    panel.reset();
    server.Stop();
}

std::optional<PanelStatus> PoolPanel::PushUntil(const std::function<bool(const PanelStatus&)>& shows) {
    // Looks at up to 20 pushes and gives each 2000 ms to arrive, so a state that does not come
    // ends in nullopt and not in a hang.
    for (int i = 0; i < 20; ++i) {
        const auto push = panel->Next({12500}, 2000);
        if (!push) return std::nullopt;
        const PanelStatus status = ReadPanelStatus(*push);
        if (shows(status)) return status;
    }
    return std::nullopt;
}

}  // namespace pooltest
