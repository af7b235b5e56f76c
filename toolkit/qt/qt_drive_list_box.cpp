#include "toolkit/qt/qt_drive_list_box.h"

#include "runtime/user_events.h"
#include "toolkit/qt/accessible_drive_list.h"
#include "toolkit/qt/accessible_factory.h"
#include "toolkit/qt/place_icons.h"
#include "toolkit/qt/qt_text.h"

#include <QComboBox>
#include <QWheelEvent>
#include <algorithm>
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

QtDriveListBox::QtDriveListBox(const Volumes& volumes, UserEvents& events, QWidget& parent)
    : DriveListBox(volumes), m_events(events),
      m_combo(new DriveComboBox(parent, [this] { refreshDrives(); }))
{
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int index) { pick(index); });
    readDrives();
}

QComboBox& QtDriveListBox::widget() const
{
    return *m_combo;
}

void QtDriveListBox::refreshDrives() noexcept
{
    try {
        readDrives();
    } catch (...) {
        // The list drops down as it was read last. Nobody is told yet: only a pick acts on the
        // drives, and a pick that fails is reported as any failed pick is.
    }
}

void QtDriveListBox::readDrives()
{
    const std::vector<Volume> drives = volumes().list();
    m_combo->clear();
    m_texts.clear();
    for (const Volume& volume : drives)
        addEntry(volume.text, volume.kind);
    // A drive gone since the chooser moved onto it stays listed while the chooser stands there,
    // so that the list agrees with the folder chooser beside it.
    if (entryOf(Drive()) < 0)
        addEntry(Drive(), VolumeKind::Fixed);
    selectDrive();
}

void QtDriveListBox::addEntry(const NativeString& text, VolumeKind kind)
{
    m_combo->addItem(placeIcon(iconOf(kind)), displayString(text));
    m_texts.push_back(text);
}

int QtDriveListBox::entryOf(const NativeString& text) const
{
    const auto found = std::find(m_texts.begin(), m_texts.end(), text);
    return found == m_texts.end() ? -1 : static_cast<int>(found - m_texts.begin());
}

void QtDriveListBox::selectDrive()
{
    m_combo->setCurrentIndex(entryOf(Drive()));
    m_combo->tellShownDrive();
}

void QtDriveListBox::showDrive()
{
    // A drive mounted after the list was read: the list catches up.
    if (entryOf(Drive()) < 0)
        readDrives();
    else
        selectDrive();
}

void QtDriveListBox::pick(int index)
{
    if (index < 0 || index >= static_cast<int>(m_texts.size()))
        return;
    const NativeString picked = m_texts[static_cast<std::size_t>(index)];
    m_events.run([&] { setDrive(picked); });
    selectDrive();
}

} // namespace sorvane
