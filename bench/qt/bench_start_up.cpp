// Starting the program until its window is mapped, in turns with a reference started the same
// way: a Qt window with Main's controls and no logic, an empty Qt window of the same size, or
// one with a single label. Both run as fresh processes on an X server of the benchmark's own,
// so neither a desktop's window manager nor another program's windows take part. A start
// counts until the window is mapped and the program has read its working folder as often as it
// does to fill its lists.

#include "bench/support/music_folder.h"
#include "bench/support/side_by_side.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using namespace std::string_literals;

constexpr int roundCount = 21;
constexpr int patienceMilliseconds = 20000;

pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::filesystem::path& folder)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // The programs' warnings about the bare X server would drown the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    return child;
}

void stop(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// An Xvfb of the benchmark's own, on a display number that the server picks itself.
class XServer
{
public:
    XServer()
    {
        int ready[2];
        if (pipe(ready) != 0)
            throw std::runtime_error("cannot make a pipe");
        const std::string readyFd = std::to_string(ready[1]);
        m_server = spawn({"/usr/bin/Xvfb", "-displayfd", readyFd, "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp"},
                         {}, "/");
        close(ready[1]);
        std::string number;
        char digit = 0;
        while (read(ready[0], &digit, 1) == 1 && digit != '\n')
            number += digit;
        close(ready[0]);
        if (number.empty()) {
            stop(m_server);
            throw std::runtime_error("Xvfb did not start (package xvfb)");
        }
        m_display = ":" + number;
        m_connection = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection)) {
            stop(m_server);
            throw std::runtime_error("cannot connect to Xvfb");
        }
        // Every top-level window's mapping is reported to us.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(m_connection);
    }
    ~XServer()
    {
        xcb_disconnect(m_connection);
        stop(m_server);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return m_display; }

    // Waits until a top-level window is mapped; throws when the child ends first or never maps.
    void waitForMappedWindow(pid_t child)
    {
        pollfd connection = {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        for (int waited = 0; waited < patienceMilliseconds; waited += 10) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool mapped =
                    (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                std::free(event);
                if (mapped)
                    return;
            }
            // Looked at without reaping it, so that stop() still owns the child.
            siginfo_t ended = {};
            if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == child)
                throw std::runtime_error("the program ended without mapping a window");
            poll(&connection, 1, 10);
        }
        throw std::runtime_error("no window was mapped");
    }

private:
    pid_t m_server = 0;
    std::string m_display;
    xcb_connection_t* m_connection = nullptr;
};

// The readings of a folder, each ended by the folder's being closed, which inotify reports on the
// watched folder itself. Its openings are watched too, only so that inotify, which merges an
// event into the same one still unread before it, keeps each closing apart.
class FolderReads
{
public:
    explicit FolderReads(const std::filesystem::path& folder)
        : m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_watch < 0 ||
            inotify_add_watch(m_watch, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0)
            throw std::runtime_error("cannot watch " + folder.string());
    }
    ~FolderReads() { close(m_watch); }
    FolderReads(const FolderReads&) = delete;
    FolderReads& operator=(const FolderReads&) = delete;

    // The readings that ended since the last call.
    int take()
    {
        int reads = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = read(m_watch, buffer, sizeof buffer);
            if (length <= 0)
                return reads;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // The folder itself, not a file in it.
                if (event->len == 0 && (event->mask & IN_CLOSE_NOWRITE) != 0)
                    ++reads;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    // Waits until so many readings have ended since the last call.
    void waitFor(int reads)
    {
        pollfd watch = {m_watch, POLLIN, 0};
        for (int waited = 0; reads > 0 && waited < patienceMilliseconds; waited += 10) {
            reads -= take();
            if (reads > 0)
                poll(&watch, 1, 10);
        }
        if (reads > 0)
            throw std::runtime_error("the program did not read its working folder");
    }

private:
    int m_watch;
};

// The caller's environment on the benchmark's display, with Qt on X.
std::vector<std::string> environmentFor(const std::string& display)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
            !text.starts_with("QT_QPA_PLATFORM="))
            environment.push_back(text);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    return environment;
}

// How often a program reads its working folder as it starts: counted once, until it has been
// quiet for a while.
int readsAtStart(XServer& server, FolderReads& reads, const std::vector<std::string>& command,
                 const std::vector<std::string>& environment, const std::filesystem::path& folder)
{
    reads.take();
    int counted = 0;
    const pid_t child = spawn(command, environment, folder);
    try {
        server.waitForMappedWindow(child);
    } catch (...) {
        stop(child);
        throw;
    }
    for (int quiet = 0; quiet < 50; ++quiet) {
        if (const int more = reads.take(); more > 0) {
            counted += more;
            quiet = 0;
        }
        usleep(10'000);
    }
    stop(child);
    return counted;
}

void startUpBeside(benchmark::State& state, const std::vector<std::string>& reference,
                   const std::string& referenceName)
{
    XServer server;
    const sorvane::bench::MusicFolder folder(8, 0, 4);
    const std::vector<std::string> environment = environmentFor(server.display());
    FolderReads reads(folder.path());
    const std::vector<std::string> program = {SORVANE_PROGRAM};
    const int programReads = readsAtStart(server, reads, program, environment, folder.path());
    const int referenceReads = readsAtStart(server, reads, reference, environment, folder.path());
    const auto secondsUntilMapped = [&](const std::vector<std::string>& command,
                                        int readsToWaitFor) {
        return [&, command, readsToWaitFor] {
            pid_t child = 0;
            try {
                reads.take();
                const double seconds = sorvane::bench::secondsOf([&] {
                    child = spawn(command, environment, folder.path());
                    server.waitForMappedWindow(child);
                    reads.waitFor(readsToWaitFor);
                });
                stop(child);
                return seconds;
            } catch (...) {
                if (child != 0)
                    stop(child);
                throw;
            }
        };
    };
    sorvane::bench::SideBySide times;
    for (auto _ : state)
        times.measure(state, secondsUntilMapped(program, programReads),
                      secondsUntilMapped(reference, referenceReads));
    times.report(state, "sorvane", referenceName);
    state.counters["folder_reads"] = programReads;
    state.counters[referenceName + "_folder_reads"] = referenceReads;
}

// A missing X server or a program that dies before its window maps ends the benchmark with the
// reason instead of the whole program.
void startUpBesideOrSkip(benchmark::State& state, const std::vector<std::string>& reference,
                         const std::string& referenceName)
{
    try {
        startUpBeside(state, reference, referenceName);
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

void startUpBesideEmptyWindow(benchmark::State& state)
{
    startUpBesideOrSkip(state, {EMPTY_WINDOW}, "empty_window");
}

// What Main's controls cost by themselves: the same controls, fonts and pictures, with no logic,
// reading the folder once.
void startUpBesideSameControls(benchmark::State& state)
{
    startUpBesideOrSkip(state, {SAME_CONTROLS}, "same_controls");
}

// Any text in a window sets up its fonts, which an empty window never does.
void startUpBesideWindowWithOneLabel(benchmark::State& state)
{
    startUpBesideOrSkip(state, {EMPTY_WINDOW, "--one-label"}, "one_label_window");
}

BENCHMARK(startUpBesideSameControls)
    ->UseManualTime()
    ->Iterations(roundCount)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(startUpBesideEmptyWindow)
    ->UseManualTime()
    ->Iterations(roundCount)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(startUpBesideWindowWithOneLabel)
    ->UseManualTime()
    ->Iterations(roundCount)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
