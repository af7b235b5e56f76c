#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace sorvane {

// What a screen reader is told of a drive chooser: a combo box that keeps its own name, with the
// drive it shows as its value and as its read-only text, and its drop-down list as its one
// child. Qt's own interface reads the drive text as the name, so a reader hears "/" where it
// should hear the chooser; the text is how the AT-SPI bridge hands the value on.
class AccessibleDriveList : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleDriveList(QComboBox& combo);

    // Tells screen readers that the text shown changed, as a reader holding the text must be told.
    static void tellTextChanged(QComboBox& combo, const QString& before, const QString& after);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QComboBox& combo() const;
};

} // namespace sorvane
