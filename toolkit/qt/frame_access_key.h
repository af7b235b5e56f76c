#pragma once

class QGroupBox;
class QWidget;

namespace sorvane {

// The access key of a frame's caption moves the focus to the given control. Qt's own frame gives
// it to whichever of its controls had it last, so that the same key would lead to another
// control each time.
void moveFocusOnAccessKey(QGroupBox& frame, QWidget& target);

} // namespace sorvane
