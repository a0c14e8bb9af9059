/*
 * Sends a chain of prepared requests one after another, each on a fresh connection that is closed
 * without its reply being read here, and deletes the commands as it goes.
 */
#include "drivers/sonycamdrv/sonyhttpcommand.h"

#include "drivers/sonycamdrv/sonycamera.h"
#include "platform/socket.h"
#include "varkel/links/sendurl.h"

CSonyHTTPCommand::CSonyHTTPCommand(CSonyCamera* camera, const std::string& text)
    : m_pCamera(camera), m_text(text.substr(0, kTextBytes - 1)) {}

CSonyHTTPCommand* CSonyHTTPCommand::TakeNext() {
    CSonyHTTPCommand* next = m_pNext;
    m_pNext = nullptr;
    return next;
}

int CSonyHTTPCommand::Run(void* first) {
    for (auto* command = static_cast<CSonyHTTPCommand*>(first); command;) {
        CSonyCamera* camera = command->m_pCamera;
        const int socket = camera->Connect(false);
        if (socket < 0) {
            delete command;
            return -1;
        }
        camera->TraceRequest(command->m_text);
        SendURL(camera, socket, command->m_text);
        platform::ShutdownSocketReceive(socket);
        platform::CloseSocketHandle(socket);
        // Detached before the delete, because the destructor deletes whatever still hangs on
        // m_pNext and would take the unsent rest along.
        CSonyHTTPCommand* next = command->TakeNext();
        delete command;
        command = next;
    }
    return 1;
}
