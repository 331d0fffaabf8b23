/*
 * Checks the report window's base form against tables of expected menu items and tools, then sends
 * events to see which handlers answer. The recording subclass logs handler names, and the
 * fixture's helpers send one event and return the names it produced, which tests compare with the
 * table columns. The same tables supply the texts to be marked, so they must be complete before
 * the frame is built. A parent frame owns the window under test, and the last test uses it to
 * prove that commands stop at the report frame.
 */
#include "RichTextReportFrameBase.h"

#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/stockitem.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace report_frame_test
{

using namespace frames_test;

// Replaces the form's handlers with ones that log a name. The tests compare these names as strings
// with the command and update columns of the tables below, so renaming a handler means changing
// its table rows too.
class RecordingReportFrame : public Veltrin::RichTextReportFrameBase
{
public:
    explicit RecordingReportFrame(wxWindow* parent)
        : RichTextReportFrameBase(parent, wxID_ANY, "Print report", wxDefaultPosition, wxDefaultSize,
                                  wxDEFAULT_FRAME_STYLE)
    {
    }

    std::vector<std::string> calls;

    using RichTextReportFrameBase::m_addToFavouritesButton;
    using RichTextReportFrameBase::m_editMenu;
    using RichTextReportFrameBase::m_favouritesPanel;
    using RichTextReportFrameBase::m_favouriteTemplatesListBox;
    using RichTextReportFrameBase::m_fileMenu;
    using RichTextReportFrameBase::m_formatMenu;
    using RichTextReportFrameBase::m_insertMenu;
    using RichTextReportFrameBase::m_listsMenu;
    using RichTextReportFrameBase::m_loadFromFavouritesButton;
    using RichTextReportFrameBase::m_mainNotebook;
    using RichTextReportFrameBase::m_menubar;
    using RichTextReportFrameBase::m_mgr;
    using RichTextReportFrameBase::m_removeFromFavouritesButton;
    using RichTextReportFrameBase::m_reportPanel;
    using RichTextReportFrameBase::m_reportRichTextCtrl;
    using RichTextReportFrameBase::m_sideNotebook;
    using RichTextReportFrameBase::m_stylesPanel;
    using RichTextReportFrameBase::m_templatePanel;
    using RichTextReportFrameBase::m_templateRichTextCtrl;
    using RichTextReportFrameBase::m_templateSizer;
    using RichTextReportFrameBase::m_toolBar;

    // Records and passes the command on, as the report window's label tool
    // hook does when no label is being edited.
    void OnInsertTagIntoLabel(wxCommandEvent& event) override
    {
        calls.push_back("OnInsertTagIntoLabel");
        // Skipping lets the search for handlers go on, so one Tag command logs this name first and
        // OnInsertTag second. Without it the second handler would not run.
        event.Skip();
    }

    // The two overloads are written out by hand so that the log tells them apart by parameter
    // type. Neither skips nor calls the base, so a close event sent to this frame is used up here
    // and does not destroy it, and a test can go on using the frame afterwards.
    void OnClose(wxCloseEvent&) override { calls.push_back("OnClose(wxCloseEvent&)"); }
    void OnClose(wxCommandEvent&) override { calls.push_back("OnClose(wxCommandEvent&)"); }
    VELTRIN_RECORD_HANDLER(OnClear, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnOpen, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnSave, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnSaveAs, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnSaveReportAs, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnPageSetup, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnPrint, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnPreview, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnEditAddRowsColsBefore, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnEditAddRowsColsBeforeUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnEditAddRowsColsAfter, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnEditAddRowsColsAfterUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnEditDeleteRows, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnEditDeleteRowsUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnEditDeleteCols, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnEditDeleteColsUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnBold, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUpdateBold, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnItalic, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUpdateItalic, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnUnderline, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUpdateUnderline, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnAlignLeft, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUpdateAlignLeft, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnAlignCentre, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUpdateAlignCentre, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnAlignRight, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUpdateAlignRight, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnFont, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnUpdateFormat, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnParagraph, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnFormat, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnIndentMore, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnIndentLess, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLineSpacingHalf, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLineSpacingSingle, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLineSpacingDouble, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnParagraphSpacingMore, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnParagraphSpacingLess, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnManageStyles, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertSymbol, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertURL, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertTag, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertImage, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertTextBox, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertTable, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertPageBreak, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnBulletsAndNumbering, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnNumberList, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnItemizeList, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnRenumberList, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnPromoteList, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnDemoteList, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnClearList, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnInsertTagIntoLabelUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnMainNotebookPageChanged, wxAuiNotebookEvent)
    VELTRIN_RECORD_HANDLER(OnMainNotebookPageChanging, wxAuiNotebookEvent)
    VELTRIN_RECORD_HANDLER(OnTemplateLeftDown, wxMouseEvent)
    VELTRIN_RECORD_HANDLER(OnFavouriteTemplatesListDClick, wxMouseEvent)
    VELTRIN_RECORD_HANDLER(OnFavouriteTemplatesList, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnAddToFavouriteTemplates, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnAddToFavouriteTemplatesUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnRemoveFromFavouriteTemplates, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnRemoveFromFavouriteTemplatesUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD_HANDLER(OnLoadFromFavouriteTemplates, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLoadFromFavouriteTemplatesUpdateUI, wxUpdateUIEvent)
};

// Only a marker in the tables. The real id is read back from the menu item, so no event is sent
// with -1.
const int AUTO = -1; // an id the toolkit assigns

// One row for each position in a menu, separators included, because the row index is used as the
// item position and the table size must equal the item count. In the File table, for example,
// Close is row 11 of 12 counted from 0.
struct MenuRow
{
    int id; // SEPARATOR for a separator
    const char* label;
    wxItemKind kind;
    // With null here the command must leave the log empty, apart from the Tag item's extra
    // handler.
    const char* command; // null: no handler
    const char* update;  // null: no update-UI handler
    // Kept apart from the label because it is not translated: the test marks the label and then
    // appends a tab and this text.
    const char* accelerator = nullptr;
};

// Close expects the command-event overload of OnClose, not the one for close events, so choosing
// the menu item and closing the window are told apart.
const std::vector<MenuRow> fileRows = {
    {10021, "Clear template", wxITEM_NORMAL, "OnClear", nullptr},
    {5000, "Open template...", wxITEM_NORMAL, "OnOpen", nullptr},
    {5003, "Save template", wxITEM_NORMAL, "OnSave", nullptr},
    {5004, "Save template as...", wxITEM_NORMAL, "OnSaveAs", nullptr},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10022, "Save report as...", wxITEM_NORMAL, "OnSaveReportAs", nullptr},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10023, "Page setup...", wxITEM_NORMAL, "OnPageSetup", nullptr},
    {10024, "Print...", wxITEM_NORMAL, "OnPrint", nullptr},
    {10025, "Preview...", wxITEM_NORMAL, "OnPreview", nullptr},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {5006, "Close", wxITEM_NORMAL, "OnClose(wxCommandEvent&)", nullptr},
};
// Undo, Redo, Cut, Copy, Paste and Select All list no handler, so sending their ids must log
// nothing. The row and column commands have an update handler each, so they can be enabled
// separately.
const std::vector<MenuRow> editRows = {
    {5007, "Undo", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+Z"},
    {5008, "Redo", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+Y"},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {5031, "Cut", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+X"},
    {5032, "Copy", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+C"},
    {5033, "Paste", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+V"},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10026, "Add rows and columns before", wxITEM_NORMAL, "OnEditAddRowsColsBefore",
     "OnEditAddRowsColsBeforeUpdateUI"},
    {10027, "Add rows and columns after", wxITEM_NORMAL, "OnEditAddRowsColsAfter",
     "OnEditAddRowsColsAfterUpdateUI"},
    {10028, "Delete row", wxITEM_NORMAL, "OnEditDeleteRows", "OnEditDeleteRowsUpdateUI"},
    {10029, "Delete column", wxITEM_NORMAL, "OnEditDeleteCols", "OnEditDeleteColsUpdateUI"},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {5037, "Select All", wxITEM_NORMAL, nullptr, nullptr},
};
// The six check items have consecutive ids, 10030 to 10035, and the tool bar test loops over that
// range. Font, Paragraph and Format share OnUpdateFormat, so they are enabled or disabled
// together. Manage Styles has no update handler and is the one item expected to start disabled.
const std::vector<MenuRow> formatRows = {
    {10030, "Bold", wxITEM_CHECK, "OnBold", "OnUpdateBold"},
    {10031, "Italic", wxITEM_CHECK, "OnItalic", "OnUpdateItalic"},
    {10032, "Underlined", wxITEM_CHECK, "OnUnderline", "OnUpdateUnderline"},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10033, "Align left", wxITEM_CHECK, "OnAlignLeft", "OnUpdateAlignLeft"},
    {10034, "Align centre", wxITEM_CHECK, "OnAlignCentre", "OnUpdateAlignCentre"},
    {10035, "Align right", wxITEM_CHECK, "OnAlignRight", "OnUpdateAlignRight"},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10036, "Font...", wxITEM_NORMAL, "OnFont", "OnUpdateFormat"},
    {10037, "Paragraph...", wxITEM_NORMAL, "OnParagraph", "OnUpdateFormat"},
    {10038, "Format...", wxITEM_NORMAL, "OnFormat", "OnUpdateFormat"},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10039, "More indent", wxITEM_NORMAL, "OnIndentMore", nullptr},
    {10040, "Less indent", wxITEM_NORMAL, "OnIndentLess", nullptr},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10041, "Half line spacing", wxITEM_NORMAL, "OnLineSpacingHalf", nullptr},
    {10042, "Single line spacing", wxITEM_NORMAL, "OnLineSpacingSingle", nullptr},
    {10043, "Double line spacing", wxITEM_NORMAL, "OnLineSpacingDouble", nullptr},
    {10044, "More paragraph spacing", wxITEM_NORMAL, "OnParagraphSpacingMore", nullptr},
    {10045, "Less paragraph spacing", wxITEM_NORMAL, "OnParagraphSpacingLess", nullptr},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10046, "Manage Styles", wxITEM_NORMAL, "OnManageStyles", nullptr},
};
// The number of AUTO rows here must agree with the count of four distinct ids in the menu test.
// The Tag row names only OnInsertTag; the test adds OnInsertTagIntoLabel for that id itself.
const std::vector<MenuRow> insertRows = {
    {10047, "Symbol...", wxITEM_NORMAL, "OnInsertSymbol", nullptr},
    {10048, "URL...", wxITEM_NORMAL, "OnInsertURL", nullptr},
    {10049, "Tag...", wxITEM_NORMAL, "OnInsertTag", "OnInsertTagIntoLabelUpdateUI"},
    {AUTO, "Image...", wxITEM_NORMAL, "OnInsertImage", nullptr},
    {AUTO, "Text box", wxITEM_NORMAL, "OnInsertTextBox", nullptr},
    {AUTO, "Table...", wxITEM_NORMAL, "OnInsertTable", nullptr},
    {AUTO, "Page break", wxITEM_NORMAL, "OnInsertPageBreak", nullptr},
};
// All rows from 10051 on share OnUpdateFormat with the font items of the Format menu, so one
// override of that handler disables entries in both menus.
const std::vector<MenuRow> listsRows = {
    {10050, "Bullets and numbering...", wxITEM_NORMAL, "OnBulletsAndNumbering", nullptr},
    {SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr, nullptr},
    {10051, "Create number list", wxITEM_NORMAL, "OnNumberList", "OnUpdateFormat"},
    {10052, "Create item list", wxITEM_NORMAL, "OnItemizeList", "OnUpdateFormat"},
    {10053, "Renumber list", wxITEM_NORMAL, "OnRenumberList", "OnUpdateFormat"},
    {10054, "Promote list", wxITEM_NORMAL, "OnPromoteList", "OnUpdateFormat"},
    {10055, "Demote list", wxITEM_NORMAL, "OnDemoteList", "OnUpdateFormat"},
    {10056, "Clear list", wxITEM_NORMAL, "OnClearList", "OnUpdateFormat"},
};

// Apart from separators, each id here also occurs in a menu table, which lets a test compare a
// tool click with the menu command of the same id. The order is the order on the bar. The last
// tool has no label, while the others use the common text "tool".
const std::vector<ToolRow> reportTools = {
    {5000, "tool", "ReportLoad.png", wxITEM_NORMAL, "Open template"},
    {5003, "tool", "ReportSave.png", wxITEM_NORMAL, "Save template"},
    {10025, "tool", "ReportPrintPreview.png", wxITEM_NORMAL, "Print preview"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10030, "tool", "ReportBold.png", wxITEM_CHECK, "Toggle bold style"},
    {10031, "tool", "ReportItalic.png", wxITEM_CHECK, "Toggle italic style"},
    {10032, "tool", "ReportUnderlined.png", wxITEM_CHECK, "Toggle underline style"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10033, "tool", "ReportAlignLeft.png", wxITEM_CHECK, "Align left"},
    {10034, "tool", "ReportAlignCentre.png", wxITEM_CHECK, "Align centre"},
    {10035, "tool", "ReportAlignRight.png", wxITEM_CHECK, "Align right"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10036, "tool", "ReportFont.png", wxITEM_NORMAL, "Font properties"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10039, "tool", "ReportIndentMore.png", wxITEM_NORMAL, "More indent"},
    {10040, "tool", "ReportIndentLess.png", wxITEM_NORMAL, "Less indent"},
    {SEPARATOR, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {10049, nullptr, "VeltrinTag_16x16.png", wxITEM_NORMAL, "Insert tag"},
};

// Same order as the pairs returned by menuTables(), since the menu test uses one index for both.
const char* const menuTitles[] = {"File", "Edit", "Format", "Insert", "Lists"};

// Collects the texts that the form is expected to show in marked form. A new label or tooltip has
// to end up in this list as well as in the test that checks it. Repeats are kept: "Align left",
// for instance, comes once from the Format menu and once from the tool bar.
std::vector<wxString> reportTexts()
{
    std::vector<wxString> keys(std::begin(menuTitles), std::end(menuTitles));
    for (const auto* rows : {&fileRows, &editRows, &formatRows, &insertRows, &listsRows})
        for (const MenuRow& row : *rows)
            if (row.label)
                keys.push_back(row.label);
    for (const ToolRow& row : reportTools)
        if (row.tooltip)
            keys.push_back(row.tooltip);
    // Texts that occur in no table: the tool label, which the tool loop does not collect, then
    // buttons, their tooltips and the notebook tabs.
    for (const char* key : {"tool", "Add to list", "Remove from list", "Load from list",
                            "Add template to list", "Remove template from list", "Load template from list",
                            "Favourites", "Styles", "Template", "Report"})
        keys.push_back(key);
    return keys;
}

// Builds the report frame as the child of a plain owner frame. Neither is shown, so events reach
// the form through the helper methods instead of user input.
class RichTextReportFrameBaseTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The frame reads its texts while it is constructed, so marking them any later would leave
        // plain labels.
        markTexts(reportTexts());
        owner = new wxFrame(nullptr, wxID_ANY, "owner");
        frame = new RecordingReportFrame(owner);
    }

    void TearDown() override
    {
        // Destroying the owner also destroys the report frame, its child, so that one is not
        // destroyed separately.
        owner->Destroy();
        FormTest::TearDown();
    }

    // Sends a menu command to the frame and returns the names logged for it, in the order in which
    // the handlers ran.
    std::vector<std::string> command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        return dispatch(frame->calls, *frame, event);
    }

    // Sends the click to the tool bar instead of the frame. Command events travel up to parent
    // windows, and wxEVT_TOOL is the same event type as wxEVT_MENU, so a handler bound to the id
    // on the frame serves both.
    std::vector<std::string> toolClick(int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(frame->m_toolBar);
        return dispatch(frame->calls, *frame->m_toolBar, event);
    }

    // Asks for the state of an id, as the toolkit does in idle time, and returns the update
    // handlers that answered.
    std::vector<std::string> updateUi(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        return dispatch(frame->calls, *frame, event);
    }

    // Pairs each menu with its table, in menu bar order. It is built on each call because the menu
    // pointers exist only once SetUp has made the frame.
    std::vector<std::pair<wxMenu*, const std::vector<MenuRow>*>> menuTables() const
    {
        return {{frame->m_fileMenu, &fileRows},
                {frame->m_editMenu, &editRows},
                {frame->m_formatMenu, &formatRows},
                {frame->m_insertMenu, &insertRows},
                {frame->m_listsMenu, &listsRows}};
    }

    wxFrame* owner = nullptr;
    RecordingReportFrame* frame = nullptr;
};

// Walks each menu and its table in step, so a missing, extra or moved item shows up at its
// position. The asserted counts keep the inner loop from asking for an item that is not there.
TEST_F(RichTextReportFrameBaseTest, MenusHoldTheirItemsInOrder)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar, frame->m_menubar);
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    // Gathers the ids of the AUTO rows. A set drops duplicates, so two items sharing an id would
    // leave fewer than four entries.
    std::set<int> assigned;
    const auto tables = menuTables();
    for (std::size_t m = 0; m < tables.size(); ++m)
    {
        const auto& [menu, rows] = tables[m];
        SCOPED_TRACE(menuTitles[m]);
        EXPECT_EQ(bar->GetMenu(m), menu);
        EXPECT_EQ(bar->GetMenuLabelText(m), marked(menuTitles[m]));
        ASSERT_EQ(menu->GetMenuItemCount(), rows->size());
        for (std::size_t position = 0; position < rows->size(); ++position)
        {
            const MenuRow& row = (*rows)[position];
            const wxMenuItem* item = menu->FindItemByPosition(position);
            SCOPED_TRACE("position " + std::to_string(position + 1));
            EXPECT_EQ(item->GetKind(), row.kind);
            // A separator has no label, help or handler to compare; its kind was checked just
            // above.
            if (row.id == SEPARATOR)
                continue;
            if (row.id == AUTO)
            {
                // An assigned id must stay out of 5000 to 5100 and out of everything from 10000
                // up, because the fixed ids in the tables lie there. If one coincided with, say,
                // 10049, choosing Image would also run the Tag handlers.
                EXPECT_TRUE(item->GetId() < 5000 || (item->GetId() > 5100 && item->GetId() < 10000))
                    << item->GetId();
                assigned.insert(item->GetId());
            }
            else
            {
                EXPECT_EQ(item->GetId(), row.id);
            }
            // For Undo this expects the marked "Undo", a tab and "Ctrl+Z"; for Select All, which
            // has no accelerator, the marked label alone.
            EXPECT_EQ(item->GetItemLabel(),
                      marked(row.label) + (row.accelerator ? wxString("\t") + row.accelerator : wxString()));
            EXPECT_FALSE(item->GetBitmap().IsOk());
            // The toolkit gives its stock items their stock help whatever is set.
            if (!wxIsStockID(item->GetId()))
            {
                EXPECT_TRUE(item->GetHelp().empty());
            }
            if (item->IsCheckable())
            {
                EXPECT_FALSE(item->IsChecked());
            }
            // True for every id but 10046, so this also fails if any other item starts disabled.
            EXPECT_EQ(item->IsEnabled(), row.id != 10046) << "only Manage Styles starts disabled";
        }
    }
    EXPECT_EQ(assigned.size(), 4u) << "four distinct assigned ids";
}

TEST_F(RichTextReportFrameBaseTest, ToolBarAndPanes)
{
    expectToolBar(*frame->m_toolBar, reportTools, 16);
    EXPECT_TRUE(frame->m_toolBar->HasFlag(wxAUI_TB_HORZ_LAYOUT));
    // The loop covers the three style tools and the three alignment tools, the check tools of the
    // table; none may look pressed before an update event has set its state.
    for (int id = 10030; id <= 10035; ++id)
        EXPECT_FALSE(frame->m_toolBar->GetToolToggled(id)) << id;

    const wxAuiPaneInfoArray& panes = frame->m_mgr.GetAllPanes();
    ASSERT_EQ(panes.size(), 2u);
    // The pane manager has to manage the frame itself, so that the tool bar docks at the frame's
    // edge and the notebook fills the centre.
    EXPECT_EQ(frame->m_mgr.GetManagedWindow(), frame);
    EXPECT_EQ(panes[0].window, frame->m_toolBar);
    EXPECT_EQ(panes[0].dock_direction, wxAUI_DOCK_TOP);
    EXPECT_FALSE(panes[0].HasCaption());
    EXPECT_TRUE(panes[0].HasPinButton());
    EXPECT_FALSE(panes[0].HasBorder());
    EXPECT_TRUE(panes[0].IsDocked());
    EXPECT_TRUE(panes[0].IsResizable());
    EXPECT_EQ(panes[1].window, frame->m_mainNotebook);
    EXPECT_EQ(panes[1].dock_direction, wxAUI_DOCK_CENTER);
}

// Looks at the state right after construction, before any handler has run: page order, selected
// tabs, empty editors and an empty list of favourites.
TEST_F(RichTextReportFrameBaseTest, NotebooksPagesAndEditorsAfterConstruction)
{
    wxAuiNotebook* main = frame->m_mainNotebook;
    ASSERT_EQ(main->GetPageCount(), 2u);
    EXPECT_EQ(main->GetPage(0), frame->m_templatePanel);
    EXPECT_EQ(main->GetPage(1), frame->m_reportPanel);
    EXPECT_EQ(main->GetPageText(0), marked("Template"));
    EXPECT_EQ(main->GetPageText(1), marked("Report"));
    EXPECT_EQ(main->GetSelection(), 0);
    // Masks out the styles that would let a user move, split or close tabs. The result must be 0,
    // meaning that none of them is set, while other style bits are free to vary.
    EXPECT_EQ(main->GetWindowStyleFlag() & (wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_SPLIT | wxAUI_NB_CLOSE_BUTTON |
                                            wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_CLOSE_ON_ALL_TABS),
              0);

    wxAuiNotebook* side = frame->m_sideNotebook;
    ASSERT_EQ(side->GetPageCount(), 2u);
    EXPECT_EQ(side->GetPage(0), frame->m_favouritesPanel);
    EXPECT_EQ(side->GetPage(1), frame->m_stylesPanel);
    EXPECT_EQ(side->GetPageText(0), marked("Favourites"));
    EXPECT_EQ(side->GetPageText(1), marked("Styles"));
    EXPECT_EQ(side->GetSelection(), 0);
    // The Styles page must have a sizer although it holds nothing yet; a null sizer would make the
    // next line crash, hence the assertion.
    ASSERT_NE(frame->m_stylesPanel->GetSizer(), nullptr);
    EXPECT_EQ(frame->m_stylesPanel->GetSizer()->GetItemCount(), 0u);
    EXPECT_TRUE(childrenOf(*frame->m_stylesPanel).empty());

    // The editor takes five times the side notebook's share of the width.
    EXPECT_EQ(frame->m_templatePanel->GetSizer(), frame->m_templateSizer);
    ASSERT_EQ(frame->m_templateSizer->GetItemCount(), 2u);
    // Items are looked up by window, so this does not depend on their order. With proportions 5
    // and 1, a width of 600 is divided into about 500 for the editor and 100 for the side
    // notebook, borders aside.
    EXPECT_EQ(frame->m_templateSizer->GetItem(frame->m_templateRichTextCtrl)->GetProportion(), 5);
    EXPECT_EQ(frame->m_templateSizer->GetItem(frame->m_sideNotebook)->GetProportion(), 1);
    EXPECT_TRUE(frame->m_templatePanel->HasFlag(wxBORDER_SUNKEN));

    wxRichTextCtrl* editor = frame->m_templateRichTextCtrl;
    EXPECT_TRUE(editor->IsEditable());
    EXPECT_TRUE(editor->IsEmpty());
    EXPECT_TRUE(editor->HasFlag(wxHSCROLL));
    EXPECT_TRUE(editor->HasFlag(wxWANTS_CHARS));
    wxRichTextCtrl* report = frame->m_reportRichTextCtrl;
    // Unlike the template editor above, the report page only displays text, so the user must not
    // be able to edit it.
    EXPECT_FALSE(report->IsEditable());
    EXPECT_TRUE(report->IsEmpty());
    EXPECT_TRUE(report->HasFlag(wxVSCROLL) && report->HasFlag(wxHSCROLL));

    EXPECT_EQ(frame->m_favouriteTemplatesListBox->GetCount(), 0u);
    EXPECT_TRUE(frame->m_favouriteTemplatesListBox->HasFlag(wxLB_SINGLE));
    // Ties each button to its fixed id and its two texts; the tooltip differs from the label, so a
    // mix-up of the two would be noticed.
    const struct
    {
        wxButton* button;
        int id;
        const char* label;
        const char* tooltip;
    } buttons[] = {
        {frame->m_addToFavouritesButton, 10057, "Add to list", "Add template to list"},
        {frame->m_removeFromFavouritesButton, 10058, "Remove from list", "Remove template from list"},
        {frame->m_loadFromFavouritesButton, 10059, "Load from list", "Load template from list"},
    };
    for (const auto& b : buttons)
    {
        EXPECT_EQ(b.button->GetId(), b.id);
        EXPECT_EQ(b.button->GetLabel(), marked(b.label));
        EXPECT_EQ(b.button->GetToolTipText(), marked(b.tooltip));
    }
}

// Every menu item with a handler, by its command and by its update-UI event.
TEST_F(RichTextReportFrameBaseTest, EveryMenuCommandAndUpdateReachesItsHandlers)
{
    for (const auto& [menu, rows] : menuTables())
        for (std::size_t position = 0; position < rows->size(); ++position)
        {
            const MenuRow& row = (*rows)[position];
            if (row.id == SEPARATOR)
                continue;
            // Reading the id from the item covers the AUTO rows as well, whose table value could
            // not be sent.
            const int id = menu->FindItemByPosition(position)->GetId();
            SCOPED_TRACE(row.label);
            std::vector<std::string> expected;
            // The extra handler is not in the table because it answers besides the row's own one.
            // Its name must come first, as the vectors are compared in order.
            if (id == 10049)
                expected.push_back("OnInsertTagIntoLabel"); // bound last, tried first; it skips
            if (row.command)
                expected.push_back(row.command);
            EXPECT_EQ(command(id), expected);
            // A row without an update handler expects an empty list, so a handler bound to the
            // wrong id is caught too.
            EXPECT_EQ(updateUi(id),
                      row.update ? std::vector<std::string>{row.update} : std::vector<std::string>{});
        }
}

TEST_F(RichTextReportFrameBaseTest, ToolsReachTheHandlersOfTheirMenuItems)
{
    for (const ToolRow& row : reportTools)
    {
        if (row.id == SEPARATOR)
            continue;
        SCOPED_TRACE(row.tooltip);
        const std::vector<std::string> byTool = toolClick(row.id);
        // Without this check a tool with no handler would pass, since two empty lists are equal.
        ASSERT_FALSE(byTool.empty());
        EXPECT_EQ(command(row.id), byTool);
    }
    // The loop proves only that tool and menu agree; this spells out that the Tag tool runs both
    // handlers, the label one first.
    EXPECT_EQ(toolClick(10049), (std::vector<std::string>{"OnInsertTagIntoLabel", "OnInsertTag"}));

    // An update-UI handler bound to an id serves the menu item and the tool.
    class DisablingFrame : public Veltrin::RichTextReportFrameBase
    {
    public:
        explicit DisablingFrame(wxWindow* parent)
            : RichTextReportFrameBase(parent, wxID_ANY, "Print report", wxDefaultPosition, wxDefaultSize,
                                      wxDEFAULT_FRAME_STYLE)
        {
        }
        wxAuiToolBar* toolBar() const { return m_toolBar; }

    protected:
        // Bold has its own update handler, while OnUpdateFormat serves several ids. Disabling in
        // just these two leaves Italic, which has a separate handler, as a control case.
        void OnUpdateBold(wxUpdateUIEvent& event) override { event.Enable(false); }
        void OnUpdateFormat(wxUpdateUIEvent& event) override { event.Enable(false); }
    };
    auto* disabling = new DisablingFrame(owner);
    disabling->Show();
    // Runs the update events now instead of waiting for idle time. The tool bar and the menu bar
    // hold separate states, so each has to be refreshed before it is checked.
    disabling->toolBar()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    disabling->GetMenuBar()->UpdateMenus();
    // 10030 goes through OnUpdateBold and 10036 through OnUpdateFormat; each must end up disabled
    // in both the menu and the tool bar.
    for (int id : {10030, 10036})
    {
        EXPECT_FALSE(disabling->GetMenuBar()->IsEnabled(id)) << id;
        EXPECT_FALSE(disabling->toolBar()->GetToolEnabled(id)) << id;
    }
    // Only the menu is checked, because the list commands have no tool. It shows that the shared
    // handler also reaches another menu.
    EXPECT_FALSE(disabling->GetMenuBar()->IsEnabled(10051));
    EXPECT_TRUE(disabling->GetMenuBar()->IsEnabled(10031));
    EXPECT_TRUE(disabling->toolBar()->GetToolEnabled(10031));
    EXPECT_TRUE(disabling->toolBar()->GetToolEnabled(10039)) << "no update-UI handler: stays enabled";
    disabling->Destroy();
}

// Covers the connections made on the frame and on single controls, beyond the menu and tool ids.
// Each event is sent to the window where it would arise, with that window as its event object.
TEST_F(RichTextReportFrameBaseTest, ControlConnectionsReachTheirHandlers)
{
    std::vector<std::string>& calls = frame->calls;
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
    close.SetEventObject(frame);
    // The frame survives this, because the recording overload neither skips nor calls the base, so
    // the rest of the test can use it.
    EXPECT_EQ(dispatch(calls, *frame, close), std::vector<std::string>{"OnClose(wxCloseEvent&)"});

    wxAuiNotebook* main = frame->m_mainNotebook;
    wxAuiNotebookEvent changed(wxEVT_AUINOTEBOOK_PAGE_CHANGED, main->GetId());
    changed.SetEventObject(main);
    EXPECT_EQ(dispatch(calls, *main, changed), std::vector<std::string>{"OnMainNotebookPageChanged"});
    wxAuiNotebookEvent changing(wxEVT_AUINOTEBOOK_PAGE_CHANGING, main->GetId());
    changing.SetEventObject(main);
    EXPECT_EQ(dispatch(calls, *main, changing), std::vector<std::string>{"OnMainNotebookPageChanging"});
    // The side notebook's page changes pass through the main notebook on their
    // way up, but do not reach its handlers.
    wxAuiNotebookEvent sideChanged(wxEVT_AUINOTEBOOK_PAGE_CHANGED, frame->m_sideNotebook->GetId());
    sideChanged.SetEventObject(frame->m_sideNotebook);
    // The event starts at the inner notebook, and any handler that wrongly took it for a main page
    // change would add its name and make this fail.
    EXPECT_TRUE(dispatch(calls, *frame->m_sideNotebook, sideChanged).empty());

    // Mouse events do not travel up to parent windows as command events do, so this one has to be
    // sent to the editor itself and the double click below to the list.
    wxMouseEvent leftDown(wxEVT_LEFT_DOWN);
    leftDown.SetEventObject(frame->m_templateRichTextCtrl);
    EXPECT_EQ(dispatch(calls, *frame->m_templateRichTextCtrl, leftDown),
              std::vector<std::string>{"OnTemplateLeftDown"});
    wxListBox* list = frame->m_favouriteTemplatesListBox;
    wxMouseEvent doubleClick(wxEVT_LEFT_DCLICK);
    doubleClick.SetEventObject(list);
    EXPECT_EQ(dispatch(calls, *list, doubleClick),
              std::vector<std::string>{"OnFavouriteTemplatesListDClick"});
    wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
    selected.SetEventObject(list);
    EXPECT_EQ(dispatch(calls, *list, selected), std::vector<std::string>{"OnFavouriteTemplatesList"});

    const struct
    {
        wxButton* button;
        const char* click;
        const char* update;
    } buttons[] = {
        {frame->m_addToFavouritesButton, "OnAddToFavouriteTemplates", "OnAddToFavouriteTemplatesUpdateUI"},
        {frame->m_removeFromFavouritesButton, "OnRemoveFromFavouriteTemplates",
         "OnRemoveFromFavouriteTemplatesUpdateUI"},
        {frame->m_loadFromFavouritesButton, "OnLoadFromFavouriteTemplates",
         "OnLoadFromFavouriteTemplatesUpdateUI"},
    };
    // Click and update are both sent to the button, with its own id. Expecting exactly one name
    // each time shows that no button triggers a neighbour's handler.
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.click);
        wxCommandEvent click(wxEVT_BUTTON, b.button->GetId());
        click.SetEventObject(b.button);
        EXPECT_EQ(dispatch(calls, *b.button, click), std::vector<std::string>{b.click});
        wxUpdateUIEvent update(b.button->GetId());
        update.SetEventObject(b.button);
        EXPECT_EQ(dispatch(calls, *b.button, update), std::vector<std::string>{b.update});
    }
}

TEST_F(RichTextReportFrameBaseTest, TheFramesCommandsNeverReachItsParent)
{
    // "Close" carries the standard exit id, which ends the program in the main window, the
    // frame's parent: neither the bare form, which lets it through, nor the subclass hands it on,
    // nor any other command of the frame.
    int atOwner = 0;
    // Bound without an id, so any menu command that gets past the report frame is counted.
    owner->Bind(wxEVT_MENU, [&atOwner](wxCommandEvent&) { ++atOwner; });
    // The form without the recording subclass, to test its own handlers: the recording ones
    // override them and could hide a base handler that lets a command through.
    auto* bare = new Veltrin::RichTextReportFrameBase(owner, wxID_ANY, "Print report", wxDefaultPosition,
                                                      wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    // The casts give each braced list a single element type, which a range-for over such a list
    // needs. Of the three ids, Undo is one for which the Edit table names no handler, so stopping
    // only the handled commands would not be enough.
    for (Veltrin::RichTextReportFrameBase* window :
         {bare, static_cast<Veltrin::RichTextReportFrameBase*>(frame)})
        for (const int id : {int(wxID_EXIT), int(Veltrin::ID_REPORT_CLEAR), int(wxID_UNDO)})
        {
            SCOPED_TRACE(id);
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(window);
            // Starts at the given frame and would go on to its parent: a frame, unlike a dialog,
            // does not stop command events by default.
            window->ProcessWindowEvent(command);
        }
    // One count covers both windows and all three ids, so a single command that reached the owner
    // makes it fail; the traces above do not apply here.
    EXPECT_EQ(atOwner, 0);

    // An unhandled close request destroys the bare form; its destructor finds
    // every connection it made.
    EXPECT_TRUE(closeDestroys(*bare));
}

} // namespace report_frame_test
