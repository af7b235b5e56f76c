#pragma once

#include <ostream>
#include <string>

namespace sorvane::test {

// A row of a table of cases prints as its name, not as the bytes of its fields, so that a failure
// names the row as the test's name does. A test brings it into its own namespace with
// "using sorvane::test::PrintTo;", where GoogleTest's lookup finds it for the rows declared there.
template <typename Row>
requires requires(const Row& row)
{
    row.name;
}
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// The name of each test of a table: its row's name.
inline constexpr auto nameOfRow = [](const auto& info) { return std::string(info.param.name); };

} // namespace sorvane::test
