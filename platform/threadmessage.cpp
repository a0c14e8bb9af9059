#include "platform/threadmessage.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/rootfolder.h"

namespace platform {
namespace {

// One datagram: message, wParam, lParam, little-endian.
constexpr std::size_t kWireBytes = 4 + 8 + 8;

std::filesystem::path QueuePath(const std::string& name) { return RootFolder() / "run" / name; }

std::string ThreadQueueName(int threadId) { return "thread-" + std::to_string(threadId); }

// False when the path does not fit a socket address.
bool SocketAddress(const std::filesystem::path& path, sockaddr_un& address) {
    const std::string native = path.string();
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (native.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, native.c_str(), native.size() + 1);
    return true;
}

void PutLittleEndian(unsigned char* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t GetLittleEndian(const unsigned char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

// The sender's process id as the kernel attached it; 0 when it did not.
int SenderOf(msghdr& header) {
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_CREDENTIALS || c->cmsg_len < CMSG_LEN(sizeof(ucred)))
            continue;
        ucred credentials;
        std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
        return static_cast<int>(credentials.pid);
    }
    return 0;
}

}  // namespace

int CurrentThreadId() { return static_cast<int>(::gettid()); }

ThreadMessageQueue::ThreadMessageQueue() : ThreadMessageQueue(ThreadQueueName(CurrentThreadId())) {}

ThreadMessageQueue::ThreadMessageQueue(const std::string& name) : m_threadId(CurrentThreadId()), m_path(QueuePath(name)) {
    sockaddr_un address;
    if (!SocketAddress(m_path, address)) return;
    std::error_code ignored;
    std::filesystem::create_directories(m_path.parent_path(), ignored);
    // A name is reused once its owner has ended (thread ids are): what is left under it is stale.
    ::unlink(m_path.c_str());
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int passCredentials = 1;
    if (m_fd >= 0 && (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                      ::setsockopt(m_fd, SOL_SOCKET, SO_PASSCRED, &passCredentials, sizeof passCredentials) != 0)) {
        ::close(m_fd);
        m_fd = -1;
    }
}

ThreadMessageQueue::~ThreadMessageQueue() {
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(m_path.c_str());
}

bool ThreadMessageQueue::Take(ThreadMessage& message) {
    if (m_fd < 0) return false;
    for (;;) {
        unsigned char wire[kWireBytes + 1];
        iovec part{wire, sizeof wire};
        alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(ucred))];
        msghdr header{};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        ssize_t n = ::recvmsg(m_fd, &header, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) != kWireBytes) continue;  // not one of ours: dropped
        message.senderProcessId = SenderOf(header);
        message.message = static_cast<std::uint32_t>(GetLittleEndian(wire, 4));
        message.wParam = GetLittleEndian(wire + 4, 8);
        message.lParam = static_cast<std::int64_t>(GetLittleEndian(wire + 12, 8));
        return true;
    }
}

bool ThreadMessageQueue::WaitForMessage(int timeoutMs) {
    if (m_fd < 0) return false;
    pollfd waiting{m_fd, POLLIN, 0};
    int n;
    do {
        n = ::poll(&waiting, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    return n > 0 && (waiting.revents & POLLIN);
}

bool PostToThread(int threadId, const ThreadMessage& message) { return PostToQueue(ThreadQueueName(threadId), message); }

bool PostToQueue(const std::string& name, const ThreadMessage& message) {
    sockaddr_un address;
    if (!SocketAddress(QueuePath(name), address)) return false;
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    unsigned char wire[kWireBytes];
    PutLittleEndian(wire, message.message, 4);
    PutLittleEndian(wire + 4, message.wParam, 8);
    PutLittleEndian(wire + 12, static_cast<std::uint64_t>(message.lParam), 8);
    ssize_t n;
    do {
        n = ::sendto(fd, wire, sizeof wire, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    return n == static_cast<ssize_t>(kWireBytes);
}

}  // namespace platform
