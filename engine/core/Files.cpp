#include "engine/core/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/Str.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string Quoted(const fs::path& p) {
    return Str('\'', p.string(), '\'');
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

template <class Out>
bool ReadWhole(const fs::path& file, Out& out, std::string* error) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (!fs::exists(status)) {
        SetError(error, Str(Quoted(file), ": no such file"));
        return false;
    }
    if (!fs::is_regular_file(status)) {
        SetError(error, Str(Quoted(file), ": not a regular file"));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, Str(Quoted(file), ": cannot open for reading (", std::strerror(errno), ")"));
        return false;
    }
    Out data;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        data.insert(data.end(), chunk, chunk + in.gcount());
    if (in.bad()) {
        SetError(error, Str(Quoted(file), ": read error"));
        return false;
    }
    out = std::move(data);
    return true;
}

bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

fs::path& Files::root() {
    static fs::path r;
    return r;
}

fs::path Files::DefaultDataRoot() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "rotmarch";
    const std::string home = HomeFolder();
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "rotmarch";
    std::error_code ec;
    return fs::current_path(ec) / "rotmarch-data";
}

void Files::SetDataRoot(const fs::path& r) {
    // Absolute, so a later change of the working folder cannot move the player's files.
    std::error_code ec;
    root() = r.empty() ? DefaultDataRoot() : fs::absolute(r, ec).lexically_normal();
    if (root().empty()) root() = r;
}

const fs::path& Files::dataRoot() {
    if (root().empty()) root() = DefaultDataRoot();
    return root();
}

fs::path Files::dataFolder() {
    return dataRoot() / "Data";
}
fs::path Files::documentsFolder() {
    return dataRoot() / "Documents";
}

bool Files::DirectoryExists(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

bool Files::CreateDirectories(const fs::path& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code statEc;
    if (fs::is_directory(dir, statEc)) return true;
    SetError(error,
             Str(Quoted(dir), ": cannot create folder (", ec ? ec.message() : "a file is in the way", ")"));
    return false;
}

bool Files::DeleteDirectory(const fs::path& dir, std::string* error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(dir, ec))) return true;
    if (!fs::is_directory(fs::symlink_status(dir, ec))) {
        SetError(error, Str(Quoted(dir), ": not a folder"));
        return false;
    }
    fs::remove_all(dir, ec);
    if (ec) {
        SetError(error, Str(Quoted(dir), ": cannot delete folder (", ec.message(), ")"));
        return false;
    }
    return true;
}

bool Files::FileExists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool Files::ReadText(const fs::path& file, std::string& out, std::string* error) {
    return ReadWhole(file, out, error);
}

bool Files::ReadBytes(const fs::path& file, std::vector<uint8_t>& out, std::string* error) {
    return ReadWhole(file, out, error);
}

bool Files::WriteText(const fs::path& file, std::string_view text, std::string* error) {
    return WriteAtomic(file, text.data(), text.size(), error);
}

bool Files::WriteBytes(const fs::path& file, std::span<const uint8_t> bytes, std::string* error) {
    return WriteAtomic(file, bytes.data(), bytes.size(), error);
}

fs::path Files::TempPathFor(const fs::path& file) {
    fs::path tmp = file;
    tmp += ".tmp";
    return tmp;
}

bool Files::WriteAtomic(const fs::path& file, const void* data, size_t size, std::string* error) {
    const fs::path tmp = TempPathFor(file);
    auto fail = [&](const char* what, int err) {
        SetError(error, Str(Quoted(file), ": ", what, " (", std::strerror(err), ")"));
        ::unlink(tmp.c_str());
        return false;
    };
    if (file.filename().empty()) {
        SetError(error, Str(Quoted(file), ": not a file name"));
        return false;
    }
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        SetError(error, Str(Quoted(file), ": cannot write (", std::strerror(err), ")"));
        return false;  // the temporary is not ours to remove: it may be a folder in the way
    }
    if (!WriteAll(fd, static_cast<const char*>(data), size)) {
        const int err = errno;
        ::close(fd);
        return fail("write failed", err);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("flush to disk failed", err);
    }
    if (::close(fd) != 0) return fail("close failed", errno);
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot replace the file", errno);
    // The rename itself reaches the disk with the folder's entry.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::SafeJoin(const fs::path& folder, std::string_view name, fs::path& out, std::string* error,
                     bool allowSubfolders) {
    auto refuse = [&](const char* why) {
        SetError(error,
                 Str("file name '", name, "' refused: ", why, " (it must stay inside ", Quoted(folder), ")"));
        return false;
    };
    if (name.empty()) return refuse("empty");
    if (name.find('\0') != std::string_view::npos) return refuse("contains a NUL character");
    if (name.find('\\') != std::string_view::npos) return refuse("contains a backslash");
    if (name.front() == '/') return refuse("absolute path");
    if (!allowSubfolders && name.find('/') != std::string_view::npos)
        return refuse("contains a folder separator");
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return refuse("empty folder name");
        if (part == "." || part == "..") return refuse("'.' or '..' in the path");
        start = end + 1;
    }
    out = folder / fs::path(std::string(name));
    return true;
}

}  // namespace engine
