#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace sorvane::bench {

// The seconds that one run takes.
template <typename Run> double secondsOf(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The times of a subject and its reference, taken in turns within one benchmark so that both
// meet the same load on a shared machine. Each iteration's time is the subject's; the medians
// and their ratio are reported as counters.
class SideBySide
{
public:
    // Runs each once, the reference first on even rounds and last on odd ones; each returns the
    // seconds of what it measured.
    template <typename Subject, typename Reference>
    void measure(benchmark::State& state, Subject subject, Reference reference)
    {
        const bool referenceFirst = m_subject.size() % 2 == 0;
        if (referenceFirst)
            m_reference.push_back(reference());
        const double subjectSeconds = subject();
        m_subject.push_back(subjectSeconds);
        if (!referenceFirst)
            m_reference.push_back(reference());
        state.SetIterationTime(subjectSeconds);
    }

    // Sets "<name>_ms", "<referenceName>_ms" and "ratio" from the medians.
    void report(benchmark::State& state, const std::string& name,
                const std::string& referenceName) const;

private:
    std::vector<double> m_subject;
    std::vector<double> m_reference;
};

} // namespace sorvane::bench
