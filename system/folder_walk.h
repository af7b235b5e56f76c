#pragma once

#include "system/native_string.h"

#include <functional>

namespace sorvane {

class TaskProgress;

// One entry of a folder as a system's listing meets it, with what the listing rules ask of it.
class WalkedEntry
{
public:
    virtual NativeStringView name() const = 0;
    virtual bool isHidden() const = 0;
    // Asked only once the cheaper rules have kept the entry: finding its kind may take a look at
    // the entry itself.
    virtual bool isFolder() = 0;
    virtual bool isRegularFile() = 0;

protected:
    ~WalkedEntry() = default;
};

// Hands each entry of the folder but itself and its parent to the visitor, and counts each as a
// step of the task's progress, where one is given. Each system reads its folders in its own way.
// Throws std::system_error with the system's reason when the folder cannot be read.
void walkFolder(const NativeString& folder, const std::function<void(WalkedEntry&)>& visit,
                TaskProgress* progress);

} // namespace sorvane
