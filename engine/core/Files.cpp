/*
 * Finds the player's data root and reads, writes and deletes files and folders, reporting failure
 * by return value plus an optional error text. The read functions share ReadWhole, which fills the
 * caller's buffer only on success. The write functions share WriteAtomic, which resolves links,
 * fills a temporary beside the target, syncs it and renames it into place. Temporary names carry
 * the process id, which RemoveStaleTemporaries reads back to tell leftovers from files still in
 * use. DataRootLock keeps a second process off the same data root through a lock on a file inside
 * it.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/core/Str.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Callers may pass null when they do not want the text.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string Quoted(const fs::path& p) {
    return Str('\'', p.string(), '\'');
}

// HOME comes first; when it is unset or empty the password database is asked. An empty result
// means neither knew.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // The call also returns 0 when the user has no entry, hence the test of found. pw_dir points
    // into buf, so it has to become a string before this function returns.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

template <class Out>
bool ReadWhole(const fs::path& file, uint64_t maxBytes, Out& out, bool* tooLarge, std::string* error) {
    // Cleared first, so a caller that sees true knows the size was the cause and not some other
    // failure.
    if (tooLarge) *tooLarge = false;
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (!fs::exists(status)) {
        SetError(error, Str(Quoted(file), ": no such file"));
        return false;
    }
    // Links are followed, so a link to a regular file passes. A pipe is turned away before the
    // open, which could otherwise wait for a writer.
    if (!fs::is_regular_file(status)) {
        SetError(error, Str(Quoted(file), ": not a regular file"));
        return false;
    }
    auto refuseSize = [&](uint64_t size) {
        if (tooLarge) *tooLarge = true;
        SetError(error,
                 Str(Quoted(file), ": ", size, " bytes, more than the ", maxBytes, " such a file can hold"));
        return false;
    };
    // Refuses an oversized file before reading it. If the size cannot be had, the check inside the
    // loop still applies.
    if (const uintmax_t size = fs::file_size(file, ec); !ec && size > maxBytes) return refuseSize(size);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, Str(Quoted(file), ": cannot open for reading (", std::strerror(errno), ")"));
        return false;
    }
    Out data;
    char chunk[65536];
    // The last read usually comes up short and fails while still delivering bytes, which gcount
    // catches. A file of 70000 bytes arrives as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        // It may grow while it is read.
        if (data.size() + static_cast<uint64_t>(in.gcount()) > maxBytes)
            return refuseSize(data.size() + static_cast<uint64_t>(in.gcount()));
        data.insert(data.end(), chunk, chunk + in.gcount());
    }
    if (in.bad()) {
        SetError(error, Str(Quoted(file), ": read error"));
        return false;
    }
    out = std::move(data);
    return true;
}

// The largest 64-bit value: no size can exceed it, so the limit checks never refuse.
constexpr uint64_t kNoLimit = ~uint64_t{0};

// "<name>.<digits>.<digits>.tmp" for the file name: the process id, or -1 when it is not one.
long TempOwner(const std::string& name, const std::string& fileName) {
    if (name.size() <= fileName.size() + 1 || name.compare(0, fileName.size(), fileName) != 0 ||
        name[fileName.size()] != '.' || !name.ends_with(".tmp"))
        return -1;
    // Cuts off the name with its dot and the four characters of ".tmp". For the file
    // "settings.json", the entry "settings.json.4242.7.tmp" leaves "4242.7", and the owner is
    // 4242.
    const std::string_view rest(name.data() + fileName.size() + 1, name.size() - fileName.size() - 1 - 4);
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return -1;
    auto digits = [](std::string_view d) {
        return d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(rest.substr(0, dot)) || !digits(rest.substr(dot + 1))) return -1;
    long pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dot, pid);
    // Too many digits for any process id: nobody's.
    return ec == std::errc() && end == rest.data() + dot ? pid : std::numeric_limits<long>::max();
}

bool ProcessGone(long pid) {
    // Zero and negative ids would address process groups in kill. The huge value TempOwner gives
    // for an overlong number also ends here, as gone.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return true;
    // Signal 0 only tests for existence. A refusal for lack of permission means the process is
    // there, so just ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool WriteAll(int fd, const char* p, size_t n) {
    // write may take fewer bytes than offered, so the loop goes on from where it stopped; an
    // interrupted call is repeated.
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

// Tries an absolute XDG_DATA_HOME, then .local/share in the home folder, and last a folder in the
// working directory.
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
    // fs::absolute gives an empty path when it fails; the path is then used as it was passed.
    if (root().empty()) root() = r;
}

const fs::path& Files::dataRoot() {
    // Makes the getters usable before SetDataRoot has been called.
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
    // The outcome decides, not the error code: a folder that existed already, or that another
    // process made meanwhile, is a success.
    if (fs::is_directory(dir, statEc)) return true;
    SetError(error,
             Str(Quoted(dir), ": cannot create folder (", ec ? ec.message() : "a file is in the way", ")"));
    return false;
}

bool Files::DeleteDirectory(const fs::path& dir, std::string* error) {
    std::error_code ec;
    // Looks at the entry itself without following links. A missing folder counts as deleted, and a
    // link to a folder is refused below, so its target is not emptied.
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
    return ReadWhole(file, kNoLimit, out, nullptr, error);
}

bool Files::ReadBytes(const fs::path& file, std::vector<uint8_t>& out, std::string* error) {
    return ReadWhole(file, kNoLimit, out, nullptr, error);
}

bool Files::ReadTextUpTo(const fs::path& file, uint64_t maxBytes, std::string& out, bool* tooLarge,
                         std::string* error) {
    return ReadWhole(file, maxBytes, out, tooLarge, error);
}

bool Files::ReadBytesUpTo(const fs::path& file, uint64_t maxBytes, std::vector<uint8_t>& out, bool* tooLarge,
                          std::string* error) {
    return ReadWhole(file, maxBytes, out, tooLarge, error);
}

bool Files::WriteText(const fs::path& file, std::string_view text, std::string* error) {
    return WriteAtomic(file, text.data(), text.size(), error);
}

bool Files::WriteBytes(const fs::path& file, std::span<const uint8_t> bytes, std::string* error) {
    return WriteAtomic(file, bytes.data(), bytes.size(), error);
}

fs::path Files::TempPathFor(const fs::path& file) {
    static std::atomic<unsigned long> count{0};
    fs::path tmp = file;
    // The shape must stay in step with what TempOwner parses. The counter keeps apart writes made
    // by several threads of one process.
    tmp += Str('.', static_cast<long>(::getpid()), '.', count.fetch_add(1), ".tmp");
    return tmp;
}

// Call it while this process is not writing the file: temporaries with its own id are removed too,
// since an earlier process may have had the same id.
int Files::RemoveStaleTemporaries(const fs::path& file) {
    const std::string fileName = file.filename().string();
    if (fileName.empty()) return 0;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const long self = static_cast<long>(::getpid());
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The plain "<name>.tmp" has to be caught before TempOwner, whose length sum counts two
        // separate dots and would drop below zero for it. It has no owner, so 0 marks it as
        // removable.
        const long owner = name == fileName + ".tmp" ? 0 : TempOwner(name, fileName);
        if (owner < 0 || (owner != self && owner != 0 && !ProcessGone(owner))) continue;
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc) && !entry.is_symlink(typeEc)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool Files::ResolveLinks(const fs::path& file, fs::path& out, std::string* error) {
    fs::path p = file;
    // As many hops as the system itself follows before it calls it a loop.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // A path that does not exist is no link either and ends the search, so a write through a
        // dangling link creates the link's target.
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            out = p;
            return true;
        }
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) {
            SetError(error, Str(Quoted(file), ": cannot read the link (", ec.message(), ")"));
            return false;
        }
        // A relative target counts from the link's own folder: /a/link pointing to ../b/file leads
        // to /b/file.
        p = target.is_absolute() ? target : (p.parent_path() / target).lexically_normal();
    }
    SetError(error, Str(Quoted(file), ": the links loop"));
    return false;
}

bool Files::IsDanglingLink(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return false;
    // The first check looked at the link itself; this one follows it to see whether anything is
    // there.
    return !fs::exists(fs::status(file, ec));
}

bool Files::WriteAtomic(const fs::path& file, const void* data, size_t size, std::string* error) {
    if (file.filename().empty()) {
        SetError(error, Str(Quoted(file), ": not a file name"));
        return false;
    }
    // A link is kept: the temporary goes beside its target, so the rename stays on one disk.
    fs::path target;
    if (!ResolveLinks(file, target, error)) return false;
    const std::string shown =
        target == file ? Quoted(file) : Str(Quoted(file), " (a link to ", Quoted(target), ")");
    fs::path tmp;
    // The error number is passed in because the close and unlink calls during cleanup may
    // overwrite errno.
    auto fail = [&](const char* what, int err) {
        SetError(error, Str(shown, ": ", what, " (", std::strerror(err), ")"));
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = -1;
    // A name already there is a leftover of a process with the same id; never write into it.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = TempPathFor(target);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; other errors would come back with the
        // next name as well.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int err = errno;
        SetError(error, Str(shown, ": cannot write (", std::strerror(err), ")"));
        return false;  // nothing of ours to remove
    }
    if (!WriteAll(fd, static_cast<const char*>(data), size)) {
        const int err = errno;
        ::close(fd);
        return fail("write failed", err);
    }
    // The data must be on disk before the rename. Otherwise a crash could leave the final name on
    // a file whose content never arrived.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("flush to disk failed", err);
    }
    if (::close(fd) != 0) return fail("close failed", errno);
    // Replaces the old file in one step: whoever opens the name gets the old content or the new,
    // not a mixture.
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("cannot replace the file", errno);
    // The rename itself reaches the disk with the folder's entry.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder is no error, because the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Judges the name purely as text, so the file need not exist. out is set only when the whole name
// has passed.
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
    // The <= lets a trailing slash show up as an empty last part: "a/" gives "a" and then "",
    // which is refused, as is "a//b".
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

DataRootLock::~DataRootLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

DataRootLock::Result DataRootLock::Acquire(const fs::path& root, std::string* error) {
    // An object that holds a lock reports success at once, without looking at the root passed in.
    if (fd_ >= 0) return Result::Locked;
    std::error_code ec;
    // Resolved the same way as in Files::SetDataRoot, so both arrive at the same folder.
    const fs::path dir = root.empty() ? Files::DefaultDataRoot() : fs::absolute(root, ec).lexically_normal();
    std::string why;
    if (!Files::CreateDirectories(dir, &why)) {
        SetError(error, why);
        return Result::Unavailable;
    }
    const fs::path file = dir / ".lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, Str(Quoted(file), ": cannot open the lock file (", std::strerror(errno), ")"));
        return Result::Unavailable;
    }
    // LOCK_NB returns at once instead of waiting. EWOULDBLOCK means someone else holds the lock;
    // other errors say that locking itself did not work.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            SetError(error, Str(Quoted(dir), ": the game is already running with this data folder (",
                                Quoted(file), " is locked); close it first"));
            return Result::HeldElsewhere;
        }
        SetError(error, Str(Quoted(file), ": cannot lock (", std::strerror(err), ")"));
        return Result::Unavailable;
    }
    // The lock lasts as long as this descriptor stays open, so the system also releases it when
    // the process dies. The .lock file stays behind and its mere presence means nothing.
    fd_ = fd;
    return Result::Locked;
}

}  // namespace engine
