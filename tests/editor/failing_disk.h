// Disks that refuse a save, for the tests of saving: a folder nothing can
// be written in, and a limit on file sizes that acts as a full disk.
#pragma once

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vantrel::test {

namespace fs = std::filesystem;

// Whether a file of that name can be made (it is removed again).
inline bool Creatable(const fs::path& probe)
{
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// A folder nothing can be written in, also for root (made immutable then).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& path) : path(path)
    {
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (Writable())
            SetImmutable(true);
        readOnly = !Writable();
    }
    ~ReadOnlyFolder()
    {
        if (immutable)
            SetImmutable(false);
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
    bool readOnly = false;

private:
    bool Writable() { return Creatable(path / "probe"); }
    void SetImmutable(bool on)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                immutable = on;
        }
        ::close(fd);
    }
    fs::path path;
    bool immutable = false;
};

// Files bigger than this cannot be written, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

} // namespace vantrel::test

