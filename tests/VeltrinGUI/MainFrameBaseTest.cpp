/*
 * Checks a main window form against hand-written tables of its menus, tools, texts and handler
 * names. The fixture builds a recording frame in the resource folder under a catalogue that marks
 * translated texts, so a test can tell a translated label from a raw one. Layout tests walk the
 * tables row by row next to the live menus, tool bar and docking panes. Routing tests send
 * synthetic events and compare the names recorded in the frame's call list with the names in the
 * tables. The tests outside the fixture build their own frames with no marking catalogue, to look
 * at default event processing, raw labels and repeated construction. Table order matters
 * throughout, because rows are matched to items by position.
 */
#include "RecordingMainFrame.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"

#include "wxTorviGauge/TorviGauge.h"

#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using ci::test::MarkingCatalogue;
using veltrin_gui_test::RecordingMainFrame;

// Both markers are negative, so they cannot be mistaken for the form's fixed ids, which start at
// 1000, or for wxID_EXIT.
const int AUTO = -1;      // an item created with wxID_ANY
const int SEPARATOR = -2; // a separator line

// One expected menu entry. A separator row has null in its three text fields; a row with a label
// but no handler stands for a submenu.
struct MenuRow
{
    int id;
    const char* label;
    // Appended after a tab to the already translated label, so it is expected to stay
    // untranslated.
    const char* accelerator;
    // Has to match the recorded name character for character, unusual spellings included.
    const char* handler;
};

// Positions count from zero with separators included, so Print is at 12 and "Run batch script..."
// at 9. The first test addresses items by these numbers, and inserting a row shifts them.
const MenuRow fileMenu[] = {
    {1000, "New", nullptr, "OnNewMenuItem"},
    {1001, "Open...", nullptr, "OnOpenMenuItem"},
    {1002, "Open backup...", nullptr, "OnOpenBackupMenuItem"},
    {1003, "Save", nullptr, "OnSaveMenuItem"},
    {1004, "Save as...", nullptr, "OnSaveAsMenuItem"},
    {1005, "Save compact version...", nullptr, "OnSaveCompactAsMenuItem"},
    {1006, "Import...", nullptr, "OnImportMenuItem"},
    {1007, "Export...", nullptr, "OnExportMenuItem"},
    {1008, "Merge...", nullptr, "OnMergeMenuItem"},
    {1009, "Run batch script...", nullptr, "OnBatchScriptMenuItem"},
    {AUTO, "Save system information...", nullptr, "OnSaveSystemInformationMenuItem"},
    {SEPARATOR, nullptr, nullptr, nullptr},
    {AUTO, "Print", nullptr, nullptr},
    {SEPARATOR, nullptr, nullptr, nullptr},
    {1012, "Reset settings to default...", nullptr, "OnResetSettings"},
    {SEPARATOR, nullptr, nullptr, nullptr},
    {wxID_EXIT, "Exit", nullptr, "OnExitMenuItem"},
};

// The contents of the Print submenu, which hangs under the file menu row that has no handler. Four
// of the six rows have automatic ids, so the routing test has to ask the live item for its id.
const MenuRow printMenu[] = {
    {1010, "Report views...", nullptr, "OnPrintReportViewsMenuItem"},
    {1011, "Report...", nullptr, "OnPrintReportMenuItem"},
    {AUTO, "Areas...", nullptr, "OnPrintAreasMenuItem"},
    {AUTO, "Boundary...", nullptr, "OnPrintBoundaryMenuItem"},
    {AUTO, "Isotherms...", nullptr, "OnPrintIsothermsMenuItem"},
    {AUTO, "Viewport...", nullptr, "OnPrintViewportMenuItem"},
};

const MenuRow editMenu[] = {
    {1013, "Undo", "CTRL+Z", "OnUndoMenuItem"},
    {1014, "Redo", "CTRL+Y", "OnRedoMenuItem"},
    {SEPARATOR, nullptr, nullptr, nullptr},
    {1015, "Generate bridge...", nullptr, "OnGenerateBridgeMenuItem"},
    {1016, "Transform...", nullptr, "OnTransformMenuItem"},
    {1017, "Select by material...", nullptr, "OnSelectByMaterialMenuItem"},
    {1018, "Simplify...", nullptr, "OnSimplifyMenuItem"},
};

// The labels are UTF-8 because of the lambda entry at position 8, which the untranslated-label
// test looks up by that index. Readers of these rows convert with FromUTF8 rather than by locale.
const MenuRow viewMenu[] = {
    {1019, "Zoom in", nullptr, "OnZoomInMenuItem"},
    {1020, "Zoom out", nullptr, "OnZoomOutMenuItem"},
    {1021, "Zoom rectangle", nullptr, "OnZoomRectMenuItem"},
    {1022, "Zoom extent", nullptr, "OnZoomExtentMenuItem"},
    {SEPARATOR, nullptr, nullptr, nullptr},
    {1023, "Used materials", nullptr, "OnViewUsedMaterialsMenuItem"},
    {1024, "ISO 15099 glazing system", nullptr, "OnViewViewISO15099GlazingSystem"},
    {1025, "Used boundaries", nullptr, "OnViewUsedBoundariesMenuItem"},
    {1026, u8"\u03BBeq", nullptr, "OnViewLambdaEqMenuItem"},
    {SEPARATOR, nullptr, nullptr, nullptr},
    {1027, "Label tool", nullptr, "OnViewLabelToolMenuItem"},
    {1028, "Views", nullptr, "OnViewViewslMenuItem"},
    {1029, "Script editor", nullptr, "OnViewScriptEditorMenuItem"},
    {1030, "Python console", nullptr, "OnViewPythonConsoleMenuItem"},
    {SEPARATOR, nullptr, nullptr, nullptr},
    {AUTO, "Settings", nullptr, "OnViewSettingsMenuItem"},
    {AUTO, "Project settings", nullptr, "OnViewUserSettingsMenuItem"},
};

// The closing separator is a real menu item, so the expected count is 3 and not 2.
const MenuRow helpMenu[] = {
    {AUTO, "Documentation...", nullptr, "OnDocumentationMenuItem"},
    {AUTO, "Check updates...", nullptr, "OnCheckUpdates"},
    {SEPARATOR, nullptr, nullptr, nullptr},
};

// One expected tool bar entry. Separators carry null texts but still have a kind, which is
// compared too.
struct ToolRow
{
    int id; // SEPARATOR for a separator
    const char* label;
    // A file name inside the Icons folder, resolved against the current directory, so the resource
    // folder must be current when it is loaded.
    const char* bitmap;
    wxItemKind kind;
    const char* tooltip;
};

// There are 34 rows: 26 tools and 8 separators. Fourteen tools reuse a menu id and so share the
// command with that menu item; the other twelve, 1031 to 1042, exist on the tool bar alone. The
// two radio tools must stay next to each other to form one group.
const ToolRow toolBar[] = {
    {1031, "tool", "VeltrinMaximizeViewport.png", wxITEM_NORMAL, "Maximize/minimize viewport"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {1000, "tool", "VeltrinNewProject.png", wxITEM_NORMAL, "Create new project"},
    {1001, "tool", "VeltrinOpenProject.png", wxITEM_NORMAL, "Open a project"},
    {1006, "tool", "VeltrinImportProject.png", wxITEM_NORMAL, "Import a drawing"},
    {1003, "tool", "VeltrinSaveProject.png", wxITEM_NORMAL, "Save current project"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {1010, "tool", "VeltrinPrintReport.png", wxITEM_NORMAL, "Print report"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {1019, "tool", "VeltrinZoomIn.png", wxITEM_NORMAL, "Zoom in"},
    {1020, "tool", "VeltrinZoomOut.png", wxITEM_NORMAL, "Zoom out"},
    {1021, "tool", "VeltrinZoomRect.png", wxITEM_NORMAL, "Zoom rectangle"},
    {1022, "tool", "VeltrinZoomExtent.png", wxITEM_NORMAL, "Zoom extent"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {1013, "tool", "VeltrinUndo.png", wxITEM_NORMAL, "Undo last action"},
    {1014, "tool", "VeltrinRedo.png", wxITEM_NORMAL, "Redo last action"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {1032, "3D", "Veltrin3DView.png", wxITEM_CHECK, "Toggle 3D view"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {1033, "Selection Threshold Small", "VeltrinSelThresSmall.png", wxITEM_RADIO,
     "Set selection threshold small"},
    {1034, "Selection Threshold Large", "VeltrinSelThresBig.png", wxITEM_RADIO,
     "Set selection threshold large"},
    {1035, "tool", "VeltrinRuler.png", wxITEM_CHECK, "Measure distances"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {1015, "Bridge generator", "VeltrinBridgeGenerator.png", wxITEM_NORMAL, "Generate bridge"},
    {1027, "Label tool", "VeltrinLabel.png", wxITEM_NORMAL, "Open label tool window"},
    {1028, "tool", "VeltrinViews.png", wxITEM_NORMAL, "Open views window"},
    {1036, "tool", "VeltrinViewsDeselect.png", wxITEM_NORMAL, "Deselect all views"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {1037, "tool", "VeltrinResFlowAreas.png", wxITEM_NORMAL, "Show areas list"},
    {1038, "tool", "VeltrinResFlowBoundary.png", wxITEM_NORMAL, "Show flow boundary analysis"},
    {1039, "tool", "VeltrinResCondBoundary.png", wxITEM_NORMAL,
     "Show surface condensation boundary analysis"},
    {1040, "tool", "VeltrinResL.png", wxITEM_NORMAL, "Show L factors result"},
    {1041, "tool", "VeltrinResG.png", wxITEM_NORMAL, "Show g factors result"},
    {1042, "tool", "VeltrinResGlaser.png", wxITEM_NORMAL, "Show Glaser result"},
};

// Every English text of the form.
std::vector<wxString> formTexts()
{
    // These texts appear in no table: the menu titles, three button tooltips and the window title.
    // The window title is listed although it is expected to stay unmarked, so that a title sent
    // through translation would be noticed.
    std::vector<wxString> texts = {
        "File",         "Edit", "View", "Help", "Toggle grid", "Toggle axes", "Toggle vertices snap",
        "Veltrin Suite"};
    // A generic lambda takes each table by reference as an array, which lets the range loop work
    // for tables of different lengths.
    auto addMenu = [&texts](const auto& rows)
    {
        for (const MenuRow& row : rows)
            if (row.label)
                texts.push_back(wxString::FromUTF8(row.label));
    };
    addMenu(fileMenu);
    addMenu(printMenu);
    addMenu(editMenu);
    addMenu(viewMenu);
    addMenu(helpMenu);
    // A tool with a label also has a tooltip, so one null test covers both. The list may repeat a
    // text: "tool" occurs many times, and "Zoom in" is both a menu label and a tooltip.
    for (const ToolRow& row : toolBar)
        if (row.label)
        {
            texts.push_back(row.label);
            texts.push_back(row.tooltip);
        }
    return texts;
}

// Builds the expected translated form of a text. It uses the same UTF-8 conversion as the menu
// rows in formTexts, so a label such as the lambda one gives the same key on both sides.
wxString marked(const char* english)
{
    return MarkingCatalogue::marked(wxString::FromUTF8(english));
}

// Gives each test a new frame, with the working directory and the catalogue set up around its
// lifetime.
class MainFrameBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the directory changes, since TearDown has to put back the folder that was
        // current when the test began.
        m_savedFolder = wxGetCwd();
        // The pictures are found by relative path, so this comes before the frame is built. If it
        // fails, SetUp stops here, the test body is skipped, and TearDown still runs with a null
        // frame.
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        // Installed before the frame, because the labels get their text while the frame is being
        // constructed.
        m_catalogue = std::make_unique<MarkingCatalogue>(formTexts());
        frame = new RecordingMainFrame;
    }

    // Undoes SetUp in reverse: the frame goes first, then the catalogue, then the working
    // directory.
    void TearDown() override
    {
        // The frame is still null when SetUp stopped early.
        if (frame)
            frame->Destroy();
        // Destroy on a top-level window only schedules the deletion. Processing the pending events
        // here lets the frame go away while its catalogue and folder are still in place, and keeps
        // it out of the next test.
        ci::test::processPendingEvents();
        m_catalogue.reset();
        wxSetWorkingDirectory(m_savedFolder);
    }

    // The handler names that the event reached.
    std::vector<std::string> send(wxEvtHandler& target, wxEvent& event)
    {
        // Names left from an earlier event would otherwise be reported as part of this one.
        // ProcessEvent works synchronously, so the list is complete when it returns, and the
        // caller gets its own copy.
        frame->calls.clear();
        target.ProcessEvent(event);
        return frame->calls;
    }

    // Imitates choosing a menu item by sending the command straight to the frame; no menu is
    // opened.
    std::vector<std::string> menuSelection(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        return send(*frame, event);
    }

    // The event starts at the tool bar and, being a command event, climbs to the parent windows
    // when nothing handles it there. wxEVT_TOOL is a synonym of wxEVT_MENU, which is why a tool
    // and a menu item with the same id can share one handler.
    std::vector<std::string> toolClick(int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(frame->m_auiToolBar);
        return send(*frame->m_auiToolBar, event);
    }

    // Compares a live menu with its table, one position at a time. A fatal failure leaves this
    // helper but not the calling test, so the remaining menus are still checked.
    void checkMenu(wxMenu* menu, const MenuRow* rows, size_t count, const char* name)
    {
        SCOPED_TRACE(name);
        // Must hold before the loop, which looks up an item at each table position and
        // dereferences it.
        ASSERT_EQ(menu->GetMenuItemCount(), count);
        for (size_t position = 0; position < count; ++position)
        {
            const MenuRow& row = rows[position];
            const wxMenuItem* item = menu->FindItemByPosition(position);
            // The trace counts from one, while the tables and FindItemByPosition count from zero:
            // a failure at "position 13" of the file menu is row 12, Print.
            SCOPED_TRACE("position " + std::to_string(position + 1));
            if (row.id == SEPARATOR)
            {
                EXPECT_TRUE(item->IsSeparator());
                continue;
            }
            EXPECT_FALSE(item->IsSeparator());
            if (row.id == AUTO)
            {
                EXPECT_NE(item->GetId(), wxID_ANY);
                // The toolkit hands out automatic ids outside the form's own block. The range 1000
                // to 1050 is kept for fixed ids, so an AUTO item landing in it would mean it had
                // been given a number by hand.
                EXPECT_TRUE(item->GetId() < 1000 || item->GetId() > 1050) << item->GetId();
            }
            else
            {
                EXPECT_EQ(item->GetId(), row.id);
            }
            // For Undo the expected label is the marked "Undo" followed by a tab and "CTRL+Z": the
            // mark goes around the text alone and the shortcut follows it.
            wxString label = marked(row.label);
            if (row.accelerator)
                label += wxString("\t") + row.accelerator;
            EXPECT_EQ(item->GetItemLabel(), label);
            // The toolkit gives its stock items (Exit) their stock help whatever is set.
            if (row.id != wxID_EXIT)
            {
                EXPECT_TRUE(item->GetHelp().empty());
            }
            EXPECT_FALSE(item->GetBitmap().IsOk());
            // Separators have already been skipped, so a null handler here means a submenu. Print
            // is the one row like that, and it must open a menu instead of sending a command.
            EXPECT_EQ(item->IsSubMenu(), row.handler == nullptr);
            if (!item->IsSubMenu())
            {
                EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
            }
        }
    }

    // A plain pointer, because the toolkit deletes a top-level window itself after Destroy.
    RecordingMainFrame* frame = nullptr;

private:
    wxString m_savedFolder;
    std::unique_ptr<MarkingCatalogue> m_catalogue;
};

TEST_F(MainFrameBaseTest, MenusHoldTheirItemsInOrderWithIdsAndTranslatedLabels)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar, frame->m_menubar);
    // Fatal, because the loop below fetches menus 0 to 3 from the bar.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* titles[] = {"File", "Edit", "View", "Help"};
    wxMenu* menus[] = {frame->m_fileMenu, frame->m_editMenu, frame->m_viewMenu, frame->m_helpMenu};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(bar->GetMenu(i), menus[i]);
        EXPECT_EQ(bar->GetMenuLabelText(i), marked(titles[i]));
    }
    checkMenu(frame->m_fileMenu, fileMenu, std::size(fileMenu), "File");
    checkMenu(frame->m_printMenu, printMenu, std::size(printMenu), "Print");
    checkMenu(frame->m_editMenu, editMenu, std::size(editMenu), "Edit");
    checkMenu(frame->m_viewMenu, viewMenu, std::size(viewMenu), "View");
    checkMenu(frame->m_helpMenu, helpMenu, std::size(helpMenu), "Help");
    // Position 12 is the Print row of the file menu table. The check ties the submenu examined
    // above to the entry that opens it.
    EXPECT_EQ(frame->m_fileMenu->FindItemByPosition(12)->GetSubMenu(), frame->m_printMenu);

    // The frame also keeps pointers to some items. Each must be the very item in the menu, not
    // merely one with an equal label.
    EXPECT_EQ(frame->m_newMenuItem, frame->m_fileMenu->FindItemByPosition(0));
    EXPECT_EQ(frame->m_openMenuItem, frame->m_fileMenu->FindItemByPosition(1));
    EXPECT_EQ(frame->m_saveMenuItem, frame->m_fileMenu->FindItemByPosition(3));
    EXPECT_EQ(frame->m_saveAsMenuItem, frame->m_fileMenu->FindItemByPosition(4));
    EXPECT_EQ(frame->m_batchScriptMenuItem, frame->m_fileMenu->FindItemByPosition(9));

    // The automatically assigned ids differ from each other.
    std::set<int> autoIds;
    // The edit menu is left out because its rows all have fixed ids. wxID_EXIT is filtered
    // separately, since it lies outside the 1000 to 1050 block without being automatic.
    for (wxMenu* menu : {frame->m_fileMenu, frame->m_printMenu, frame->m_viewMenu, frame->m_helpMenu})
        for (const wxMenuItem* item : menu->GetMenuItems())
            if (!item->IsSeparator() && (item->GetId() < 1000 || item->GetId() > 1050) &&
                item->GetId() != wxID_EXIT)
                autoIds.insert(item->GetId());
    // One command comes from the file menu, four from Print, two from View and two from Help, plus
    // the Print entry itself. A set drops duplicates, so two items sharing an id would give a
    // smaller number.
    EXPECT_EQ(autoIds.size(), 10u); // nine commands and the Print submenu entry
}

TEST_F(MainFrameBaseTest, ToolBarHoldsTheToolsInOrder)
{
    wxAuiToolBar* bar = frame->m_auiToolBar;
    // Separators count as tool bar items here, so the number compared is the full table length,
    // 34.
    ASSERT_EQ(bar->GetToolCount(), static_cast<int>(std::size(toolBar)));
    EXPECT_EQ(bar->GetWindowStyleFlag() & (wxAUI_TB_TEXT | wxAUI_TB_VERTICAL), 0);
    int tools = 0;
    for (size_t i = 0; i < std::size(toolBar); ++i)
    {
        const ToolRow& row = toolBar[i];
        const wxAuiToolBarItem* item = bar->FindToolByIndex(static_cast<int>(i));
        SCOPED_TRACE("item " + std::to_string(i));
        ASSERT_NE(item, nullptr);
        // Checked before separators are skipped, so their kind is verified as well.
        EXPECT_EQ(item->GetKind(), row.kind);
        if (row.id == SEPARATOR)
            continue;
        ++tools;
        EXPECT_EQ(item->GetId(), row.id);
        EXPECT_EQ(item->GetLabel(), marked(row.label));
        EXPECT_EQ(item->GetShortHelp(), marked(row.tooltip));
        EXPECT_TRUE(item->GetLongHelp().empty());
        // The picture is the named file's.
        const wxImage shown = item->GetBitmapFor(bar).ConvertToImage();
        wxImage file;
        // The path is relative to the resource folder that SetUp made current, and loading needs
        // the PNG image handler to be registered already.
        ASSERT_TRUE(file.LoadFile(wxString("Icons/") + row.bitmap, wxBITMAP_TYPE_PNG));
        ASSERT_EQ(shown.GetSize(), wxSize(24, 24));
        // Compares 24 * 24 * 3 = 1728 colour bytes, three for each pixel, so a wrong picture of
        // the right size is still detected. Transparency is stored apart from the colours and gets
        // its own comparison of 576 bytes.
        EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 24 * 24 * 3, file.GetData()));
        if (file.HasAlpha())
        {
            ASSERT_TRUE(shown.HasAlpha());
            EXPECT_TRUE(std::equal(shown.GetAlpha(), shown.GetAlpha() + 24 * 24, file.GetAlpha()));
        }
    }
    // Guards the table itself: 34 rows less 8 separators.
    EXPECT_EQ(tools, 26);
}

TEST_F(MainFrameBaseTest, PanesInOrderWithTheirOptions)
{
    const wxAuiPaneInfoArray& panes = frame->m_mgr.GetAllPanes();
    // Fatal, because the panes are read by index below. Each one is then identified by its window
    // pointer before its options are compared.
    ASSERT_EQ(panes.size(), 4u);
    EXPECT_EQ(frame->m_mgr.GetManagedWindow(), frame);
    EXPECT_EQ(frame->m_mgr.GetFlags(), static_cast<unsigned>(wxAUI_MGR_DEFAULT));

    const wxAuiPaneInfo& tools = panes[0];
    EXPECT_EQ(tools.window, frame->m_auiToolBar);
    EXPECT_EQ(tools.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_FALSE(tools.HasCaption());
    EXPECT_TRUE(tools.HasPinButton());
    EXPECT_FALSE(tools.HasBorder());
    EXPECT_TRUE(tools.IsDocked());
    // IsFixed means that the pane cannot be resized. It says nothing about moving, so this pane is
    // fixed and movable at once.
    EXPECT_TRUE(tools.IsFixed());
    EXPECT_FALSE(tools.IsFloatable());
    EXPECT_TRUE(tools.IsMovable());
    EXPECT_TRUE(tools.IsTopDockable() && tools.IsBottomDockable() && tools.IsLeftDockable() &&
                tools.IsRightDockable());

    const wxAuiPaneInfo& left = panes[1];
    EXPECT_EQ(left.window, frame->m_leftPanel);
    EXPECT_EQ(left.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_FALSE(left.HasCaption());
    EXPECT_TRUE(left.HasPinButton());
    EXPECT_FALSE(left.HasBorder());
    EXPECT_FALSE(left.IsMovable());
    EXPECT_TRUE(left.IsDocked());
    EXPECT_TRUE(left.IsFixed());
    // A separate flag from the resizing one behind IsFixed: it would fix the whole dock, not just
    // this pane.
    EXPECT_FALSE(left.HasFlag(wxAuiPaneInfo::optionDockFixed));
    // Joined with "or" under EXPECT_FALSE, so one dockable side is enough to fail; the tool bar
    // check above joins with "and" because it needs all four.
    EXPECT_FALSE(left.IsTopDockable() || left.IsBottomDockable() || left.IsLeftDockable() ||
                 left.IsRightDockable());
    EXPECT_FALSE(left.IsFloatable());
    // The -1 leaves the height open. The next check looks at the real panel width, which shows
    // that the manager has applied the minimum and not just stored it.
    EXPECT_EQ(left.min_size, wxSize(430, -1));
    EXPECT_GE(frame->m_leftPanel->GetSize().x, 430);

    const wxAuiPaneInfo& centre = panes[2];
    EXPECT_EQ(centre.window, frame->m_viewportPanel);
    EXPECT_EQ(centre.dock_direction, wxAUI_DOCK_CENTER);
    EXPECT_TRUE(centre.HasBorder());
    EXPECT_TRUE(centre.IsResizable());
    EXPECT_FALSE(centre.HasCaption() || centre.IsFloatable() || centre.IsMovable() ||
                 centre.HasCloseButton() || centre.HasPinButton());

    const wxAuiPaneInfo& bottom = panes[3];
    EXPECT_EQ(bottom.window, frame->m_statusPanel);
    EXPECT_EQ(bottom.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_FALSE(bottom.HasCaption());
    EXPECT_FALSE(bottom.HasCloseButton());
    EXPECT_TRUE(bottom.HasPinButton());
    EXPECT_FALSE(bottom.HasBorder());
    EXPECT_FALSE(bottom.IsMovable());
    EXPECT_TRUE(bottom.IsFixed());
    EXPECT_FALSE(bottom.IsFloatable());

    for (size_t i = 0; i < panes.size(); ++i)
    {
        const wxAuiPaneInfo& pane = panes[i];
        // Zero for layer, row and position does not make the panes collide, because the four have
        // different dock directions.
        EXPECT_EQ(pane.dock_layer, 0);
        EXPECT_EQ(pane.dock_row, 0);
        EXPECT_EQ(pane.dock_pos, 0);
        EXPECT_TRUE(pane.caption.empty());
    }
}

TEST_F(MainFrameBaseTest, ControlsRightAfterConstruction)
{
    EXPECT_EQ(frame->GetSize(), wxSize(999, 616));
    // Compared without the mark even though the catalogue lists this text, so the title must not
    // be translated.
    EXPECT_EQ(frame->GetTitle(), "Veltrin Suite");
    EXPECT_EQ(frame->GetStatusBar(), nullptr);
    // The docked tool bar and the status panel are ordinary child windows. The frame's own tool
    // bar and status bar slots therefore stay empty.
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    // The frame's only sizer is the docking manager's layout.
    // Centred on the display's work area.
    const wxRect area = wxDisplay(frame).GetClientArea();
    // Integer halves give 499 and 308. On a work area of 1920 by 1040 at the origin, a centred
    // frame starts at (460, 212), so its centre comes out as (959, 520) against (960, 520). The
    // tolerance of 2 absorbs such rounding.
    const wxPoint centre = frame->GetRect().GetPosition() + wxPoint(999 / 2, 616 / 2);
    EXPECT_LE(std::abs(centre.x - (area.x + area.width / 2)), 2);
    EXPECT_LE(std::abs(centre.y - (area.y + area.height / 2)), 2);

    for (wxStaticText* label : {frame->m_statusText0, frame->m_statusText1, frame->m_statusText2})
    {
        EXPECT_TRUE(label->GetLabel().empty());
        EXPECT_EQ(label->GetParent(), frame->m_statusPanel);
    }
    EXPECT_EQ(frame->m_gauge->getValue(), 0);
    EXPECT_EQ(frame->m_gauge->getRange(), 100);
    EXPECT_EQ(frame->m_gauge->GetParent(), frame->m_progressPanel);
    EXPECT_EQ(frame->m_mainNotebook->GetId(), 1043);
    EXPECT_EQ(frame->m_mainNotebook->GetPageCount(), 0u);
    EXPECT_EQ(frame->m_mainNotebook->GetParent(), frame->m_leftPanel);
    EXPECT_EQ(frame->m_progressPanel->GetParent(), frame->m_leftPanel);
    EXPECT_EQ(frame->m_viewportPanel->GetSizer(), frame->m_viewportSizer);
    // The viewport sizer is attached to its panel but starts with nothing in it.
    EXPECT_EQ(frame->m_viewportSizer->GetItemCount(), 0u);
    EXPECT_EQ(frame->m_viewportSizer->GetOrientation(), wxVERTICAL);
    EXPECT_EQ(frame->m_viewportPanel->GetBackgroundColour(),
              wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

    // The stop button is the exception among the four: it has no tooltip, while the snap buttons
    // have translated ones.
    EXPECT_TRUE(frame->m_stopButton->GetToolTipText().empty());
    EXPECT_EQ(frame->m_snapGridButton->GetToolTipText(), marked("Toggle grid"));
    EXPECT_EQ(frame->m_snapAxesButton->GetToolTipText(), marked("Toggle axes"));
    EXPECT_EQ(frame->m_snapVerticesButton->GetToolTipText(), marked("Toggle vertices snap"));
    for (wxBitmapButton* button :
         {frame->m_stopButton, frame->m_snapGridButton, frame->m_snapAxesButton, frame->m_snapVerticesButton})
    {
        EXPECT_TRUE(button->GetBitmapLabel().IsOk());
        EXPECT_TRUE(button->HasFlag(wxBORDER_NONE));
    }
    // The status row: three labels, then the snap buttons.
    wxSizer* status = frame->m_statusPanel->GetSizer();
    ASSERT_EQ(status->GetItemCount(), 6u);
    // The index is written as size_t because a plain 0 could also convert to a null window or
    // sizer pointer, which would make the GetItem overloads ambiguous.
    EXPECT_EQ(status->GetItem(size_t{0})->GetWindow(), frame->m_statusText0);
    EXPECT_EQ(status->GetItem(size_t{2})->GetWindow(), frame->m_statusText2);
    EXPECT_EQ(status->GetItem(size_t{3})->GetWindow(), frame->m_snapGridButton);
    EXPECT_EQ(status->GetItem(size_t{5})->GetWindow(), frame->m_snapVerticesButton);
    // With proportion 1 the label takes a share of the spare width; with 0 the button keeps its
    // own size.
    EXPECT_EQ(status->GetItem(size_t{0})->GetProportion(), 1);
    EXPECT_EQ(status->GetItem(size_t{3})->GetProportion(), 0);
}

// Each of the 69 connections, reached by its event.
TEST_F(MainFrameBaseTest, EveryConnectionReachesItsHandler)
{
    // A set, so a handler reached by two routes counts once in the total at the end.
    std::set<std::string> reached;
    // Demands exactly one call with the given name, so an event that reaches nobody, or two
    // handlers, fails. The expected name is inserted even after a failure: the final count
    // measures how many handlers the tables cover, and the comparison judges the routing.
    auto expectOnly = [&reached](const std::vector<std::string>& calls, const std::string& handler)
    {
        EXPECT_EQ(calls, std::vector<std::string>{handler});
        reached.insert(handler);
    };

    {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
        close.SetEventObject(frame);
        expectOnly(send(*frame, close), "OnClose");
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.SetEventObject(frame);
        expectOnly(send(*frame, key), "OnKeyDown");
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(frame);
        expectOnly(send(*frame, wheel), "OnMouseWheel");
    }

    // std::begin turns each array into a plain row pointer. That gives the five tuples one common
    // type, which the braced list needs because the tables differ in length.
    for (const auto& [menu, rows, count] :
         {std::make_tuple(frame->m_fileMenu, std::begin(fileMenu), std::size(fileMenu)),
          std::make_tuple(frame->m_printMenu, std::begin(printMenu), std::size(printMenu)),
          std::make_tuple(frame->m_editMenu, std::begin(editMenu), std::size(editMenu)),
          std::make_tuple(frame->m_viewMenu, std::begin(viewMenu), std::size(viewMenu)),
          std::make_tuple(frame->m_helpMenu, std::begin(helpMenu), std::size(helpMenu))})
        for (size_t position = 0; position < count; ++position)
            if (rows[position].handler)
            {
                SCOPED_TRACE(rows[position].handler);
                // The id is read from the live item, since an AUTO row does not know it. Rows
                // without a handler, the separators and Print, send no command of their own.
                expectOnly(menuSelection(menu->FindItemByPosition(position)->GetId()),
                           rows[position].handler);
            }

    // The twelve tools that have no menu item. Tools sharing an id with a menu item are covered by
    // ToolsReachTheHandlerOfTheirMenuItem.
    const struct
    {
        int id;
        const char* handler;
    } toolOnly[] = {
        {1031, "OnMaximizeViewport"},
        {1032, "On3DView"},
        {1033, "OnSelectionThresholdSmall"},
        {1034, "OnSelectionThresholdBig"},
        {1035, "OnRuler"},
        {1036, "OnDeselectView"},
        {1037, "OnShowFlowAreasResult"},
        {1038, "OnShowFlowBoundariesResult"},
        {1039, "OnShowCondensationBoundariesResult"},
        {1040, "OnShowLFactors"},
        {1041, "OnShowGFactors"},
        {1042, "OnShowGlaserResult"},
    };
    for (const auto& t : toolOnly)
    {
        SCOPED_TRACE(t.handler);
        expectOnly(toolClick(t.id), t.handler);
    }

    // Undo and Redo belong to both a menu and the tool bar, the other three to the tool bar alone.
    // The update events go straight to the frame and are told apart by id.
    const struct
    {
        int id;
        const char* handler;
    } updates[] = {
        {1013, "OnUndoUpdateUI"},  {1014, "OnRedoUpdateUI"},         {1032, "On3DViewUpdateUI"},
        {1035, "OnRulerUpdateUI"}, {1036, "OnDeselectViewUpdateUI"},
    };
    for (const auto& u : updates)
    {
        SCOPED_TRACE(u.handler);
        wxUpdateUIEvent update(u.id);
        update.SetEventObject(frame);
        expectOnly(send(*frame, update), u.handler);
    }

    const struct
    {
        wxBitmapButton* button;
        const char* click;
        const char* update;
    } buttons[] = {
        {frame->m_stopButton, "OnStopTask", "OnStopTaskUpdateUI"},
        {frame->m_snapGridButton, "OnSnapGridButton", "OnSnapGridButtonUpdateUI"},
        {frame->m_snapAxesButton, "OnSnapAxesButton", "OnSnapAxesButtonUpdateUI"},
        {frame->m_snapVerticesButton, "OnSnapVerticesButton", "OnSnapVerticesButtonUpdateUI"},
    };
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.click);
        // Each button is asked for its id, and the event starts at the button itself. Update
        // events are command events too, so both kinds can climb to a handler bound on a parent
        // window.
        wxCommandEvent click(wxEVT_BUTTON, b.button->GetId());
        click.SetEventObject(b.button);
        expectOnly(send(*b.button, click), b.click);
        wxUpdateUIEvent update(b.button->GetId());
        update.SetEventObject(b.button);
        expectOnly(send(*b.button, update), b.update);
    }

    // The parts add up to 69: 3 window events, 41 menu commands, 12 tools, 5 updates, and 8 from
    // the four buttons. A handler added to the form without a row here makes the numbers differ.
    EXPECT_EQ(reached.size(), static_cast<size_t>(Veltrin::MainFrameBase::handlerCount));
}

TEST_F(MainFrameBaseTest, ToolsReachTheHandlerOfTheirMenuItem)
{
    // The fourteen ids that occur both in the tool bar table and in a menu table.
    for (int id : {1000, 1001, 1003, 1006, 1010, 1013, 1014, 1015, 1019, 1020, 1021, 1022, 1027, 1028})
    {
        SCOPED_TRACE(id);
        const std::vector<std::string> byTool = toolClick(id);
        // Requires one call before comparing. Without this, a tool and a menu item that both
        // reached nothing would give two equal empty lists and pass.
        ASSERT_EQ(byTool.size(), 1u);
        EXPECT_EQ(menuSelection(id), byTool);
    }
    // Tool 1010 has the tooltip "Print report" but opens the report views command, not the
    // "Report..." item, whose id is 1011.
    EXPECT_EQ(toolClick(1010), std::vector<std::string>{"OnPrintReportViewsMenuItem"});
}

TEST_F(MainFrameBaseTest, RadioPairAndCheckTools)
{
    wxAuiToolBar* bar = frame->m_auiToolBar;
    // The radio pair is switched both ways, and each time the partner must drop out. The states
    // carry over from step to step, so the order of these calls is part of the test.
    bar->ToggleTool(1034, true);
    EXPECT_TRUE(bar->GetToolToggled(1034));
    EXPECT_FALSE(bar->GetToolToggled(1033));
    bar->ToggleTool(1033, true);
    EXPECT_TRUE(bar->GetToolToggled(1033));
    EXPECT_FALSE(bar->GetToolToggled(1034));
    // The check tools toggle on their own; the ruler ends the radio group.
    bar->ToggleTool(1035, true);
    EXPECT_TRUE(bar->GetToolToggled(1035));
    EXPECT_TRUE(bar->GetToolToggled(1033));
    // After this call both check tools and small threshold are on together, which shows that a
    // check tool leaves the others as they were.
    bar->ToggleTool(1032, true);
    EXPECT_TRUE(bar->GetToolToggled(1032));
    EXPECT_TRUE(bar->GetToolToggled(1035));
    bar->ToggleTool(1035, false);
    EXPECT_FALSE(bar->GetToolToggled(1035));
    EXPECT_TRUE(bar->GetToolToggled(1032));
}

TEST_F(MainFrameBaseTest, UpdateUiReachesMenuItemAndToolTogether)
{
    // An override that disables Undo: the menu item and the tool follow it.
    class DisablingFrame : public Veltrin::MainFrameBase
    {
    public:
        DisablingFrame() : MainFrameBase(nullptr) {}
        wxAuiToolBar* toolBar() const { return m_auiToolBar; }

    protected:
        // Applies to id 1013 alone, so Redo keeps its default state and serves as the control in
        // the checks below.
        void OnUndoUpdateUI(wxUpdateUIEvent& event) override { event.Enable(false); }
    };
    auto* disabling = new DisablingFrame;
    disabling->Show();
    // The updates are requested directly instead of waiting for idle time. The tool bar needs its
    // own call with the idle flag, because wxAuiToolBar refreshes its tools only when that flag is
    // given; the menus get theirs through UpdateMenus.
    disabling->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    disabling->toolBar()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    disabling->GetMenuBar()->UpdateMenus();
    EXPECT_FALSE(disabling->GetMenuBar()->IsEnabled(1013));
    EXPECT_FALSE(disabling->toolBar()->GetToolEnabled(1013));
    EXPECT_TRUE(disabling->GetMenuBar()->IsEnabled(1014));
    EXPECT_TRUE(disabling->toolBar()->GetToolEnabled(1014));
    // This frame is separate from the fixture's. Its deferred deletion is carried out when
    // TearDown processes the pending events.
    disabling->Destroy();
}

TEST(MainFrameBaseSkipTest, UnhandledEventsKeepTheirDefaultProcessing)
{
    // Uses the form class itself, so its own handler bodies run and not the recording ones.
    auto* frame = new Veltrin::MainFrameBase(nullptr);
    // A key press and a wheel event are handled by nobody.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetEventObject(frame);
    // False means that no handler claimed the event. As the form does connect handlers for it,
    // they have to skip it; otherwise the key press would be swallowed here.
    EXPECT_FALSE(frame->ProcessWindowEvent(key));
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(frame);
    EXPECT_FALSE(frame->ProcessWindowEvent(wheel));
    // Closing destroys the frame, as with no handler at all.
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY,
                [&destroyed, frame](wxWindowDestroyEvent& event)
                {
                    // Destroy events of child windows climb to the frame as well, so the event
                    // object decides whether the frame itself is going. The "or" keeps an earlier
                    // true from being overwritten.
                    destroyed = destroyed || event.GetEventObject() == frame;
                    event.Skip();
                });
    // Close returns true when nothing vetoes it, but the deletion is deferred. The flag is
    // therefore tested only after the pending events have run, which also ends the use of the
    // captured local.
    EXPECT_TRUE(frame->Close());
    ci::test::processPendingEvents();
    EXPECT_TRUE(destroyed);
}

TEST(MainFrameBaseSkipTest, UntranslatedLabelsKeepTheirKeysUnderTheCLocale)
{
    const wxString saved = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
    // Built without a marking catalogue, so the labels must come back exactly as written in the
    // form.
    auto* frame = new RecordingMainFrame;
    EXPECT_EQ(frame->m_viewMenu->FindItemByPosition(8)->GetItemLabel(), wxString::FromUTF8(u8"\u03BBeq"));
    // The same character is given once as UTF-8 bytes and once as a wide literal. Both must match,
    // which shows that the label was decoded and not stored byte by byte.
    EXPECT_EQ(frame->m_viewMenu->FindItemByPosition(8)->GetItemLabelText(), wxString(L"\u03BBeq"));
    EXPECT_EQ(frame->m_editMenu->FindItemByPosition(0)->GetItemLabel(), "Undo\tCTRL+Z");
    EXPECT_EQ(frame->m_editMenu->FindItemByPosition(1)->GetItemLabel(), "Redo\tCTRL+Y");
    // The accelerators are the Control key.
    std::unique_ptr<wxAcceleratorEntry> undo(frame->m_editMenu->FindItemByPosition(0)->GetAccel());
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(undo->GetKeyCode(), 'Z');
    frame->Destroy();
    ci::test::processPendingEvents();
    wxSetWorkingDirectory(saved);
}

TEST(MainFrameBaseSkipTest, RepeatedBuildAndDestroyRaisesNoAssertion)
{
    const wxString saved = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
    // Several rounds in one process, so that something left behind by one frame can disturb the
    // next. The loop has no expectations of its own; a failure shows up as an assertion raised
    // while building, running or deleting.
    for (int round = 0; round < 3; ++round)
    {
        auto* frame = new RecordingMainFrame;
        frame->Show();
        // Lets the events caused by showing the frame run while it still exists.
        ci::test::processPendingEvents();
        delete frame; // the destructor checks that every connection was removed
    }
    wxSetWorkingDirectory(saved);
}

} // namespace
