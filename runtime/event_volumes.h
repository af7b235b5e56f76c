#pragma once

#include "system/volumes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace sorvane {

// The drives as the controls of one window see them: the one model that both drive choosers
// show, so that they never show one drive differently.
//
// A window's load, and a user's event on it, ask for the drives several times (a drive pick:
// twice for each folder chooser it moves, once for each drive chooser); while a Snapshot lives
// they all get the one list read when the first of them asked, which is quicker and lets no
// mount that changes meanwhile set them at odds. Without one every call reads afresh, so drives
// mounted since are seen at the next event and whenever a drop-down opens. A window without drive
// controls never reads the drives.
//
// What only a drive itself can tell (its label, on some systems its exact kind) is asked of each
// drive on a thread of its own once the window has been drawn, so that no drive, however slow or
// dead, holds up the window; a drive that never answers is shown as listed. Each answer comes
// back on the window thread, and the drive choosers showing that drive show it at once, both in
// the same step, without running their change procedures. An answer that comes while an event
// runs waits for the event's end, so that no event sees a drive's text change under it.
class EventVolumes : public Volumes
{
public:
    // How work reaches the window thread from another thread: the toolkit's post.
    using Post = std::function<void(std::function<void()> work)>;

    explicit EventVolumes(const Volumes& system);
    ~EventVolumes() override;
    EventVolumes(const EventVolumes&) = delete;
    EventVolumes& operator=(const EventVolumes&) = delete;

    // The system's drives, each as it last answered.
    std::vector<Volume> list() const override;
    NativeString workingFolder() const override { return m_system.workingFolder(); }
    std::optional<NativeString> driveCurrentFolder(const Volume& volume) const override
    {
        return m_system.driveCurrentFolder(volume);
    }

    // Asks the drives read so far, and from now on each drive that a read of the drives meets,
    // once; the answers come back through the post. A window calls it once it has been drawn.
    void startAsking(Post post);
    // The next read asks every drive again, as a list drops down: another medium may be in a
    // drive by now. A drive whose asking has not come back yet is not asked twice.
    void askAfresh();
    // The text a drive shows now that once showed the text given; the text itself otherwise.
    NativeString currentText(const NativeString& text) const;

    // A drive chooser of the window, told when a drive's answer changes what the drive shows.
    class Watcher
    {
    public:
        virtual void driveAnswered(const Volume& before, const Volume& now) = 0;

    protected:
        ~Watcher() = default;
    };
    void watch(Watcher& watcher) { m_watchers.push_back(&watcher); }
    void unwatch(Watcher& watcher) { std::erase(m_watchers, &watcher); }

    // Held for a window's load and for each user's event. Snapshots may nest; the list is let go
    // with the outermost, and the answers that came meanwhile are shown then.
    class Snapshot
    {
    public:
        explicit Snapshot(EventVolumes& volumes) noexcept;
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

    private:
        EventVolumes& m_volumes;
    };

private:
    // What the asking threads share with the window: the post, until the window goes.
    struct Shared;

    std::vector<Volume> readSystem() const;
    std::vector<Volume> withAnswers(std::vector<Volume> volumes) const;
    void ask(const std::vector<Volume>& volumes) const;
    void answered(const Volume& listed, const Volume& answer);
    void show(const Volume& listed, const Volume& answer);

    const Volumes& m_system;
    std::shared_ptr<Shared> m_shared;
    int m_snapshots = 0;
    mutable std::optional<std::vector<Volume>> m_list;
    bool m_started = false;
    // The drives as read before the asking started, to be asked as it starts.
    mutable std::vector<Volume> m_lastRead;
    // By mount point: each drive as it last answered.
    std::map<NativeString, Volume> m_answers;
    // Texts that drives showed before an answer changed them, with the drive's mount point.
    std::map<NativeString, NativeString> m_formerTexts;
    // By mount point: the drives asked since the last askAfresh(), and those not back yet.
    mutable std::set<NativeString> m_asked;
    mutable std::set<NativeString> m_unanswered;
    // Answers that came while an event ran, each with the drive as it was listed.
    std::vector<std::pair<Volume, Volume>> m_waitingAnswers;
    std::vector<Watcher*> m_watchers;
};

} // namespace sorvane
