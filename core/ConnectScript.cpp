/*
 * Runs one non-blocking TCP connection from the component's frame calls. Start reads and parses
 * the stored address, resolves it and begins connecting; Update then polls the socket once a
 * frame, first for the result of the connect, later for data or the end of the stream. Failures
 * and disconnection go through Close, and no retry follows.
 */
#include "core/ConnectScript.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Prefs.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ConnectScript)

void ConnectScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

// The last colon separates the port: "box:80" gives box and 80, while "box" has no colon and keeps
// the default port. Both outputs may have been written even when the result is false.
bool ConnectScript::ParseAddress(const std::string& text, std::string& host, int& port) {
    const std::string t(engine::TrimWhiteSpace(text));
    port = kDefaultPort;
    const size_t colon = t.rfind(':');
    host = t.substr(0, colon);
    if (colon != std::string::npos && !engine::ParseInt(std::string_view(t).substr(colon + 1), port))
        return false;
    return !host.empty() && port >= 1 && port <= 65535;
}

void ConnectScript::Start() {
    const std::string address = engine::Prefs::GetString(kHostKey);
    if (address.empty()) {
        engine::Debug::Log(std::string("[ConnectScript] no test server set (stored setting \"") + kHostKey +
                           "\"); not connecting");
        return;
    }
    std::string host;
    int port = 0;
    if (!ParseAddress(address, host, port)) {
        engine::Debug::LogError(std::string("[ConnectScript] stored setting \"") + kHostKey + "\" = \"" +
                                address + "\" is not host or host:port; not connecting");
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service string is a decimal port, so no service name lookup is needed.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    // The lookup is synchronous: Start waits here until the name is resolved or fails.
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0 || !found) {
        engine::Debug::LogError("[ConnectScript] cannot resolve \"" + host + "\": " + gai_strerror(rc));
        return;
    }
    fd_ = socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    // EINPROGRESS is the normal answer of a non-blocking connect. The log line comes before
    // freeaddrinfo and Close, since either may change errno.
    if (fd_ < 0 || (connect(fd_, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS)) {
        engine::Debug::LogError("[ConnectScript] cannot connect to " + address + ": " + std::strerror(errno));
        freeaddrinfo(found);
        Close();
        return;
    }
    freeaddrinfo(found);
    // Set even if the connect finished at once; the first Update with a writable socket confirms
    // it.
    state_ = State::Connecting;
}

void ConnectScript::Update() {
    if (fd_ < 0) return;
    // A pending connect reports its end as writability, so POLLIN is of use only once connected.
    pollfd pfd{fd_, static_cast<short>(state_ == State::Connecting ? POLLOUT : POLLIN), 0};
    // The timeout of 0 keeps the frame from waiting on the network.
    if (poll(&pfd, 1, 0) <= 0) return;
    if (state_ == State::Connecting) {
        int err = 0;
        socklen_t len = sizeof err;
        // A failed connect also wakes the poll, so the outcome has to be read from SO_ERROR.
        getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) {
            engine::Debug::LogError(std::string("[ConnectScript] failed to connect: ") + std::strerror(err));
            Close();
            return;
        }
        state_ = State::Connected;
        engine::Debug::Log("Get Connected...");
        return;
    }
    char buf[512];
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    // A result of 0 means the peer closed the stream and falls through to Close. The listed errors
    // are temporary and keep the connection.
    if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))) return;  // dropped
    engine::Debug::Log("DisConnected...");
    Close();
}

// Resetting fd_ to -1 makes a repeated call harmless and stops Update at its first test.
void ConnectScript::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    state_ = State::Closed;
}

void ConnectScript::OnDestroy() {
    Close();
}

}  // namespace Rotmarch
