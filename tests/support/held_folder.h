// A test's game directory held as the game holds its own folder: the lock
// file as QLockFile makes it, naming this process.
#pragma once

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/folder_lock.h"

namespace verdano::testing {

inline void HoldFolder(const std::filesystem::path& dir) {
    char host[HOST_NAME_MAX + 1] = {};
    ::gethostname(host, sizeof host - 1);
    std::ofstream(FolderLockPath(dir), std::ios::binary | std::ios::trunc)
        << ::getpid() << "\nverdano\n" << host << "\n";
}

}  // namespace verdano::testing
