#pragma once

#include <chrono>
#include <condition_variable>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

struct fuse;

namespace sorvane::test {

// A FUSE file system of the test's own that passes every request through to a folder, as slow
// or as dead storage would answer it: each request first waits a set delay, or is held until the
// test releases it. Requests are answered concurrently and nothing is cached by the kernel, so
// every stat and folder read reaches it. Mounted with allow_other and default_permissions, so
// that privilege-dropped children meet the folder's own permissions through it.
class SlowFileSystem
{
public:
    // Mounts a passthrough of the source folder over the mount point, an empty folder. Throws
    // std::runtime_error saying why when FUSE cannot be mounted here. A subtype shows in the mount
    // table as the file system's type, "fuse.sshfs" for "sshfs": the mount is then taken for that
    // file system, a network drive for instance.
    SlowFileSystem(const std::filesystem::path& source, const std::filesystem::path& mountPoint,
                   const std::string& subtype = {});
    // Lets every held request go, unmounts and ends the connection, so that nothing stays stuck.
    ~SlowFileSystem();
    SlowFileSystem(const SlowFileSystem&) = delete;
    SlowFileSystem& operator=(const SlowFileSystem&) = delete;

    const std::filesystem::path& mountPoint() const { return m_mountPoint; }

    // How long each request waits before it is answered.
    void setDelay(std::chrono::microseconds delay);
    // From now on every request is held, as on a mount that stopped answering ...
    void hold();
    // ... or only those that write a file's bytes or flush them to disk, as on storage that
    // answers reads but not writes ...
    void holdWrites();
    // ... or only those for the drive's own facts: its size and free space (statfs) and the files
    // in which Wine keeps a drive's label and serial number. Wine itself looks at every one of its
    // drives as it turns paths into its own, so a drive it is to go on working beside answers the
    // rest, and so does a statfs of Wine's server. (Wine 8 answers a label read of a drive that
    // is a plain folder, such as this one, from neither file.) ...
    void holdDriveFacts();
    // ... until this lets the held requests and all later ones through.
    void release();
    // Waits until a request is being held; false if none arrived within the time, which only a
    // broken test should ever see.
    [[nodiscard]] bool waitUntilHolding(std::chrono::seconds patience = std::chrono::seconds(30));
    int holding() const;
    // Requests that reached the file system so far.
    long requests() const;
    // How often a folder of it was opened to read its entries.
    long folderOpens() const;

    // Whether tests that need a mount must fail instead of skipping when none can be made: on
    // the project's CI, which sets CI.
    static bool required();

    // For the file system's own handlers: the gate every request passes, and the source folder
    // they work in.
    enum class Request { Other, Write, DriveFacts };
    void pass(Request request = Request::Other);
    int sourceFolder() const { return m_sourceFolder; }
    // The folders the handlers have open. A mount ended while the kernel still holds one open
    // never hears of its release, so the file system closes what is left as it goes.
    void opened(DIR* folder);
    void released(DIR* folder);

private:
    void run();
    // Unmounts and ends the connection; false where that needs a root the test does not have.
    bool endConnection() noexcept;

    std::filesystem::path m_source;
    std::filesystem::path m_mountPoint;
    int m_sourceFolder = -1;
    unsigned m_connection = 0;
    fuse* m_fuse = nullptr;
    std::thread m_loop;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::microseconds m_delay{0};
    enum class Holding { Nothing, Everything, Writes, DriveFacts } m_holding = Holding::Nothing;
    bool m_ending = false;
    std::set<DIR*> m_openFolders;
    int m_held = 0;
    long m_requests = 0;
    long m_folderOpens = 0;
};

} // namespace sorvane::test
