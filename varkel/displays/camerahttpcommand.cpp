#include "varkel/displays/camerahttpcommand.h"

#include "platform/socket.h"
#include "varkel/displays/networkcamera.h"
#include "varkel/links/sendurl.h"

CCameraHTTPCommand::CCameraHTTPCommand(CNetworkCamera* camera, const std::string& text)
    : m_pCamera(camera), m_text(text.substr(0, kTextBytes - 1)) {}

CCameraHTTPCommand* CCameraHTTPCommand::TakeNext() {
    CCameraHTTPCommand* next = m_pNext;
    m_pNext = nullptr;
    return next;
}

int CCameraHTTPCommand::Run(void* first) {
    for (auto* command = static_cast<CCameraHTTPCommand*>(first); command;) {
        CNetworkCamera* camera = command->m_pCamera;
        const int socket = camera->Connect(false);
        if (socket < 0) {
            delete command;
            return -1;
        }
        camera->TraceRequest(command->m_text);
        SendURL(camera, socket, command->m_text);
        command->AfterSend(socket);
        platform::ShutdownSocketReceive(socket);
        platform::CloseSocketHandle(socket);
        CCameraHTTPCommand* next = command->TakeNext();
        delete command;
        command = next;
    }
    return 1;
}
