#pragma once

#include <deque>
#include <optional>
#include <utility>

namespace sorvane {

// The keys typed while an action's tasks ran, kept as the toolkit copies them, and handed back
// once the action has ended, in order and as if its tasks had been instant: one at a time, each
// after the action that the one before it started. A Cancel drops the action's keys and those
// still to be handed back from an earlier action, which were typed after the key that started it.
template <typename Key> class KeptKeys
{
public:
    void keep(Key key) { m_kept.push_back(std::move(key)); }

    // Whether keys wait to be handed back now that the action has ended.
    bool actionEnded(bool cancelled)
    {
        if (cancelled)
            m_waiting.clear();
        else
            for (Key& key : m_kept)
                m_waiting.push_back(std::move(key));
        m_kept.clear();
        return !m_waiting.empty();
    }

    // The next key to hand back, none while an action is under way: its end hands back the rest.
    std::optional<Key> next(bool actionUnderWay)
    {
        if (m_waiting.empty() || actionUnderWay)
            return std::nullopt;
        std::optional<Key> key(std::move(m_waiting.front()));
        m_waiting.pop_front();
        return key;
    }

    bool waiting() const { return !m_waiting.empty(); }

private:
    std::deque<Key> m_kept;
    std::deque<Key> m_waiting;
};

} // namespace sorvane
