#pragma once

class QComboBox;

namespace sorvane {

// Tells screen readers of the drive that a drive chooser with the focus has moved to, with the
// list closed: as the focus on the drive's row of its drop-down list. Qt 6.4 tells a combo box's
// new value only by events that readers take for nothing new, and the row is what Orca reads out
// by its own name, as it does when the list is open; the chooser's own name follows when the
// focus comes back to it.
void tellDriveChange(QComboBox& combo);

} // namespace sorvane
