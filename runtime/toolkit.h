#pragma once

#include <functional>
#include <memory>

namespace sorvane {

class Dispatcher;
class MessageBox;
class TaskRunner;
class Window;
struct FormLayout;

// What the program's windows need of the run-time library beneath them.
class Toolkit
{
public:
    virtual ~Toolkit() = default;

    // Builds the window and its controls from the layout; it is not shown yet.
    virtual std::unique_ptr<Window> loadWindow(const FormLayout& layout) = 0;
    virtual MessageBox& messageBox() = 0;
    virtual Dispatcher& dispatcher() = 0;
    // Runs the long file-system tasks of the windows and the generator.
    virtual TaskRunner& tasks() = 0;
    // Has the work run on the window thread as it takes its next events, also inside a nested
    // event loop. Called from any thread while the toolkit lives; the work must not throw, and
    // work still waiting as the toolkit ends is dropped without running.
    virtual void post(std::function<void()> work) = 0;
};

} // namespace sorvane
