#include "toolkit/qt/qt_window.h"

#include "runtime/file_list_box.h"
#include "runtime/form_builder.h"
#include "toolkit/qt/folder_list_view.h"
#include "toolkit/qt/form_widget.h"
#include "toolkit/qt/frame_access_key.h"
#include "toolkit/qt/qt_command_button.h"
#include "toolkit/qt/qt_dir_list_box.h"
#include "toolkit/qt/qt_drive_list_box.h"
#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/qt_text_box.h"
#include "toolkit/qt/twips.h"
#include "toolkit/qt/window_frame.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

namespace sorvane {

namespace {

Qt::Alignment horizontalAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QLabel* makeLabel(const ControlLayout& control, QWidget& container)
{
    // Only a label with a buddy reads "&" as the marker of its access key.
    auto* label = new QLabel(uiString(control.accessKey ? markedCaption(control) : control.caption),
                             &container);
    label->setAlignment(horizontalAlignment(control.alignment) | Qt::AlignTop);
    // A label of fixed size wraps its text; one that sizes itself keeps it on one line.
    label->setWordWrap(!control.autoSize);
    return label;
}

QLabel* makePicture(const ControlLayout& control, QWidget& container)
{
    auto* picture = new QLabel(&container);
    const QPixmap pixmap(picturePath(control.picture));
    if (!pixmap.isNull())
        picture->setPixmap(pixmap);
    return picture;
}

template <typename Control>
Control& keep(std::vector<std::unique_ptr<Control>>& controls, std::unique_ptr<Control> control)
{
    controls.push_back(std::move(control));
    return *controls.back();
}

// Sized to its content once placed: a label to its text, a picture box to its picture.
void sizeToContent(QWidget& widget, ControlClass controlClass)
{
    if (controlClass == ControlClass::Label) {
        widget.adjustSize();
        return;
    }
    const auto* picture = qobject_cast<QLabel*>(&widget);
    if (controlClass == ControlClass::PictureBox && picture && !picture->pixmap().isNull())
        widget.resize(picture->pixmap().deviceIndependentSize().toSize());
}

} // namespace

QtWindow::QtWindow(const FormLayout& layout, Dispatcher& dispatcher, const Volumes& volumes,
                   TaskRunner& tasks, EventVolumes::Post post)
    : m_volumes(volumes), m_post(std::move(post)), m_reads(tasks),
      m_events(dispatcher, m_volumes, tasks), m_startUpPosition(layout.startUpPosition),
      m_form(std::make_unique<FormWidget>([this] { closed(); }))
{
    const EventVolumes::Snapshot loading(m_volumes);
    m_form->setObjectName(uiString(layout.name));
    applyFrame(*m_form, layout);

    buildForm(layout, *this);

    // The usual keys of a file manager, from wherever the focus is: F5 reads what the window
    // shows afresh, Ctrl+H shows or hides the hidden folders.
    addShortcut(QKeySequence(Qt::Key_F5), [this] { refresh(); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_H),
                [this] { showHiddenFolders(!m_showsHiddenFolders); });
}

void QtWindow::addShortcut(const QKeySequence& keys, const std::function<void()>& procedure)
{
    auto* shortcut = new QShortcut(keys, m_form.get());
    QObject::connect(shortcut, &QShortcut::activated, m_form.get(),
                     [this, procedure] { m_events.run(procedure); });
}

void QtWindow::showHiddenFolders(bool shown)
{
    // Every folder chooser of the window alike; one that fails keeps its list, and the next
    // press tries it again.
    for (const auto& dir : m_dirs)
        dir->setShowsHidden(shown);
    m_showsHiddenFolders = shown;
}

QtWindow::~QtWindow() = default;

QWidget& QtWindow::widget() const
{
    return *m_form;
}

void QtWindow::create(const ControlLayout& control, const ControlLayout* frame)
{
    QWidget& container = frame ? *m_widgets.at(frame->name) : *m_form;
    QWidget* widget = makeControl(control, container);
    m_widgets[control.name] = widget;
    widget->setObjectName(uiString(control.name));
    widget->setGeometry(pixelRect(control));
    const QString name = uiString(spokenName(control));
    widget->setAccessibleName(name);
    // A drive chooser's drop-down list is read as the chooser's own list.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->view()->setAccessibleName(name);
    if (control.autoSize)
        sizeToContent(*widget, control.controlClass);
    if (!control.visible) {
        widget->hide();
        widget->setFocusPolicy(Qt::NoFocus);
    }
    if (widget->focusPolicy() & Qt::TabFocus)
        m_form->watchKeys(*widget);
}

QWidget* QtWindow::makeControl(const ControlLayout& control, QWidget& container)
{
    const QString caption = uiString(markedCaption(control));
    switch (control.controlClass) {
    case ControlClass::Frame:
        return new QGroupBox(caption, &container);
    case ControlClass::Label:
        return makeLabel(control, container);
    case ControlClass::PictureBox:
        return makePicture(control, container);
    case ControlClass::DriveListBox: {
        auto& drive =
            keep(m_drives, std::make_unique<QtDriveListBox>(m_volumes, m_events, container));
        add(control.name, drive);
        return &drive.widget();
    }
    case ControlClass::DirListBox: {
        auto& dir = keep(m_dirs, std::make_unique<QtDirListBox>(m_volumes, m_reads, m_events,
                                                                container, [this] { refresh(); }));
        add(control.name, dir);
        return &dir.widget();
    }
    case ControlClass::FileListBox: {
        // Given its pattern at once: the working folder is read once, and one that cannot be
        // read gives an empty list that still keeps the pattern for the next folder.
        auto& files =
            keep(m_files, std::make_unique<FileListBox>(m_volumes.workingFolder(),
                                                        nativeText(control.pattern), m_reads));
        add(control.name, files);
        // Never shown: the widget only holds the control's place in the window.
        return new QWidget(&container);
    }
    case ControlClass::TextBox: {
        auto& text = keep(m_texts, std::make_unique<QtTextBox>(container));
        text.setText(nativeText(control.caption));
        text.widget().setAlignment(horizontalAlignment(control.alignment) | Qt::AlignVCenter);
        add(control.name, text);
        return &text.widget();
    }
    case ControlClass::CommandButton: {
        auto& button =
            keep(m_buttons, std::make_unique<QtCommandButton>(caption, m_events, container));
        if (control.isDefault)
            m_form->setDefaultButton(&button.widget());
        if (control.isCancel)
            m_form->setCancelButton(&button.widget());
        add(control.name, button);
        return &button.widget();
    }
    }
    throw std::logic_error("The control " + control.name + " has a class no window can hold.");
}

void QtWindow::linkLabel(const ControlLayout& label, const ControlLayout& labelled)
{
    static_cast<QLabel&>(*m_widgets.at(label.name)).setBuddy(m_widgets.at(labelled.name));
}

void QtWindow::linkAccessKey(const ControlLayout& caption, const ControlLayout& target)
{
    QWidget& widget = *m_widgets.at(caption.name);
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setBuddy(m_widgets.at(target.name));
        // Its text is shown without the marker only now that it has a buddy.
        if (caption.autoSize)
            sizeToContent(*label, caption.controlClass);
    } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        moveFocusOnAccessKey(*frame, *m_widgets.at(target.name));
    }
}

void QtWindow::setTabOrder(const std::vector<const ControlLayout*>& controls)
{
    QWidget* previous = nullptr;
    for (const ControlLayout* control : controls) {
        QWidget* widget = m_widgets.at(control->name);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            m_firstFocus = widget;
        previous = widget;
    }
}

void QtWindow::show()
{
    m_loaded = true;
    if (m_form->isVisible())
        return;
    const QPoint centre = startCentre(*m_form, m_startUpPosition, m_owner);
    centreOn(*m_form, centre);
    m_form->show();
    centreOn(*m_form, centre);
    if (m_firstFocus)
        m_firstFocus->setFocus(Qt::ActiveWindowFocusReason);
    // Queued behind the events that draw the window, so that the drives are asked once it
    // stands drawn.
    QTimer::singleShot(0, m_form.get(), [this] { m_volumes.startAsking(m_post); });
}

void QtWindow::showModal(const Window& owner)
{
    m_form->setWindowModality(Qt::ApplicationModal);
    // Tied to the window it opens over, so that the window manager keeps it above that window and
    // gives it no taskbar entry of its own. Not the active window: while the focus moves, there
    // may be none, or another.
    if (const auto* opener = dynamic_cast<const QtWindow*>(&owner); opener && opener != this) {
        m_owner = &opener->widget();
        m_form->winId();
        m_form->windowHandle()->setTransientParent(m_owner->windowHandle());
    }
    show();
    if (!m_loaded)
        return;
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
}

void QtWindow::unload()
{
    m_form->close();
    closed();
}

void QtWindow::closed()
{
    m_loaded = false;
    if (m_modalLoop)
        m_modalLoop->quit();
}

} // namespace sorvane
