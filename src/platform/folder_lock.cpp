/*
 * Tells whether this process holds a folder's lock, by reading the lock file, and remembers which
 * files it put in place itself. NoteOwnFile stores a file's identity under its normalised path,
 * and IsOwnFile compares it with the file there now. Both use one map for the whole process,
 * guarded by its mutex.
 */
#include "platform/folder_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/record_file.h"

namespace verdano {
namespace {

// Without a newline the rest of the text is the line, and later calls give empty lines.
std::string_view Line(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

// What tells a file apart from another one made at the same path later.
struct Identity {
    dev_t Device = 0;
    ino_t Inode = 0;
    // An inode number can be reused after a removal, so the change time counts too; a later write
    // or mode change alters it, so a note must follow the last change.
    long long ChangedSeconds = 0;
    long ChangedNanoseconds = 0;
    bool operator==(const Identity&) const = default;
};

bool IdentityOf(const std::filesystem::path& path, Identity& id) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino, static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec};
    return true;
}

struct OwnFiles {
    std::mutex Mutex;
    std::map<std::string, Identity> Files;
};

OwnFiles& Own() {
    static OwnFiles own;
    return own;
}

}  // namespace

std::filesystem::path FolderLockPath(const std::filesystem::path& dir) { return dir / "VERDANO.LCK"; }

bool HoldsFolderLock(const std::filesystem::path& dir) {
    const auto text = ReadWholeFile(FolderLockPath(dir));
    if (!text || text->size() > 4096) return false;
    std::string_view rest = *text;
    const std::string_view pid = Line(rest);
    Line(rest);  // the program's name
    const std::string_view host = Line(rest);
    if (pid != std::to_string(::getpid())) return false;
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte stays zero, as gethostname need not end a cut name. Without a host to compare,
    // the process number decides alone.
    if (host.empty() || ::gethostname(name, sizeof name - 1) != 0) return true;
    return host == name;
}

void NoteOwnFile(const std::filesystem::path& path) {
    Identity id;
    OwnFiles& own = Own();
    const std::lock_guard<std::mutex> hold(own.Mutex);
    // A file that cannot be looked up loses its old note.
    if (IdentityOf(path, id)) own.Files[path.lexically_normal().string()] = id;
    else own.Files.erase(path.lexically_normal().string());
}

bool IsOwnFile(const std::filesystem::path& path) {
    Identity id;
    if (!IdentityOf(path, id)) return false;
    OwnFiles& own = Own();
    const std::lock_guard<std::mutex> hold(own.Mutex);
    const auto it = own.Files.find(path.lexically_normal().string());
    return it != own.Files.end() && it->second == id;
}

}  // namespace verdano
