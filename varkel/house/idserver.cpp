#include "varkel/house/idserver.h"

namespace {
std::atomic<int> g_nLast{0};
}

int CIDServer::NewID() { return ++g_nLast; }

void CIDServer::Reserve(int id) {
    int last = g_nLast.load();
    while (id > last && !g_nLast.compare_exchange_weak(last, id)) {
    }
}

void CIDServer::Reset() { g_nLast.store(0); }
