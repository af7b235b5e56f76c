#pragma once

#include "runtime/dir_list_box.h"
#include "toolkit/win32/accessible_list_texts.h"
#include "toolkit/win32/child_control.h"

#include <functional>
#include <vector>

namespace sorvane {

class AccessibleListRows;
class PlaceIcons;

// The folder chooser as an owner-drawn list: the drive's root at the top, each folder of the open
// path below it with an open folder's icon, each indented one step further, then the open
// folder's subfolders. The list keeps no strings: each row is built as it is drawn, and screen
// readers are given the rows' names by an accessible object of the list's own. A click highlights
// an entry, and so does its first letter typed; a double click, or Enter on a highlighted entry,
// opens it through the dispatcher. Opening the open folder itself reads the folders afresh.
class Win32DirListBox : public DirListBox, public ChildControl, private AccessibleListTexts
{
public:
    // The name is what screen readers call the list.
    Win32DirListBox(const Volumes& volumes, FolderReads& reads, EventRunner events,
                    PlaceIcons& icons, const ControlPlace& place, NativeString name,
                    std::function<void()> openedAgain);
    ~Win32DirListBox() override;

    void notified(WORD code) override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    void applyDpi(UINT dpi, int fieldHeight) override;

protected:
    void showFolder() override;

private:
    // Enter, letters, screen readers, and the state that hides focus marks until the keyboard is
    // used.
    static LRESULT CALLBACK messages(HWND list, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;
    // Moves the highlight to the row that the typed character finds, if any; a character beyond
    // 16 bits comes in two halves, the first kept until the second.
    void highlightRowStartingWith(wchar_t typed);
    int highlighted() const;
    // Enter opens a highlighted entry other than the open folder, and otherwise presses the
    // window's default button.
    bool takesEnter() const { return highlighted() >= 0 && highlighted() != m_openRow; }
    void open(int row);
    // Opens the row, and shows a failure met outside the opening's own event procedure as that
    // one's is: none may cross into the system's code that called the list's procedure.
    void openFromSystem(int row) noexcept;
    std::size_t rowCount() const { return m_openRows.size() + subfolders().size(); }
    FolderRow rowAt(std::size_t row) const;
    // What the row shows, without building the row.
    const NativeString& rowText(std::size_t row) const;

    // To screen readers: the list by its name, described by the open folder's full path, each row
    // by what it shows, described by its level and whether it is the open folder.
    NativeString listName() const override { return m_name; }
    NativeString listDescription() const override { return Path(); }
    NativeString rowName(std::size_t row) const override;
    NativeString rowDescription(std::size_t row) const override;

    EventRunner m_events;
    PlaceIcons& m_icons;
    NativeString m_name;
    WNDPROC m_listProcedure = nullptr;
    std::function<void()> m_openedAgain;
    // The rows down to the open folder; the subfolders' rows are built as they are drawn.
    std::vector<FolderRow> m_openRows;
    // Made when a client first asks for it.
    AccessibleListRows* m_accessible = nullptr;
    int m_openRow = 0;
    UINT m_dpi = 96;
    bool m_focusMarkHidden = false;
    wchar_t m_firstHalf = 0;
};

} // namespace sorvane
