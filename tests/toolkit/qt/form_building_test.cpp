/*
 * Builds windows straight from layouts, without Main, and looks at the Qt widgets that come out:
 * picture box size, icon, window buttons and the file list's default pattern. Each test makes its
 * own toolkit over a temporary folder, fills in or borrows a layout, loads it and inspects the
 * widget. Picture files are drawn on the spot, so their sizes are known exactly.
 */
#include "runtime/file_list_box.h"
#include "runtime/window.h"
#include "tests/support/fake_volumes.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/qt_window.h"
#include "ui/about_layout.h"

#include <QImage>
#include <QLabel>
#include <QTest>

using namespace sorvane;

namespace {

// A toolkit over one drive, for windows built from layouts of the test's own.
struct ToolkitUnderTest
{
    ToolkitUnderTest()
    {
        volumes.add(folder.native(), "C");
        volumes.setWorkingFolder(folder.native());
    }

    // The window is kept in the member, so a second call destroys the window of the first. Don't
    // use a widget reference from an earlier call after that. The cast throws std::bad_cast if the
    // window isn't a Qt one.
    QWidget& load(const FormLayout& layout)
    {
        window = toolkit.loadWindow(layout);
        return dynamic_cast<QtWindow&>(*window).widget();
    }

    // Each call writes to the same file name, so a second picture replaces the first within one
    // test.
    std::string picture(int width, int height) const
    {
        const std::string file = (folder.path() / "picture.png").string();
        // A new QImage has undefined pixels until it is filled.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(QString::fromStdString(file));
        return file;
    }

    test::TemporaryFolder folder;
    test::FakeVolumes volumes;
    test::RecordingMessageBox messages;
    // Members are built in the order declared and destroyed in reverse. The toolkit therefore
    // comes after the volumes and messages it is built from, and the window after the toolkit, so
    // that it goes first.
    QtToolkit toolkit{volumes, messages};
    std::unique_ptr<Window> window;
};

// Layout measures are 15 to the pixel here: left 150 and top 300 put the box at (10, 20), and 1500
// by 1500 makes it 100 by 100 pixels.
FormLayout pictureForm(const std::string& picture, bool autoSize)
{
    FormLayout form;
    form.name = "Form1";
    form.clientWidth = 3000;
    form.clientHeight = 3000;
    form.controls.push_back({.name = "Picture1",
                             .controlClass = ControlClass::PictureBox,
                             .left = 150,
                             .top = 300,
                             .width = 1500,
                             .height = 1500,
                             .autoSize = autoSize,
                             .picture = picture});
    return form;
}

} // namespace

class FormBuildingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureBoxSizesItselfToItsPicture_data();
    void pictureBoxSizesItselfToItsPicture();
    void windowShowsTheIconOfItsLayout();
    void sizableWindowHasMinimizeAndMaximize();
    void fileListWithoutAPatternListsEveryFile();
};

void FormBuildingTest::pictureBoxSizesItselfToItsPicture_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<bool>("pictureExists");
    QTest::addColumn<QSize>("size");
    // The box takes the picture's 40 by 30 pixels and drops the layout's 100 by 100. The other two
    // rows keep the layout's size, one because sizing is off, the other because there is no
    // picture to measure.
    QTest::newRow("sizing itself") << true << true << QSize(40, 30);
    QTest::newRow("of fixed size") << false << true << QSize(100, 100);
    QTest::newRow("picture missing") << true << false << QSize(100, 100);
}

void FormBuildingTest::pictureBoxSizesItselfToItsPicture()
{
    QFETCH(bool, autoSize);
    QFETCH(bool, pictureExists);
    QFETCH(QSize, size);
    ToolkitUnderTest toolkit;
    const std::string picture =
        pictureExists ? toolkit.picture(40, 30) : toolkit.folder.native() + "/missing.png";

    const QWidget& window = toolkit.load(pictureForm(picture, autoSize));

    const auto* box = window.findChild<QLabel*>(QStringLiteral("Picture1"));
    // The position is the same in each row; sizing itself moves the right and bottom edges only.
    QCOMPARE(box->geometry(), QRect(QPoint(10, 20), size));
    QCOMPARE(box->pixmap().isNull(), !pictureExists);
}

// The icon is read from the layout's path; a missing one leaves the window without it.
void FormBuildingTest::windowShowsTheIconOfItsLayout()
{
    ToolkitUnderTest toolkit;
    FormLayout form;
    form.name = "Form1";
    form.clientWidth = 1500;
    form.clientHeight = 1500;
    form.icon = toolkit.picture(32, 32);
    QVERIFY(!toolkit.load(form).windowIcon().pixmap(32).isNull());

    // The form is otherwise unchanged, so the missing file alone accounts for the lost icon.
    form.icon = toolkit.folder.native() + "/missing.png";
    QVERIFY(toolkit.load(form).windowIcon().isNull());
}

void FormBuildingTest::sizableWindowHasMinimizeAndMaximize()
{
    ToolkitUnderTest toolkit;

    const QWidget& window = toolkit.load(aboutLayout());

    QCOMPARE(window.windowTitle(), QStringLiteral("About Sorvane 1.0"));
    QCOMPARE(window.size(), QSize(257, 317));
    // Equal minimum and maximum sizes would pin the window to one size, so a difference means the
    // user can resize it.
    QVERIFY(window.minimumSize() != window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
}

// Laid out without a pattern, a file list takes the layout's default "*.*" in every toolkit.
void FormBuildingTest::fileListWithoutAPatternListsEveryFile()
{
    ToolkitUnderTest toolkit;
    toolkit.folder.write("song.mp3", "1");
    toolkit.folder.write("notes.txt", "2");
    FormLayout form;
    form.name = "Form1";
    // The pattern is left unset on purpose of the test: the value checked below has to come from
    // the layout's default.
    form.controls.push_back({.name = "File1", .controlClass = ControlClass::FileListBox});

    toolkit.load(form);

    FileListBox& File1 = toolkit.window->fileListBox("File1");
    QCOMPARE(File1.Pattern(), "*.*");
    // No Main runs over this window, so the test asks for the read itself.
    File1.refresh();
    QCOMPARE(File1.names(), (std::vector<NativeString>{"notes.txt", "song.mp3"}));
}

QTEST_MAIN(FormBuildingTest)
#include "form_building_test.moc"
