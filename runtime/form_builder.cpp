/*
 * Turns a window's layout into calls that create its controls and link them. buildForm() first
 * checks the layout, so that a bad one throws before any control exists, then works out a creation
 * order from tab indexes, labels and frames. The tab order is that same order with the controls
 * that take no focus left out, and the access keys of labels and frames are resolved last. The
 * pointers passed around point into form.controls, which must stay unchanged meanwhile.
 */
#include "runtime/form_builder.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

namespace sorvane {

namespace {

using Controls = std::vector<const ControlLayout*>;

const ControlLayout* find(const FormLayout& form, const std::string& name)
{
    const auto found =
        std::find_if(form.controls.begin(), form.controls.end(),
                     [&](const ControlLayout& control) { return control.name == name; });
    return found == form.controls.end() ? nullptr : &*found;
}

const ControlLayout* frameOf(const FormLayout& form, const ControlLayout& control)
{
    return control.container.empty() ? nullptr : find(form, control.container);
}

void check(const FormLayout& form)
{
    std::set<std::string> names;
    // find() returns the first match, so names have to be unique before the second loop looks them
    // up.
    for (const ControlLayout& control : form.controls) {
        if (!names.insert(control.name).second)
            throw std::logic_error("The window has two controls named " + control.name + ".");
    }
    for (const ControlLayout& control : form.controls) {
        const ControlLayout* frame = frameOf(form, control);
        // frameOf() gives null both for no container and for an unknown one, so the first test
        // lets controls that lie directly on the window through.
        if (!control.container.empty() && (!frame || frame->controlClass != ControlClass::Frame))
            throw std::logic_error("The control " + control.name + " lies in " + control.container +
                                   ", which is no frame of the window.");
        if (!control.labelFor.empty() &&
            (control.controlClass != ControlClass::Label || !find(form, control.labelFor)))
            throw std::logic_error("The label " + control.name + " names " + control.labelFor +
                                   ", which is no control of the window.");
    }
}

// The control a label names: the one given, or else the one that follows it in the layout.
const ControlLayout* labelledBy(const FormLayout& form, const ControlLayout& label)
{
    if (!label.labelFor.empty())
        return find(form, label.labelFor);
    // The label's address gives its index, so it must be an element of form.controls itself, not a
    // copy. A label that comes last has nothing after it and yields null, which buildOrder() does
    // not find and so puts the label at the end.
    const auto next = form.controls.begin() + (&label - form.controls.data()) + 1;
    return next == form.controls.end() ? nullptr : &*next;
}

Controls buildOrder(const FormLayout& form)
{
    Controls ordered;
    Controls labels;
    for (const ControlLayout& control : form.controls)
        (control.controlClass == ControlClass::Label ? labels : ordered).push_back(&control);
    // Equal tab indexes keep their layout order. Labels are placed afterwards, by the control they
    // name, so their own tabIndex plays no part.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    // Screen readers name a control by the label just before it.
    for (const ControlLayout* label : labels)
        ordered.insert(std::find(ordered.begin(), ordered.end(), labelledBy(form, *label)), label);
    // A frame that Tab would reach after one of its controls still has to be there first.
    for (const ControlLayout& frame : form.controls) {
        if (frame.controlClass != ControlClass::Frame)
            continue;
        const auto at = std::find(ordered.begin(), ordered.end(), &frame);
        const auto held = std::find_if(ordered.begin(), at, [&](const ControlLayout* control) {
            return control->container == frame.name;
        });
        // Brings the frame to the place of the first control it holds and shifts those between
        // back by one: Text1 (in Frame1), Drive1, Frame1 becomes Frame1, Text1, Drive1. When no
        // held control comes earlier, held equals at and nothing moves.
        std::rotate(held, at, at + 1);
    }
    return ordered;
}

// Frames, labels and pictures take no focus, nor does a control that is never shown.
bool takesFocus(const ControlLayout& control)
{
    switch (control.controlClass) {
    case ControlClass::DriveListBox:
    case ControlClass::DirListBox:
    case ControlClass::TextBox:
    case ControlClass::CommandButton:
        return control.visible;
    case ControlClass::Frame:
    // A file list takes no focus either, even when it is visible.
    case ControlClass::FileListBox:
    case ControlClass::Label:
    case ControlClass::PictureBox:
        break;
    }
    return false;
}

// The control that a label's or a frame's access key moves the focus to, or null.
const ControlLayout* accessKeyTarget(const FormLayout& form, const ControlLayout& control,
                                     const Controls& tabOrder)
{
    if (control.controlClass == ControlClass::Label)
        return labelledBy(form, control);
    if (control.controlClass != ControlClass::Frame)
        return nullptr;
    // Searching the tab order rather than the layout lands on the first control inside that takes
    // focus. A control in a nested frame has that inner frame as its container and does not match.
    const auto held = std::find_if(tabOrder.begin(), tabOrder.end(), [&](const auto* inside) {
        return inside->container == control.name;
    });
    return held == tabOrder.end() ? nullptr : *held;
}

} // namespace

void buildForm(const FormLayout& form, NativeControls& controls)
{
    check(form);
    const Controls order = buildOrder(form);
    // A label may be created before the control it names, so links wait until every control
    // exists.
    for (const ControlLayout* control : order)
        controls.create(*control, frameOf(form, *control));
    for (const ControlLayout& control : form.controls) {
        // check() has made sure that find() succeeds here. A label that relies on the control
        // following it gets no linkLabel() call.
        if (!control.labelFor.empty())
            controls.linkLabel(control, *find(form, control.labelFor));
    }
    Controls tabOrder;
    std::copy_if(order.begin(), order.end(), std::back_inserter(tabOrder),
                 [](const ControlLayout* control) { return takesFocus(*control); });
    controls.setTabOrder(tabOrder);
    for (const ControlLayout& control : form.controls) {
        const ControlLayout* target =
            control.accessKey != 0 ? accessKeyTarget(form, control, tabOrder) : nullptr;
        if (target)
            controls.linkAccessKey(control, *target);
    }
}

} // namespace sorvane
