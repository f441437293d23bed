#pragma once
// File permissions that hold in a test, also when the tests run as root: the work runs on a thread
// that gives up the capabilities which pass over them (capabilities belong to each thread).
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

namespace testsupport {

// Runs fn on such a thread and returns true; false (fn not run) when a file without read permission
// can still be read there.
inline bool RunWherePermissionsHold(const std::filesystem::path& scratch, const std::function<void()>& fn) {
    bool held = false;
    std::thread worker([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) == 0) {
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
                data[cap / 32].effective &= ~(1u << (cap % 32));
            syscall(SYS_capset, &header, data);
        }
        const std::filesystem::path probe = scratch / "permission-probe";
        const int made = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0);
        if (made >= 0) ::close(made);
        const int fd = ::open(probe.c_str(), O_RDONLY);
        if (fd >= 0) ::close(fd);
        ::unlink(probe.c_str());
        held = made >= 0 && fd < 0;
        if (held) fn();
    });
    worker.join();
    return held;
}

}  // namespace testsupport
