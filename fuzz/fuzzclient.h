#pragma once
#include <memory>

#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

// An in-process client of a service under fuzzing: known to the server host while it lives, and
// renewed (the old one gone, as a panel that drops its link) when the input says so.
template <typename Service>
class FuzzClient {
public:
    explicit FuzzClient(Service& service) : m_service(service) { Add(); }
    ~FuzzClient() { Remove(); }
    FuzzClient(const FuzzClient&) = delete;
    FuzzClient& operator=(const FuzzClient&) = delete;

    CServerClient* get() { return m_client.get(); }
    void Renew() {
        Remove();
        Add();
    }

private:
    void Add() {
        m_client = std::make_unique<CServerClient>(1);
        CServerHost::AddClient(m_client.get());
    }
    // Once the service's work for it has run: it leaves every list.
    void Remove() {
        m_service.Drain();
        CServerHost::RemoveClient(m_client.get());
        m_service.ClientGone(m_client.get());
    }

    Service& m_service;
    std::unique_ptr<CServerClient> m_client;
};
