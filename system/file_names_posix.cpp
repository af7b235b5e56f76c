#include "system/file_names.h"

namespace sorvane {

// Beyond NUL, which the control characters include, a POSIX name may hold every byte; "/" is
// taken as the folder part of the name.
std::string systemTypedNameRefusal(NativeStringView)
{
    return {};
}

} // namespace sorvane
