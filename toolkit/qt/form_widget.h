#pragma once

#include <QWidget>
#include <functional>

class QKeyEvent;
class QPushButton;

namespace sorvane {

// The top-level widget of a loaded window. It gives every window what Qt gives only dialogs:
// Enter presses the focused button or else the default button, and Esc the cancel button, from
// whichever of the window's controls has the focus.
class FormWidget : public QWidget
{
public:
    // closed runs when the window closes, by its close box or by code.
    explicit FormWidget(std::function<void()> closed);

    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button) { m_cancelButton = button; }
    // Lets Enter and Esc pressed on the control reach the window's buttons.
    void watchKeys(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool handleKey(QWidget& control, const QKeyEvent& key);
    void showAsDefault(QPushButton* button);

    std::function<void()> m_closed;
    QPushButton* m_defaultButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_shownAsDefault = nullptr;
};

} // namespace sorvane
