#include "RichTextReportFrameBase.h"

#include "FormBinding.h"
#include "FormResources.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

#include <iterator>

namespace Veltrin
{

// One row of a menu: a separator has a null label. `id` wxID_ANY lets the
// toolkit assign the id. The accelerator follows the translated label, so
// that no translation can change the key.
struct RichTextReportFrameBase::MenuEntry
{
    int id;
    const char* label;
    wxItemKind kind;
    CommandHandler command; // null: left to the toolkit's standard handling
    UpdateHandler update;   // null: none
    const char* accelerator = nullptr;
};

const std::vector<FormTool>& RichTextReportFrameBase::toolBarTools()
{
    static const std::vector<FormTool> tools = {
        {wxID_OPEN, "tool", "Icons/ReportLoad.png", wxITEM_NORMAL, "Open template"},
        {wxID_SAVE, "tool", "Icons/ReportSave.png", wxITEM_NORMAL, "Save template"},
        {ID_REPORT_PREVIEW, "tool", "Icons/ReportPrintPreview.png", wxITEM_NORMAL, "Print preview"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_REPORT_BOLD, "tool", "Icons/ReportBold.png", wxITEM_CHECK, "Toggle bold style"},
        {ID_REPORT_ITALIC, "tool", "Icons/ReportItalic.png", wxITEM_CHECK, "Toggle italic style"},
        {ID_REPORT_UNDERLINE, "tool", "Icons/ReportUnderlined.png", wxITEM_CHECK, "Toggle underline style"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_REPORT_ALIGN_LEFT, "tool", "Icons/ReportAlignLeft.png", wxITEM_CHECK, "Align left"},
        {ID_REPORT_ALIGN_CENTRE, "tool", "Icons/ReportAlignCentre.png", wxITEM_CHECK, "Align centre"},
        {ID_REPORT_ALIGN_RIGHT, "tool", "Icons/ReportAlignRight.png", wxITEM_CHECK, "Align right"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_REPORT_FONT, "tool", "Icons/ReportFont.png", wxITEM_NORMAL, "Font properties"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_REPORT_INDENT_MORE, "tool", "Icons/ReportIndentMore.png", wxITEM_NORMAL, "More indent"},
        {ID_REPORT_INDENT_LESS, "tool", "Icons/ReportIndentLess.png", wxITEM_NORMAL, "Less indent"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_REPORT_INSERT_TAG, "", "Icons/VeltrinTag_16x16.png", wxITEM_NORMAL, "Insert tag"},
    };
    return tools;
}

RichTextReportFrameBase::RichTextReportFrameBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : m_mgr(nullptr, wxAUI_MGR_DEFAULT)
{
    wxFrame::Create(parent, id, title, pos, size, style);
    // The window's commands end here: "Close" carries the standard exit id, which its parent, the
    // main window, takes as the end of the program, and a command the focused control passes back
    // up would otherwise go on to that parent.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_mgr.SetManagedWindow(this);

    buildMenus();
    buildToolBar();
    m_mainNotebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_mgr.AddPane(m_mainNotebook, wxAuiPaneInfo().CenterPane());
    buildTemplatePage();
    buildReportPage();

    m_mgr.Update();

    connectHandlers(true);
}

RichTextReportFrameBase::~RichTextReportFrameBase()
{
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the report editor form left handlers connected");
    wxUnusedVar(removed);
    m_mgr.UnInit();
}

void RichTextReportFrameBase::OnMainNotebookPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
}

void RichTextReportFrameBase::OnMainNotebookPageChanging(wxAuiNotebookEvent& event)
{
    event.Skip();
}

void RichTextReportFrameBase::appendItems(wxMenu& menu, const MenuEntry* entries, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const MenuEntry& entry = entries[i];
        if (!entry.label)
        {
            menu.AppendSeparator();
            continue;
        }
        wxString label = translated(entry.label);
        if (entry.accelerator)
            label += wxString("\t") + entry.accelerator;
        auto* item = new wxMenuItem(&menu, entry.id, label, wxEmptyString, entry.kind);
        item->SetHelp(wxEmptyString); // stock items would bring a help text of their own
        menu.Append(item);
        if (entry.command)
            m_menuConnections.push_back({item->GetId(), entry.command, entry.update});
    }
}

void RichTextReportFrameBase::buildMenus()
{
    using Self = RichTextReportFrameBase;
    const CommandHandler closeCommand = static_cast<CommandHandler>(&Self::OnClose);
    const MenuEntry separator = {0, nullptr, wxITEM_SEPARATOR, nullptr, nullptr, nullptr};

    const MenuEntry fileItems[] = {
        {ID_REPORT_CLEAR, "Clear template", wxITEM_NORMAL, &Self::OnClear, nullptr},
        {wxID_OPEN, "Open template...", wxITEM_NORMAL, &Self::OnOpen, nullptr},
        {wxID_SAVE, "Save template", wxITEM_NORMAL, &Self::OnSave, nullptr},
        {wxID_SAVEAS, "Save template as...", wxITEM_NORMAL, &Self::OnSaveAs, nullptr},
        separator,
        {ID_REPORT_SAVE_REPORT_AS, "Save report as...", wxITEM_NORMAL, &Self::OnSaveReportAs, nullptr},
        separator,
        {ID_REPORT_PAGE_SETUP, "Page setup...", wxITEM_NORMAL, &Self::OnPageSetup, nullptr},
        {ID_REPORT_PRINT, "Print...", wxITEM_NORMAL, &Self::OnPrint, nullptr},
        {ID_REPORT_PREVIEW, "Preview...", wxITEM_NORMAL, &Self::OnPreview, nullptr},
        separator,
        // The standard exit id: see the class comment.
        {wxID_EXIT, "Close", wxITEM_NORMAL, closeCommand, nullptr},
    };
    const MenuEntry editItems[] = {
        {wxID_UNDO, "Undo", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+Z"},
        {wxID_REDO, "Redo", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+Y"},
        separator,
        {wxID_CUT, "Cut", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+X"},
        {wxID_COPY, "Copy", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+C"},
        {wxID_PASTE, "Paste", wxITEM_NORMAL, nullptr, nullptr, "Ctrl+V"},
        separator,
        {ID_REPORT_ADD_ROWS_COLS_BEFORE, "Add rows and columns before", wxITEM_NORMAL,
         &Self::OnEditAddRowsColsBefore, &Self::OnEditAddRowsColsBeforeUpdateUI},
        {ID_REPORT_ADD_ROWS_COLS_AFTER, "Add rows and columns after", wxITEM_NORMAL,
         &Self::OnEditAddRowsColsAfter, &Self::OnEditAddRowsColsAfterUpdateUI},
        {ID_REPORT_DELETE_ROW, "Delete row", wxITEM_NORMAL, &Self::OnEditDeleteRows,
         &Self::OnEditDeleteRowsUpdateUI},
        {ID_REPORT_DELETE_COLUMN, "Delete column", wxITEM_NORMAL, &Self::OnEditDeleteCols,
         &Self::OnEditDeleteColsUpdateUI},
        separator,
        {wxID_SELECTALL, "Select All", wxITEM_NORMAL, nullptr, nullptr},
    };
    const MenuEntry formatItems[] = {
        {ID_REPORT_BOLD, "Bold", wxITEM_CHECK, &Self::OnBold, &Self::OnUpdateBold},
        {ID_REPORT_ITALIC, "Italic", wxITEM_CHECK, &Self::OnItalic, &Self::OnUpdateItalic},
        {ID_REPORT_UNDERLINE, "Underlined", wxITEM_CHECK, &Self::OnUnderline, &Self::OnUpdateUnderline},
        separator,
        {ID_REPORT_ALIGN_LEFT, "Align left", wxITEM_CHECK, &Self::OnAlignLeft, &Self::OnUpdateAlignLeft},
        {ID_REPORT_ALIGN_CENTRE, "Align centre", wxITEM_CHECK, &Self::OnAlignCentre,
         &Self::OnUpdateAlignCentre},
        {ID_REPORT_ALIGN_RIGHT, "Align right", wxITEM_CHECK, &Self::OnAlignRight, &Self::OnUpdateAlignRight},
        separator,
        {ID_REPORT_FONT, "Font...", wxITEM_NORMAL, &Self::OnFont, &Self::OnUpdateFormat},
        {ID_REPORT_PARAGRAPH, "Paragraph...", wxITEM_NORMAL, &Self::OnParagraph, &Self::OnUpdateFormat},
        {ID_REPORT_FORMAT, "Format...", wxITEM_NORMAL, &Self::OnFormat, &Self::OnUpdateFormat},
        separator,
        {ID_REPORT_INDENT_MORE, "More indent", wxITEM_NORMAL, &Self::OnIndentMore, nullptr},
        {ID_REPORT_INDENT_LESS, "Less indent", wxITEM_NORMAL, &Self::OnIndentLess, nullptr},
        separator,
        {ID_REPORT_LINE_SPACING_HALF, "Half line spacing", wxITEM_NORMAL, &Self::OnLineSpacingHalf, nullptr},
        {ID_REPORT_LINE_SPACING_SINGLE, "Single line spacing", wxITEM_NORMAL, &Self::OnLineSpacingSingle,
         nullptr},
        {ID_REPORT_LINE_SPACING_DOUBLE, "Double line spacing", wxITEM_NORMAL, &Self::OnLineSpacingDouble,
         nullptr},
        {ID_REPORT_PARAGRAPH_SPACING_MORE, "More paragraph spacing", wxITEM_NORMAL,
         &Self::OnParagraphSpacingMore, nullptr},
        {ID_REPORT_PARAGRAPH_SPACING_LESS, "Less paragraph spacing", wxITEM_NORMAL,
         &Self::OnParagraphSpacingLess, nullptr},
        separator,
        {ID_REPORT_MANAGE_STYLES, "Manage Styles", wxITEM_NORMAL, &Self::OnManageStyles, nullptr},
    };
    // "Tag..." gets OnInsertTag here; OnInsertTagIntoLabel and the update-UI
    // handler of its id are bound after all menu items.
    const MenuEntry insertItems[] = {
        {ID_REPORT_INSERT_SYMBOL, "Symbol...", wxITEM_NORMAL, &Self::OnInsertSymbol, nullptr},
        {ID_REPORT_INSERT_URL, "URL...", wxITEM_NORMAL, &Self::OnInsertURL, nullptr},
        {ID_REPORT_INSERT_TAG, "Tag...", wxITEM_NORMAL, &Self::OnInsertTag, nullptr},
        {wxID_ANY, "Image...", wxITEM_NORMAL, &Self::OnInsertImage, nullptr},
        {wxID_ANY, "Text box", wxITEM_NORMAL, &Self::OnInsertTextBox, nullptr},
        {wxID_ANY, "Table...", wxITEM_NORMAL, &Self::OnInsertTable, nullptr},
        {wxID_ANY, "Page break", wxITEM_NORMAL, &Self::OnInsertPageBreak, nullptr},
    };
    const MenuEntry listsItems[] = {
        {ID_REPORT_BULLETS_AND_NUMBERING, "Bullets and numbering...", wxITEM_NORMAL,
         &Self::OnBulletsAndNumbering, nullptr},
        separator,
        {ID_REPORT_NUMBER_LIST, "Create number list", wxITEM_NORMAL, &Self::OnNumberList,
         &Self::OnUpdateFormat},
        {ID_REPORT_ITEMIZE_LIST, "Create item list", wxITEM_NORMAL, &Self::OnItemizeList,
         &Self::OnUpdateFormat},
        {ID_REPORT_RENUMBER_LIST, "Renumber list", wxITEM_NORMAL, &Self::OnRenumberList,
         &Self::OnUpdateFormat},
        {ID_REPORT_PROMOTE_LIST, "Promote list", wxITEM_NORMAL, &Self::OnPromoteList, &Self::OnUpdateFormat},
        {ID_REPORT_DEMOTE_LIST, "Demote list", wxITEM_NORMAL, &Self::OnDemoteList, &Self::OnUpdateFormat},
        {ID_REPORT_CLEAR_LIST, "Clear list", wxITEM_NORMAL, &Self::OnClearList, &Self::OnUpdateFormat},
    };

    m_menubar = new wxMenuBar(0);
    const struct
    {
        wxMenu** menu;
        const char* title;
        const MenuEntry* entries;
        std::size_t count;
    } menus[] = {
        {&m_fileMenu, "File", fileItems, std::size(fileItems)},
        {&m_editMenu, "Edit", editItems, std::size(editItems)},
        {&m_formatMenu, "Format", formatItems, std::size(formatItems)},
        {&m_insertMenu, "Insert", insertItems, std::size(insertItems)},
        {&m_listsMenu, "Lists", listsItems, std::size(listsItems)},
    };
    for (const auto& menu : menus)
    {
        *menu.menu = new wxMenu();
        appendItems(**menu.menu, menu.entries, menu.count);
        if (menu.menu == &m_formatMenu)
            m_formatMenu->Enable(ID_REPORT_MANAGE_STYLES, false);
        m_menubar->Append(*menu.menu, translated(menu.title));
    }
    SetMenuBar(m_menubar);
}

void RichTextReportFrameBase::buildToolBar()
{
    m_toolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORZ_LAYOUT);
    const std::vector<FormTool>& tools = toolBarTools();
    addFormTools(*m_toolBar, tools.data(), tools.size(), 16);
    m_mgr.AddPane(m_toolBar, wxAuiPaneInfo()
                                 .Top()
                                 .CaptionVisible(false)
                                 .PinButton(true)
                                 .PaneBorder(false)
                                 .Dock()
                                 .Resizable()
                                 .FloatingSize(wxDefaultSize));
}

void RichTextReportFrameBase::buildTemplatePage()
{
    m_templatePanel = new wxPanel(m_mainNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
    m_templateSizer = new wxBoxSizer(wxHORIZONTAL);
    m_templateRichTextCtrl = new wxRichTextCtrl(m_templatePanel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                wxDefaultSize, wxHSCROLL | wxBORDER_NONE | wxWANTS_CHARS);
    m_templateSizer->Add(m_templateRichTextCtrl, 5, wxEXPAND, 5);

    m_sideNotebook = new wxAuiNotebook(m_templatePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);

    m_favouritesPanel =
        new wxPanel(m_sideNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* favouritesSizer = new wxBoxSizer(wxVERTICAL);
    m_favouriteTemplatesListBox = new wxListBox(m_favouritesPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                0, nullptr, wxLB_SINGLE | wxBORDER_STATIC);
    favouritesSizer->Add(m_favouriteTemplatesListBox, 1, wxEXPAND | wxALL, 5);
    const struct
    {
        wxButton** button;
        int id;
        const char* label;
        const char* tooltip;
        int flags;
    } buttons[] = {
        {&m_addToFavouritesButton, ID_REPORT_ADD_TO_FAVOURITES, "Add to list", "Add template to list",
         wxEXPAND | wxLEFT | wxRIGHT},
        {&m_removeFromFavouritesButton, ID_REPORT_REMOVE_FROM_FAVOURITES, "Remove from list",
         "Remove template from list", wxEXPAND | wxLEFT | wxRIGHT},
        {&m_loadFromFavouritesButton, ID_REPORT_LOAD_FROM_FAVOURITES, "Load from list",
         "Load template from list", wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM},
    };
    for (const auto& b : buttons)
    {
        if (b.button != &m_addToFavouritesButton)
            favouritesSizer->Add(0, 2, 0, wxEXPAND, 5);
        *b.button =
            new wxButton(m_favouritesPanel, b.id, translated(b.label), wxDefaultPosition, wxDefaultSize, 0);
        (*b.button)->SetToolTip(translated(b.tooltip));
        favouritesSizer->Add(*b.button, 0, b.flags, 5);
    }
    m_favouritesPanel->SetSizer(favouritesSizer);
    m_favouritesPanel->Layout();
    favouritesSizer->Fit(m_favouritesPanel);
    m_sideNotebook->AddPage(m_favouritesPanel, translated("Favourites"), false, wxNullBitmap);

    m_stylesPanel = new wxPanel(m_sideNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* stylesSizer = new wxBoxSizer(wxVERTICAL);
    m_stylesPanel->SetSizer(stylesSizer);
    m_stylesPanel->Layout();
    stylesSizer->Fit(m_stylesPanel);
    m_sideNotebook->AddPage(m_stylesPanel, translated("Styles"), false, wxNullBitmap);

    m_templateSizer->Add(m_sideNotebook, 1, wxEXPAND | wxALL, 5);
    m_templatePanel->SetSizer(m_templateSizer);
    m_templatePanel->Layout();
    m_templateSizer->Fit(m_templatePanel);
    m_mainNotebook->AddPage(m_templatePanel, translated("Template"), true, wxNullBitmap);
}

void RichTextReportFrameBase::buildReportPage()
{
    m_reportPanel = new wxPanel(m_mainNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* reportSizer = new wxBoxSizer(wxVERTICAL);
    m_reportRichTextCtrl =
        new wxRichTextCtrl(m_reportPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxRE_READONLY | wxVSCROLL | wxHSCROLL | wxBORDER_SUNKEN | wxWANTS_CHARS);
    reportSizer->Add(m_reportRichTextCtrl, 1, wxEXPAND, 5);
    m_reportPanel->SetSizer(reportSizer);
    m_reportPanel->Layout();
    reportSizer->Fit(m_reportPanel);
    m_mainNotebook->AddPage(m_reportPanel, translated("Report"), false, wxNullBitmap);
}

int RichTextReportFrameBase::connectHandlers(bool connect)
{
    wxEvtHandler& frame = *this;
    int count = 0;
    auto add = [&count](bool done) { count += done ? 1 : 0; };
    using Self = RichTextReportFrameBase;

    add(bindFormHandler(connect, frame, wxEVT_CLOSE_WINDOW,
                        static_cast<void (Self::*)(wxCloseEvent&)>(&Self::OnClose), this));
    for (const MenuConnection& item : m_menuConnections)
    {
        add(bindFormHandler(connect, frame, wxEVT_MENU, item.command, this, item.id));
        if (item.update)
            add(bindFormHandler(connect, frame, wxEVT_UPDATE_UI, item.update, this, item.id));
    }
    add(bindFormHandler(connect, frame, wxEVT_MENU, &Self::OnInsertTagIntoLabel, this, ID_REPORT_INSERT_TAG));
    add(bindFormHandler(connect, frame, wxEVT_UPDATE_UI, &Self::OnInsertTagIntoLabelUpdateUI, this,
                        ID_REPORT_INSERT_TAG));
    // Notebook events travel up to the parents: the id keeps the side
    // notebook's page changes, which pass through the main notebook, out.
    const int mainNotebook = m_mainNotebook->GetId();
    add(bindFormHandler(connect, *m_mainNotebook, wxEVT_AUINOTEBOOK_PAGE_CHANGED,
                        &Self::OnMainNotebookPageChanged, this, mainNotebook));
    add(bindFormHandler(connect, *m_mainNotebook, wxEVT_AUINOTEBOOK_PAGE_CHANGING,
                        &Self::OnMainNotebookPageChanging, this, mainNotebook));
    add(bindFormHandler(connect, *m_templateRichTextCtrl, wxEVT_LEFT_DOWN, &Self::OnTemplateLeftDown, this));
    add(bindFormHandler(connect, *m_favouriteTemplatesListBox, wxEVT_LEFT_DCLICK,
                        &Self::OnFavouriteTemplatesListDClick, this));
    add(bindFormHandler(connect, *m_favouriteTemplatesListBox, wxEVT_LISTBOX, &Self::OnFavouriteTemplatesList,
                        this));
    add(bindFormHandler(connect, *m_addToFavouritesButton, wxEVT_BUTTON, &Self::OnAddToFavouriteTemplates,
                        this));
    add(bindFormHandler(connect, *m_addToFavouritesButton, wxEVT_UPDATE_UI,
                        &Self::OnAddToFavouriteTemplatesUpdateUI, this));
    add(bindFormHandler(connect, *m_removeFromFavouritesButton, wxEVT_BUTTON,
                        &Self::OnRemoveFromFavouriteTemplates, this));
    add(bindFormHandler(connect, *m_removeFromFavouritesButton, wxEVT_UPDATE_UI,
                        &Self::OnRemoveFromFavouriteTemplatesUpdateUI, this));
    add(bindFormHandler(connect, *m_loadFromFavouritesButton, wxEVT_BUTTON,
                        &Self::OnLoadFromFavouriteTemplates, this));
    add(bindFormHandler(connect, *m_loadFromFavouritesButton, wxEVT_UPDATE_UI,
                        &Self::OnLoadFromFavouriteTemplatesUpdateUI, this));
    return count;
}

} // namespace Veltrin
