// A tiny file system of its own (a tmpfs) mounted on a folder, for the tests
// of saving onto a full disk or into a folder that takes no new file: root,
// who runs the tests, passes every permission check, but not these limits.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>

#include <sys/mount.h>

namespace vantrel::test {

class SmallDisk {
public:
    // bytes: the room for file contents; files: how many files and folders
    // it holds, its own root folder included.
    SmallDisk(const std::filesystem::path& folder, unsigned long bytes, unsigned long files) : folder(folder)
    {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes) + ",nr_inodes=" + std::to_string(files);
        mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(folder.c_str(), MNT_DETACH);
    }

    // False where this process may not mount (not root, no capability);
    // the test is skipped then.
    bool mounted = false;

private:
    std::filesystem::path folder;
};

} // namespace vantrel::test
