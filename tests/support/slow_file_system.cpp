// Serves a mounted folder from a source folder, with a gate in front that counts requests and can
// hold or delay them. The library's threads call the free functions, which find their
// SlowFileSystem through the request's context and work on the source folder's descriptor or on an
// open file's. Handlers that only close something skip the gate. The test's thread sets the hold
// and the delay, and both sides meet under one mutex and one condition variable. The destructor
// must free held requests and end the connection before it can join the loop's thread.
#define FUSE_USE_VERSION FUSE_MAKE_VERSION(3, 12)

#include "tests/support/slow_file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <fuse3/fuse.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace sorvane::test {

namespace {

constexpr const char* connectionsFolder = "/sys/fs/fuse/connections";

SlowFileSystem& self()
{
    // The object is the last argument of fuse_new. The context belongs to the request the calling
    // thread is serving, so this works only inside a handler.
    return *static_cast<SlowFileSystem*>(fuse_get_context()->private_data);
}

// Where Wine keeps a drive's label and serial number, in files at the drive's root.
bool isDriveFactsFile(const char* path)
{
    // The library can hand over no path for a request on an open file that has since been removed;
    // such a request counts as no drive fact.
    return path && (std::strcmp(path, "/.windows-label") == 0 ||
                    std::strcmp(path, "/.windows-serial") == 0);
}

SlowFileSystem::Request requestOn(const char* path)
{
    return isDriveFactsFile(path) ? SlowFileSystem::Request::DriveFacts
                                  : SlowFileSystem::Request::Other;
}

// The source folder's descriptor, after the request on the path has passed the gate.
int sourceAfterGate(const char* path)
{
    SlowFileSystem& system = self();
    system.pass(requestOn(path));
    return system.sourceFolder();
}

// A path the kernel hands over ("/", "/a/b") as a name relative to the source folder.
const char* relative(const char* path)
{
    // The leading slash has to go, because the calls ending in "at" ignore the folder descriptor
    // for an absolute path: "/a/b" becomes "a/b".
    return path[1] == '\0' ? "." : path + 1;
}

int result(int outcome)
{
    // The argument is evaluated before this runs, so errno is still that of the failed call. The
    // library wants it negated: a missing file (ENOENT, 2) gives -2.
    return outcome < 0 ? -errno : 0;
}

// Files the system creates belong to the user who asked, not to the test running the mount.
int ownedByCaller(int folder, const char* name)
{
    const fuse_context* context = fuse_get_context();
    // Without following links, a new symbolic link changes owner itself rather than the file it
    // points to.
    return result(::fchownat(folder, name, context->uid, context->gid, AT_SYMLINK_NOFOLLOW));
}

void* init(fuse_conn_info*, fuse_config* config)
{
    // With these at zero the kernel relies on no earlier answer about a name, a missing name or a
    // file's attributes, so a repeated stat comes back here.
    config->entry_timeout = 0;
    config->negative_timeout = 0;
    config->attr_timeout = 0;
    config->use_ino = 1;
    // An open file that is removed goes at once instead of under a hidden name that listings
    // would show.
    config->hard_remove = 1;
    // What init returns becomes the private data of later requests, so the object must be handed
    // on for self() to keep finding it.
    return fuse_get_context()->private_data;
}

int getattr(const char* path, struct stat* status, fuse_file_info* file)
{
    const int source = sourceAfterGate(path);
    // An open file is asked by its descriptor, which still works after the file was removed and
    // has no path.
    if (file)
        return result(::fstat(static_cast<int>(file->fh), status));
    return result(::fstatat(source, relative(path), status, AT_SYMLINK_NOFOLLOW));
}

int readlink(const char* path, char* buffer, size_t size)
{
    // readlinkat adds no terminator, so one byte of the buffer is kept for it: with 5 bytes, at
    // most 4 hold the target.
    const ssize_t length = ::readlinkat(sourceAfterGate(path), relative(path), buffer, size - 1);
    if (length < 0)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

int mkdir(const char* path, mode_t mode)
{
    const int source = sourceAfterGate(path);
    if (::mkdirat(source, relative(path), mode) != 0)
        return -errno;
    return ownedByCaller(source, relative(path));
}

int unlink(const char* path)
{
    return result(::unlinkat(sourceAfterGate(path), relative(path), 0));
}

int rmdir(const char* path)
{
    return result(::unlinkat(sourceAfterGate(path), relative(path), AT_REMOVEDIR));
}

int symlink(const char* target, const char* path)
{
    const int source = sourceAfterGate(path);
    if (::symlinkat(target, source, relative(path)) != 0)
        return -errno;
    return ownedByCaller(source, relative(path));
}

int rename(const char* from, const char* to, unsigned int flags)
{
    const int source = sourceAfterGate(from);
    return result(::renameat2(source, relative(from), source, relative(to), flags));
}

int link(const char* from, const char* to)
{
    const int source = sourceAfterGate(from);
    return result(::linkat(source, relative(from), source, relative(to), 0));
}

int chmod(const char* path, mode_t mode, fuse_file_info* file)
{
    const int source = sourceAfterGate(path);
    if (file)
        return result(::fchmod(static_cast<int>(file->fh), mode));
    return result(::fchmodat(source, relative(path), mode, 0));
}

int chown(const char* path, uid_t user, gid_t group, fuse_file_info* file)
{
    const int source = sourceAfterGate(path);
    if (file)
        return result(::fchown(static_cast<int>(file->fh), user, group));
    return result(::fchownat(source, relative(path), user, group, AT_SYMLINK_NOFOLLOW));
}

int truncate(const char* path, off_t size, fuse_file_info* file)
{
    const int source = sourceAfterGate(path);
    if (file)
        return result(::ftruncate(static_cast<int>(file->fh), size));
    const int descriptor = ::openat(source, relative(path), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -errno;
    const int outcome = result(::ftruncate(descriptor, size));
    ::close(descriptor);
    return outcome;
}

int open(const char* path, fuse_file_info* file)
{
    const int descriptor = ::openat(sourceAfterGate(path), relative(path), file->flags | O_CLOEXEC);
    if (descriptor < 0)
        return -errno;
    // This descriptor is what later reads, writes and syncs use, until release closes it.
    file->fh = static_cast<uint64_t>(descriptor);
    return 0;
}

int create(const char* path, mode_t mode, fuse_file_info* file)
{
    const int source = sourceAfterGate(path);
    const int descriptor =
        ::openat(source, relative(path), file->flags | O_CREAT | O_CLOEXEC, mode);
    if (descriptor < 0)
        return -errno;
    file->fh = static_cast<uint64_t>(descriptor);
    return ownedByCaller(source, relative(path));
}

int read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* file)
{
    self().pass(requestOn(path));
    const ssize_t got = ::pread(static_cast<int>(file->fh), buffer, size, offset);
    return got < 0 ? -errno : static_cast<int>(got);
}

int write(const char*, const char* data, size_t size, off_t offset, fuse_file_info* file)
{
    self().pass(SlowFileSystem::Request::Write);
    const ssize_t written = ::pwrite(static_cast<int>(file->fh), data, size, offset);
    return written < 0 ? -errno : static_cast<int>(written);
}

// Wine's server, one process for every program of a Wine session.
bool callerIsWineServer()
{
    std::ifstream command("/proc/" + std::to_string(fuse_get_context()->pid) + "/comm");
    std::string name;
    std::getline(command, name);
    // Matches by prefix, so "wineserver64" counts too. A process that has already gone gives an
    // empty name and false.
    return name.starts_with("wineserver");
}

int statfs(const char*, struct statvfs* status)
{
    SlowFileSystem& system = self();
    // The server asks a drive once, for itself, as a program first opens something on it; held,
    // it would hold every program of the session, as no drive can hold a Windows system.
    system.pass(callerIsWineServer() ? SlowFileSystem::Request::Other
                                     : SlowFileSystem::Request::DriveFacts);
    return result(::fstatvfs(system.sourceFolder(), status));
}

int flush(const char*, fuse_file_info*)
{
    // Closing a file asks for this. Writes went straight to the source descriptor, so there is
    // nothing to push out, and it passes the gate as Other, which holdWrites lets through.
    self().pass();
    return 0;
}

int release(const char*, fuse_file_info* file)
{
    ::close(static_cast<int>(file->fh));
    return 0;
}

int fsync(const char*, int dataOnly, fuse_file_info* file)
{
    self().pass(SlowFileSystem::Request::Write);
    const int descriptor = static_cast<int>(file->fh);
    return result(dataOnly ? ::fdatasync(descriptor) : ::fsync(descriptor));
}

int opendir(const char* path, fuse_file_info* file)
{
    const int descriptor =
        ::openat(sourceAfterGate(path), relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return -errno;
    DIR* folder = ::fdopendir(descriptor);
    if (!folder) {
        // close may overwrite errno, so fdopendir's error is kept first. On success the DIR owns
        // the descriptor, and closedir closes both.
        const int error = errno;
        ::close(descriptor);
        return -error;
    }
    file->fh = reinterpret_cast<uint64_t>(folder);
    self().opened(folder);
    return 0;
}

int readdir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* file,
            fuse_readdir_flags)
{
    self().pass();
    DIR* folder = reinterpret_cast<DIR*>(file->fh);
    ::rewinddir(folder);
    for (;;) {
        // readdir returns null at the end and on failure alike. Only errno tells them apart, so it
        // starts at 0, and reaching the end returns 0 for success.
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry)
            return -errno;
        struct stat status = {};
        status.st_ino = entry->d_ino;
        status.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
        // Offset 0 has the library gather the whole listing in one call; the rewind above lets a
        // second listing of the same open folder start over.
        if (fill(buffer, entry->d_name, &status, 0, fuse_fill_dir_flags{}) != 0)
            return 0;
    }
}

int releasedir(const char*, fuse_file_info* file)
{
    self().released(reinterpret_cast<DIR*>(file->fh));
    return 0;
}

int access(const char* path, int mask)
{
    return result(::faccessat(sourceAfterGate(path), relative(path), mask, 0));
}

int utimens(const char* path, const timespec times[2], fuse_file_info* file)
{
    const int source = sourceAfterGate(path);
    if (file)
        return result(::futimens(static_cast<int>(file->fh), times));
    return result(::utimensat(source, relative(path), times, AT_SYMLINK_NOFOLLOW));
}

fuse_operations passthroughOperations()
{
    // Operations left null are ones the library treats as not supported. The names below mean the
    // handlers above, which hide the system calls of the same name; the handlers reach those with
    // a leading "::".
    fuse_operations operations = {};
    operations.init = init;
    operations.getattr = getattr;
    operations.readlink = readlink;
    operations.mkdir = mkdir;
    operations.unlink = unlink;
    operations.rmdir = rmdir;
    operations.symlink = symlink;
    operations.rename = rename;
    operations.link = link;
    operations.chmod = chmod;
    operations.chown = chown;
    operations.truncate = truncate;
    operations.open = open;
    operations.create = create;
    operations.read = read;
    operations.write = write;
    operations.statfs = statfs;
    operations.flush = flush;
    operations.release = release;
    operations.fsync = fsync;
    operations.opendir = opendir;
    operations.readdir = readdir;
    operations.releasedir = releasedir;
    operations.access = access;
    operations.utimens = utimens;
    return operations;
}

// The number under which the kernel lists the mount's connection in the control folder.
unsigned connectionOf(const std::filesystem::path& mountPoint)
{
    struct stat status;
    if (::stat(mountPoint.c_str(), &status) != 0)
        return 0;
    // Packs the device number as the kernel does, with the minor in the low 20 bits. A FUSE mount
    // has major 0, so device 0:57 gives 57, and 0 can stand for not found.
    return (major(status.st_dev) << 20) | minor(status.st_dev);
}

// A connection that has already gone has no file to write, which is as good.
void writeAbort(const std::filesystem::path& abortFile)
{
    std::ofstream file(abortFile);
    file << "1";
}

} // namespace

SlowFileSystem::SlowFileSystem(const std::filesystem::path& source,
                               const std::filesystem::path& mountPoint, const std::string& subtype)
    : m_source(source), m_mountPoint(mountPoint)
{
    m_sourceFolder = ::open(source.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_sourceFolder < 0)
        throw std::runtime_error("cannot open " + source.string());

    std::string options = "allow_other,default_permissions,fsname=sorvane-slow";
    if (!subtype.empty())
        options += ",subtype=" + subtype;
    std::vector<std::string> arguments = {"sorvane-slow-fs", "-o", options};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    fuse_args args = FUSE_ARGS_INIT(static_cast<int>(argv.size()), argv.data());
    const fuse_operations operations = passthroughOperations();
    m_fuse = fuse_new(&args, &operations, sizeof operations, this);
    fuse_opt_free_args(&args);
    // A throwing constructor runs no destructor, so each failure from here on closes or destroys
    // what was made so far.
    if (!m_fuse) {
        ::close(m_sourceFolder);
        throw std::runtime_error("FUSE is not available here (no /dev/fuse?)");
    }
    if (fuse_mount(m_fuse, mountPoint.c_str()) != 0) {
        fuse_destroy(m_fuse);
        ::close(m_sourceFolder);
        throw std::runtime_error("cannot mount a FUSE file system on " + mountPoint.string() +
                                 " (it needs root, or user_allow_other in /etc/fuse.conf)");
    }
    // The loop must run first: the stat in connectionOf is a request on this very mount and would
    // otherwise wait for an answer that nobody gives.
    m_loop = std::thread([this] { run(); });
    m_connection = connectionOf(mountPoint);
}

SlowFileSystem::~SlowFileSystem()
{
    {
        // From here on the gate holds nothing and adds no delay, so the handlers waiting in it can
        // finish and their threads can be joined.
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    fuse_exit(m_fuse);
    const bool ended = endConnection();
    // Without root the library unmounts through fusermount3, which also lets the loop go.
    if (!ended)
        fuse_unmount(m_fuse);
    // After the join no handler runs any more, so the library's object and the folders still open
    // can go without a lock.
    m_loop.join();
    if (ended)
        fuse_unmount(m_fuse);
    fuse_destroy(m_fuse);
    for (DIR* folder : m_openFolders)
        ::closedir(folder);
    ::close(m_sourceFolder);
}

void SlowFileSystem::opened(DIR* folder)
{
    const std::lock_guard lock(m_mutex);
    m_openFolders.insert(folder);
    ++m_folderOpens;
}

void SlowFileSystem::released(DIR* folder)
{
    {
        // The folder leaves the set before it is closed: once freed, its address may come back as
        // a newly opened folder, whose entry a later erase would drop.
        const std::lock_guard lock(m_mutex);
        m_openFolders.erase(folder);
    }
    ::closedir(folder);
}

void SlowFileSystem::run()
{
    fuse_loop_config* config = fuse_loop_cfg_create();
    // A held or delayed request keeps its thread, so this bounds how many can wait at once: with
    // 64 held, the next is not taken up until one goes.
    fuse_loop_cfg_set_max_threads(config, 64);
    fuse_loop_cfg_set_idle_threads(config, 16);
    fuse_loop_mt(m_fuse, config);
    fuse_loop_cfg_destroy(config);
}

bool SlowFileSystem::endConnection() noexcept
{
    if (::geteuid() != 0 || m_connection == 0)
        return false;
    // Ended while still mounted, so that the number is surely this mount's and not one a new
    // mount took after this one went: every request still under way fails at once and the
    // loop's threads go, whatever is still open on the mount ...
    const std::filesystem::path connections(connectionsFolder);
    std::error_code ignored;
    // The control folder is empty until fusectl is mounted on it.
    if (std::filesystem::is_empty(connections, ignored))
        ::mount("fusectl", connectionsFolder, "fusectl", 0, nullptr);
    writeAbort(connections / std::to_string(m_connection) / "abort");
    // ... and detached at once, even while a process still has something open inside.
    ::umount2(m_mountPoint.c_str(), MNT_DETACH);
    return true;
}

void SlowFileSystem::setDelay(std::chrono::microseconds delay)
{
    const std::lock_guard lock(m_mutex);
    // A request reads this as it leaves the gate, so a held one gets the value in force at its
    // release.
    m_delay = delay;
}

void SlowFileSystem::hold()
{
    const std::lock_guard lock(m_mutex);
    m_holding = Holding::Everything;
}

void SlowFileSystem::holdWrites()
{
    const std::lock_guard lock(m_mutex);
    m_holding = Holding::Writes;
}

void SlowFileSystem::holdDriveFacts()
{
    const std::lock_guard lock(m_mutex);
    m_holding = Holding::DriveFacts;
}

void SlowFileSystem::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_holding = Holding::Nothing;
    }
    m_changed.notify_all();
}

bool SlowFileSystem::waitUntilHolding(std::chrono::seconds patience)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, patience, [this] { return m_held > 0; });
}

int SlowFileSystem::holding() const
{
    const std::lock_guard lock(m_mutex);
    return m_held;
}

long SlowFileSystem::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

long SlowFileSystem::folderOpens() const
{
    const std::lock_guard lock(m_mutex);
    return m_folderOpens;
}

bool SlowFileSystem::required()
{
    // The variable's presence counts, whatever its value.
    return std::getenv("CI") != nullptr;
}

void SlowFileSystem::pass(Request request)
{
    std::chrono::microseconds delay;
    {
        std::unique_lock lock(m_mutex);
        ++m_requests;
        const auto held = [this, request] {
            return !m_ending &&
                   (m_holding == Holding::Everything ||
                    (m_holding == Holding::Writes && request == Request::Write) ||
                    (m_holding == Holding::DriveFacts && request == Request::DriveFacts));
        };
        if (held()) {
            ++m_held;
            // Tells waitUntilHolding. It shares the condition variable with the held requests, so
            // waking just one waiter could pick a held request and leave the test waiting.
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return !held(); });
            --m_held;
        }
        delay = m_ending ? std::chrono::microseconds(0) : m_delay;
    }
    // The sleep is outside the lock so that delays overlap: ten requests arriving together with
    // 100 ms each take about 100 ms, not a second.
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
}

} // namespace sorvane::test
