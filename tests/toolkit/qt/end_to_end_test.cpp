/*
 * Starts the program's main form in a folder of real files, presses Enter and checks the playlist
 * on disk and the messages recorded. Before the test, the process moves into a temporary folder,
 * which Main then takes as its working folder; afterwards it moves back.
 */
#include "system/volumes_linux.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/qt_window.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <optional>

using namespace sorvane;

// The real program on the machine's own drives, started in a folder of MP3 files.
class EndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void enterWritesThePlaylistOfTheWorkingFolder();

private:
    std::optional<test::TemporaryFolder> m_folder;
    std::filesystem::path m_startFolder;
};

void EndToEndTest::init()
{
    m_folder.emplace();
    // Read before the move below, because cleanup returns to this path.
    m_startFolder = std::filesystem::current_path();
    std::filesystem::current_path(m_folder->path());
}

void EndToEndTest::cleanup()
{
    // Leaves the folder before destroying its object, so that the process isn't standing in a
    // folder being taken away.
    std::filesystem::current_path(m_startFolder);
    m_folder.reset();
}

// Bare names with CR LF, the empty MP3 left out; pressing Enter again gives the same file.
void EndToEndTest::enterWritesThePlaylistOfTheWorkingFolder()
{
    m_folder->write("b.mp3", "second");
    m_folder->write("a.mp3", "first");
    m_folder->write("empty.mp3", "");
    m_folder->write("notes.txt", "not music");
    LinuxVolumes volumes;
    test::RecordingMessageBox messages;
    QtToolkit toolkit(volumes, messages);
    Main main(toolkit);
    main.show();
    QWidget& window = dynamic_cast<QtWindow&>(main.window()).widget();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // focusWidget() is null until some control has the focus, and the key clicks below need a
    // widget to go to.
    QTRY_VERIFY(QApplication::focusWidget());
    const std::filesystem::path playlist = m_folder->path() / "Playme.m3u";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(test::readFile(playlist), "a.mp3\r\nb.mp3\r\n");
    // The same two lines again show that the file is replaced, not added to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(test::readFile(playlist), "a.mp3\r\nb.mp3\r\n");

    QCOMPARE(messages.shown().size(), 2u);
    for (const auto& shown : messages.shown()) {
        QCOMPARE(shown.text, "Playlist generated.");
        QCOMPARE(shown.title, "Completed");
        QCOMPARE(shown.buttons, MessageBox::OkOnly);
    }
}

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
