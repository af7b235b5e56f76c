/*
 * Reduces the collected seconds to medians and publishes them as counters in milliseconds, with a
 * ratio of 0 when the reference has none.
 */
#include "bench/support/side_by_side.h"

#include <algorithm>

namespace sorvane::bench {
namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    // Nothing before the middle is larger afterwards, so an even count's other middle value is the
    // largest there: 4, 1, 3, 2 gives (3 + 2) / 2.
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

} // namespace

void SideBySide::report(benchmark::State& state, const std::string& name,
                        const std::string& referenceName) const
{
    const double subject = median(m_subject);
    const double reference = median(m_reference);
    state.counters[name + "_ms"] = subject * 1000;
    state.counters[referenceName + "_ms"] = reference * 1000;
    state.counters["ratio"] = reference > 0 ? subject / reference : 0;
}

} // namespace sorvane::bench
