#include "platform/store/FolderLock.h"

#include "platform/base/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

FolderLock::FolderLock(const std::string& folder, Log& log) {
    if (folder.empty()) return;
#ifdef __EMSCRIPTEN__
    // In a page the lock is the browser's (a Web Lock per kept folder, taken by the page before
    // the game starts, which every tab of the site shares); the page tells which folders another
    // tab holds. A folder the page keeps nothing of is this tab's alone.
    if (EM_ASM_INT({ return (Module.smashFoldersInUse || []).includes(UTF8ToString($0)) ? 1 : 0; }, folder.c_str())) {
        heldElsewhere = true;
        log.Error("the data folder '" + folder + "' is in use by another running copy; this run saves nothing");
    }
    return;
#endif
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the stores write
    const std::string file = folder + "/" + fileName;
    fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);  // flock needs no write access
    if (fd < 0) return;  // a folder where no lock file can be made is one the stores cannot write either
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    close(fd);
    fd = -1;
    if (error == EWOULDBLOCK) {
        heldElsewhere = true;
        log.Error("the data folder '" + folder + "' is in use by another running copy; this run saves nothing");
    } else {
        log.Warning("the data folder '" + folder + "' cannot be locked (" + std::strerror(error) +
                    "); a second copy started on it could write it at the same time");
    }
}

FolderLock::~FolderLock() {
    if (fd >= 0) close(fd);
}
