/*
 * Gives one window its list of drives and lays over it what each drive later answers about itself.
 * list() reads the system; drives not yet asked are then queried on detached threads, and their
 * answers are posted back to the window thread, where show() records them by mount point and tells
 * the watchers. While a Snapshot lives, the list is held and answers queue up; the end of the
 * outermost one lets go of both.
 */
#include "runtime/event_volumes.h"

#include <mutex>
#include <thread>

namespace sorvane {

struct EventVolumes::Shared
{
    std::mutex mutex;
    Post post;
    // Only ever read and written on the window thread.
    EventVolumes* model = nullptr;
};

EventVolumes::EventVolumes(const Volumes& system)
    : m_system(system), m_shared(std::make_shared<Shared>())
{
    m_shared->model = this;
}

EventVolumes::~EventVolumes()
{
    // A drive that answers later finds nobody to tell, and posts nothing to a toolkit that may be
    // gone by then.
    m_shared->model = nullptr;
    // The asking threads post under this same lock, so once it is held here none of them is inside
    // post, and none can call it afterwards.
    const std::lock_guard lock(m_shared->mutex);
    m_shared->post = nullptr;
}

std::vector<Volume> EventVolumes::list() const
{
    if (m_snapshots == 0)
        return withAnswers(readSystem());
    if (!m_list)
        m_list = readSystem();
    return withAnswers(*m_list);
}

void EventVolumes::startAsking(Post post)
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->post = std::move(post);
    }
    m_started = true;
    ask(m_lastRead);
}

void EventVolumes::askAfresh()
{
    // Leaves marked as asked just the drives still silent: with C and D asked and only C back, the
    // next read asks C again but not D.
    m_asked = m_unanswered;
}

NativeString EventVolumes::currentText(const NativeString& text) const
{
    const auto former = m_formerTexts.find(text);
    if (former == m_formerTexts.end())
        return text;
    // The entry exists, because show() stores the answer before the former text and nothing
    // removes either. Going through the mount point, even a text from two answers ago leads to the
    // latest one.
    return m_answers.at(former->second).text;
}

std::vector<Volume> EventVolumes::readSystem() const
{
    std::vector<Volume> volumes = m_system.list();
    if (m_started)
        ask(volumes);
    else
        m_lastRead = volumes;
    return volumes;
}

std::vector<Volume> EventVolumes::withAnswers(std::vector<Volume> volumes) const
{
    for (Volume& volume : volumes) {
        const auto answer = m_answers.find(volume.mountPoint);
        if (answer != m_answers.end())
            volume = answer->second;
    }
    return volumes;
}

void EventVolumes::ask(const std::vector<Volume>& volumes) const
{
    const Asking asking = m_system.asking();
    if (!asking)
        return;
    for (const Volume& volume : volumes) {
        // insert() reports false for a mount point already asked, which keeps repeated reads from
        // starting a thread each time.
        if (!m_asked.insert(volume.mountPoint).second)
            continue;
        m_unanswered.insert(volume.mountPoint);
        // Each drive on its own thread, so that one that never answers keeps no other waiting.
        // The thread is let go: one stuck in the system stays so until its drive answers.
        std::thread([shared = m_shared, asking, volume] {
            const Volume answer = asking(volume);
            const std::lock_guard lock(shared->mutex);
            if (shared->post)
                shared->post([shared, volume, answer] {
                    if (shared->model)
                        shared->model->answered(volume, answer);
                });
        }).detach();
    }
}

void EventVolumes::answered(const Volume& listed, const Volume& answer)
{
    m_unanswered.erase(listed.mountPoint);
    if (m_snapshots > 0) {
        m_waitingAnswers.emplace_back(listed, answer);
        return;
    }
    show(listed, answer);
}

void EventVolumes::show(const Volume& listed, const Volume& answer)
{
    const auto known = m_answers.find(answer.mountPoint);
    // Has to be a copy: the next statement overwrites the stored answer it is taken from.
    const Volume before = known == m_answers.end() ? listed : known->second;
    m_answers.insert_or_assign(answer.mountPoint, answer);
    if (before == answer)
        return;
    if (before.text != answer.text)
        m_formerTexts.insert_or_assign(before.text, answer.mountPoint);
    for (Watcher* watcher : m_watchers)
        watcher->driveAnswered(before, answer);
}

EventVolumes::Snapshot::Snapshot(EventVolumes& volumes) noexcept : m_volumes(volumes)
{
    ++m_volumes.m_snapshots;
}

EventVolumes::Snapshot::~Snapshot()
{
    if (--m_volumes.m_snapshots != 0)
        return;
    m_volumes.m_list.reset();
    // Answers are shown in the order they came, from a list already taken out of the member, so
    // the queue is empty before a watcher runs.
    for (const auto& [listed, answer] : std::exchange(m_volumes.m_waitingAnswers, {}))
        m_volumes.show(listed, answer);
}

} // namespace sorvane
