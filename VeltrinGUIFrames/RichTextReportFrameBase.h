#pragma once

#include "FormTools.h"
#include "FrameIds.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <cstddef>
#include <vector>

class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxAuiToolBar;
class wxBoxSizer;
class wxButton;
class wxListBox;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxRichTextCtrl;

namespace Veltrin
{

// The layout of the report window: the File, Edit, Format, Insert and Lists
// menus, a tool bar docked on top and a notebook with the "Template" page
// (the editable template beside the favourite templates and the styles) and
// the "Report" page (the generated report, read-only). Every event reaches a
// virtual handler that only skips it.
//
// "Close" in the File menu carries the standard exit id (wxID_EXIT), which
// ends the program in the main window, the frame's parent: the frame keeps its
// commands from its parent (wxWS_EX_BLOCK_EVENTS), and the subclass handles
// OnClose(wxCommandEvent&) by closing the frame alone.
//
// Command 10049 ("Tag..." and the last tool) is bound to OnInsertTag with the
// other menu items and then to OnInsertTagIntoLabel, which therefore runs
// first and passes the command on to OnInsertTag when it skips.
class RichTextReportFrameBase : public wxFrame
{
public:
    // How many handlers the form connects.
    static constexpr int handlerCount = 77;
    // The tool bar, left to right.
    static const std::vector<FormTool>& toolBarTools();

    RichTextReportFrameBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                            const wxSize& size, long style);
    ~RichTextReportFrameBase() override;
    RichTextReportFrameBase(const RichTextReportFrameBase&) = delete;
    RichTextReportFrameBase& operator=(const RichTextReportFrameBase&) = delete;

protected:
    wxMenuBar* m_menubar = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_editMenu = nullptr;
    wxMenu* m_formatMenu = nullptr;
    wxMenu* m_insertMenu = nullptr;
    wxMenu* m_listsMenu = nullptr;
    wxAuiToolBar* m_toolBar = nullptr;
    wxAuiNotebook* m_mainNotebook = nullptr;
    wxPanel* m_templatePanel = nullptr;
    wxBoxSizer* m_templateSizer = nullptr;
    wxRichTextCtrl* m_templateRichTextCtrl = nullptr;
    wxAuiNotebook* m_sideNotebook = nullptr;
    wxPanel* m_favouritesPanel = nullptr;
    wxListBox* m_favouriteTemplatesListBox = nullptr;
    wxButton* m_addToFavouritesButton = nullptr;
    wxButton* m_removeFromFavouritesButton = nullptr;
    wxButton* m_loadFromFavouritesButton = nullptr;
    wxPanel* m_stylesPanel = nullptr;
    wxPanel* m_reportPanel = nullptr;
    wxRichTextCtrl* m_reportRichTextCtrl = nullptr;
    wxAuiManager m_mgr;

    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnClear(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpen(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSave(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveAs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveReportAs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPageSetup(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrint(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPreview(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClose(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditAddRowsColsBefore(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditAddRowsColsBeforeUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnEditAddRowsColsAfter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditAddRowsColsAfterUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnEditDeleteRows(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditDeleteRowsUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnEditDeleteCols(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditDeleteColsUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnBold(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateBold(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnItalic(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateItalic(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnUnderline(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateUnderline(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnAlignLeft(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateAlignLeft(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnAlignCentre(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateAlignCentre(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnAlignRight(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateAlignRight(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnFont(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateFormat(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnParagraph(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFormat(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIndentMore(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIndentLess(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLineSpacingHalf(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLineSpacingSingle(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLineSpacingDouble(wxCommandEvent& event) { event.Skip(); }
    virtual void OnParagraphSpacingMore(wxCommandEvent& event) { event.Skip(); }
    virtual void OnParagraphSpacingLess(wxCommandEvent& event) { event.Skip(); }
    virtual void OnManageStyles(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertSymbol(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertURL(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertTag(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertImage(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertTextBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertTable(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertPageBreak(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBulletsAndNumbering(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNumberList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnItemizeList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRenumberList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPromoteList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDemoteList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertTagIntoLabel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertTagIntoLabelUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnMainNotebookPageChanged(wxAuiNotebookEvent& event);
    virtual void OnMainNotebookPageChanging(wxAuiNotebookEvent& event);
    virtual void OnTemplateLeftDown(wxMouseEvent& event) { event.Skip(); }
    virtual void OnFavouriteTemplatesListDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnFavouriteTemplatesList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAddToFavouriteTemplates(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAddToFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnRemoveFromFavouriteTemplates(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemoveFromFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnLoadFromFavouriteTemplates(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLoadFromFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }

private:
    using CommandHandler = void (RichTextReportFrameBase::*)(wxCommandEvent&);
    using UpdateHandler = void (RichTextReportFrameBase::*)(wxUpdateUIEvent&);
    // A menu item's handlers, by the id it was created with.
    struct MenuConnection
    {
        int id;
        CommandHandler command;
        UpdateHandler update; // null: none
    };
    struct MenuEntry;

    void buildMenus();
    void appendItems(wxMenu& menu, const MenuEntry* entries, std::size_t count);
    void buildToolBar();
    void buildTemplatePage();
    void buildReportPage();
    // Binds (or unbinds) the handlers in their connection order; the number
    // of connections made (or removed).
    int connectHandlers(bool connect);

    std::vector<MenuConnection> m_menuConnections;
};

} // namespace Veltrin
