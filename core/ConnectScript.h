#pragma once
// Network test client: connects to a test server and logs the connection and the disconnection.
// It connects only to the address in the stored setting "network_test_host" ("host" or
// "host:port", port 25000 by default); with none set it does nothing and says so once. Incoming
// data is read and dropped; nothing is sent.
#include <string>

#include "engine/core/Component.h"

namespace Rotmarch {

class ConnectScript : public engine::Component {
    ENGINE_COMPONENT(ConnectScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr const char* kHostKey = "network_test_host";
    static constexpr int kDefaultPort = 25000;

    // Splits "host" or "host:port"; false for an empty host or a port outside 1..65535.
    static bool ParseAddress(const std::string& text, std::string& host, int& port);

    enum class State { Idle, Connecting, Connected, Closed };
    State state() const { return state_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Close();

    int fd_ = -1;
    State state_ = State::Idle;
};

}  // namespace Rotmarch
