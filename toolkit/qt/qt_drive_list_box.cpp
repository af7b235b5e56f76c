#include "toolkit/qt/qt_drive_list_box.h"

#include "runtime/user_events.h"
#include "toolkit/qt/accessible_drive_change.h"
#include "toolkit/qt/accessible_drive_list.h"
#include "toolkit/qt/accessible_factory.h"
#include "toolkit/qt/place_icons.h"
#include "toolkit/qt/qt_text.h"

#include <QComboBox>
#include <QWheelEvent>
#include <functional>

namespace sorvane {

namespace {

QAccessibleInterface* accessibleDriveList(const QString&, QObject* object);

} // namespace

class DriveComboBox : public QComboBox
{
public:
    DriveComboBox(QWidget& parent, std::function<void()> aboutToDropDown)
        : QComboBox(&parent), m_aboutToDropDown(std::move(aboutToDropDown))
    {
        useAccessibleInterface<AccessibleDriveList>(*this, accessibleDriveList);
        // Not Qt's wheel focus, with which a wheel turned in passing takes the focus first.
        setFocusPolicy(Qt::StrongFocus);
    }

    void showPopup() override
    {
        m_aboutToDropDown();
        QComboBox::showPopup();
    }

    // Tells screen readers of the drive shown once the list has settled on it: the list is
    // refilled each time it drops down, and the empty text it passes through is nothing to hear.
    void tellShownDrive()
    {
        const QString shown = currentText();
        if (shown == m_toldDrive)
            return;
        AccessibleDriveList::tellTextChanged(*this, m_toldDrive, shown);
        tellDriveChange(*this);
        m_toldDrive = shown;
    }

protected:
    // A wheel turned while the pointer passes over the list would change the drive, and with it
    // both folder choosers; only a list the user has moved to takes the wheel.
    void wheelEvent(QWheelEvent* event) override
    {
        if (!hasFocus()) {
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    }

private:
    std::function<void()> m_aboutToDropDown;
    QString m_toldDrive;
};

namespace {

QAccessibleInterface* accessibleDriveList(const QString&, QObject* object)
{
    auto* combo = dynamic_cast<DriveComboBox*>(object);
    return combo ? new AccessibleDriveList(*combo) : nullptr;
}

PlaceIcon iconOf(VolumeKind kind)
{
    switch (kind) {
    case VolumeKind::Removable:
        return PlaceIcon::RemovableDrive;
    case VolumeKind::Network:
        return PlaceIcon::NetworkDrive;
    case VolumeKind::Fixed:
        break;
    }
    return PlaceIcon::FixedDrive;
}

} // namespace

QtDriveListBox::QtDriveListBox(EventVolumes& drives, UserEvents& events, QWidget& parent)
    : DriveListBox(drives), m_events(events),
      m_combo(new DriveComboBox(parent, [this] { refresh(); }))
{
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int row) { picked(row); });
    showRows();
    showDrive();
}

QComboBox& QtDriveListBox::widget() const
{
    return *m_combo;
}

void QtDriveListBox::showRows()
{
    m_combo->clear();
    for (const DriveRow& row : rows())
        m_combo->addItem(placeIcon(iconOf(row.kind)), displayString(row.text));
}

void QtDriveListBox::showDrive()
{
    m_combo->setCurrentIndex(currentRow());
    m_combo->tellShownDrive();
}

void QtDriveListBox::picked(int row)
{
    m_events.run([&] { pick(row); });
    // Drive again, so a pick that failed snaps back.
    showDrive();
}

} // namespace sorvane
