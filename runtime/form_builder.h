#pragma once

#include "runtime/form_layout.h"

#include <vector>

namespace sorvane {

// What a toolkit does while a window is built from its layout: it makes the native control of
// each entry it is given, in the order it is given them.
class NativeControls
{
public:
    virtual ~NativeControls() = default;

    // Makes the control of one entry of the layout. A control inside a frame comes after its
    // frame, which is given; null for a control of the window itself.
    virtual void create(const ControlLayout& control, const ControlLayout* frame) = 0;
    // Once every control is made: a label and the control it names, for screen readers.
    virtual void linkLabel(const ControlLayout& label, const ControlLayout& labelled) = 0;
    // Once the tab order is set: a label or a frame with an access key, and the control that the
    // key moves the focus to. A toolkit whose dialogs move it to the next control in tab order
    // has nothing to do, as the controls are made in that order.
    virtual void linkAccessKey(const ControlLayout& /*caption*/, const ControlLayout& /*target*/) {}
    // The controls that take the focus, in the order Tab visits them; the first has the focus as
    // the window is shown.
    virtual void setTabOrder(const std::vector<const ControlLayout*>& controls) = 0;
};

// Checks the layout and has the toolkit build it: the controls in their tab order, a label just
// before the control it names and a frame before the controls it holds, as a dialog's child
// windows are ordered. A label's access key moves the focus to the control it names, a frame's to
// the first of its controls in tab order. Throws std::logic_error for a layout no window can be
// built from.
void buildForm(const FormLayout& form, NativeControls& controls);

} // namespace sorvane
