#pragma once

// The report window: the project's template on the "Template" page, the
// report generated from it on the "Report" page. The template travels with
// the project file and can be opened from and saved to files; favourite
// templates are kept in the settings, the page margins in the project.
// Closing the window hides it and gives the main window back its input; the
// main window owns it for its whole life.

#include "RichTextReportFrameBase.h"

#include "parameter/ParameterMap.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/richtext/richtextbuffer.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

class wxInputStream;
class wxOutputStream;
class wxRichTextEvent;
class wxRichTextPrinting;
class wxRichTextStyleComboCtrl;
class wxRichTextStyleListCtrl;
class wxRichTextStyleSheet;
class wxTextUrlEvent;
class wxRichTextTable;

namespace Veltrin
{

class ReportTagFactory;
class Settings;

// Collects the text boxes, tables and cells below `object`, at any depth.
void getParagraphLayoutBoxes(wxRichTextCompositeObject* object,
                             std::set<wxRichTextParagraphLayoutBox*>& boxes);

// A report tag `<name?options>` of a text container: the positions of its
// brackets and the text between them.
struct ReportTagPlace
{
    long open = 0;
    long close = 0;
    std::wstring text;
};

// The report tags of a container's own text (not of the text boxes, tables
// and cells in it), in order. A "<" starts a tag, a later "<" starts it
// again; the next ">" ends it; a ">" without a "<" before it is text.
std::vector<ReportTagPlace> findReportTags(const wxRichTextParagraphLayoutBox& container);

// What a click on a link of a template opens: web and mail addresses as they
// are, a ".shtml" or ".flv" file as a file address inside `resourceFolder`.
// False, with `why` set, for anything else (local programs, other schemes, a
// file outside the folder): templates come with other people's projects.
bool reportLinkTarget(const wxString& url, const wxString& resourceFolder, wxString& target, wxString& why);

// Whether `path` names a file inside `folder` (after making both absolute
// and normalised).
bool isInsideFolder(const wxString& path, const wxString& folder);

class RichTextReportFrame : public RichTextReportFrameBase
{
public:
    // Copies the project's report parameters into the map given.
    using GetParamsFunction = boost::function<void(ci::ParameterMap&)>;
    // Replaces the project's report parameters by the map given.
    using SetParamsFunction = boost::function<void(const ci::ParameterMap&)>;
    // Opens an address in the desktop's browser; true when it was handed on.
    using BrowserFunction = boost::function<bool(const wxString&)>;

    // The main window's report window: the report parameters are read and
    // written through the two functions; `defaultTemplate` names the file of
    // the default report template in the language folder of the templates
    // below `resourceFolder`.
    RichTextReportFrame(const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                        const boost::shared_ptr<Settings>& settings, GetParamsFunction getParams,
                        SetParamsFunction setParams, const wxString& defaultTemplate,
                        const wxString& resourceFolder, wxWindow* parent, const wxString& title,
                        wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~RichTextReportFrame() override;

    bool Show(bool show = true) override;
    bool ProcessEvent(wxEvent& event) override;
    // Before the window shows: at `first` the first time, where it was last
    // afterwards, held there while a window manager places it.
    void placeForShow(const wxRect& first) { m_placement.placeForShow(first); }

    const boost::shared_ptr<Settings>& getSettings() const { return m_pSettings; }
    // The report parameters of the project; empty without the functions.
    void getReportParams(ci::ParameterMap& params) const;
    void setReportParams(const ci::ParameterMap& params) const;
    const boost::shared_ptr<ReportTagFactory>& getReportTagFactory() const { return m_pReportTagFactory; }
    const wxString& getDefaultTemplateFileName() const { return m_defaultTemplateName; }
    const wxString& getResourceFolder() const { return m_resourceFolder; }
    // The folder of the built-in templates of the current language, ending with "/".
    wxString getTemplatesFolder() const;

    // Empties the template and loads the default one.
    void clear();
    void loadDefaultTemplate();
    // The template as rich-text XML into a project file, and back; an empty
    // or unreadable section gives the default template.
    void saveTemplateWX(wxOutputStream& stream);
    void loadTemplateWX(wxInputStream& stream);
    // Whether the template was edited since it was loaded or cleared.
    bool isTemplateModified() const;
    // Every container's text is black unless it has a colour of its own.
    void makeTemplateMacCompatible();

    // Regenerates the report from the template (no layout).
    void parse();
    // Generates when the report is out of date.
    void regenerate();
    // Shows the report of another template file, keeping the user's template;
    // false, showing nothing, when the file cannot be loaded.
    bool showAndGenerateReport(const wxString& templateFile);
    // Writes the report by the file's extension (.txt, .html, .xml); an
    // existing file is replaced only by a complete one.
    bool saveReport(const wxString& path) const;
    static void insertPageBreak(wxRichTextCtrl* control);

    // The favourite templates (UTF-8 paths relative to the resource folder).
    ci::ParameterMap* getPrintParams() const;
    std::vector<std::string>* getFavouriteTemplates() const;
    void updateFavouriteTemplates(const std::vector<std::string>& favourites);
    void initFavouriteTemplatesList();
    // Project margins to the printing object, and back.
    void getPageSetupData();
    void setPageSetupData();
    wxRichTextPrinting* getPrinting() const { return m_pPrinting.get(); }

    void setBrowserFunction(BrowserFunction function) { m_openBrowser = std::move(function); }
    bool isLocked() const { return m_templateBackup != nullptr; }
    bool isReportOutOfDate() const { return m_bReportOutOfDate; }
    wxRichTextCtrl* getTemplateCtrl() const { return m_templateRichTextCtrl; }
    wxRichTextCtrl* getReportCtrl() const { return m_reportRichTextCtrl; }
    wxAuiNotebook* getMainNotebook() const { return m_mainNotebook; }
    wxAuiNotebook* getSideNotebook() const { return m_sideNotebook; }
    wxAuiToolBar* getToolBar() const { return m_toolBar; }
    wxRichTextStyleComboCtrl* getStyleComboCtrl() const { return m_pStyleCombo; }
    wxRichTextStyleListCtrl* getStyleListCtrl() const { return m_pStyleList; }
    wxListBox* getFavouritesListBox() const { return m_favouriteTemplatesListBox; }

    // The handlers, reachable by the tests as a user's clicks reach them.
    void OnURL(wxTextUrlEvent& event);
    void OnClear(wxCommandEvent& event) override;
    void OnOpen(wxCommandEvent& event) override;
    void OnSave(wxCommandEvent& event) override;
    void OnSaveAs(wxCommandEvent& event) override;
    void OnSaveReportAs(wxCommandEvent& event) override;
    void OnPageSetup(wxCommandEvent& event) override;
    void OnPrint(wxCommandEvent& event) override;
    void OnPreview(wxCommandEvent& event) override;
    void OnClose(wxCommandEvent& event) override;
    void OnClose(wxCloseEvent& event) override;
    void OnAddToFavouriteTemplates(wxCommandEvent& event) override;
    void OnRemoveFromFavouriteTemplates(wxCommandEvent& event) override;
    void OnLoadFromFavouriteTemplates(wxCommandEvent& event) override;
    void OnAddToFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event) override;
    void OnRemoveFromFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event) override;
    void OnLoadFromFavouriteTemplatesUpdateUI(wxUpdateUIEvent& event) override;
    void OnFavouriteTemplatesListDClick(wxMouseEvent& event) override;
    void OnFavouriteTemplatesList(wxCommandEvent& event) override;
    void OnTemplateLeftDown(wxMouseEvent& event) override;
    void OnMainNotebookPageChanged(wxAuiNotebookEvent& event) override;
    void OnMainNotebookPageChanging(wxAuiNotebookEvent& event) override;

    // --- template editing ---
    // The table holding the template editor's caret (the focused table or
    // the table of the focused cell); null when there is none.
    wxRichTextTable* getSelectedTable() const;
    // The rows and the columns of the table's cells that have the focus (at
    // most one each); empty when the table itself has it.
    void getTableSelection(wxRichTextTable& table, std::set<int>& rows, std::set<int>& cols) const;
    // Asks for rows and columns and adds them around the caret's cell:
    // `before` at its row and column, otherwise one past them.
    void addRowsColsToTable(wxRichTextTable* table, bool before);
    // Deletes the rows (or, with `rows` false, the columns) of the caret's
    // cells in the selected table.
    void deleteSelectedTableLines(bool rows);
    // The table commands are enabled while the caret is in a table.
    void enableWithSelectedTable(wxUpdateUIEvent& event) const;

    void OnEditAddRowsColsBefore(wxCommandEvent& event) override;
    void OnEditAddRowsColsBeforeUpdateUI(wxUpdateUIEvent& event) override;
    void OnEditAddRowsColsAfter(wxCommandEvent& event) override;
    void OnEditAddRowsColsAfterUpdateUI(wxUpdateUIEvent& event) override;
    void OnEditDeleteRows(wxCommandEvent& event) override;
    void OnEditDeleteRowsUpdateUI(wxUpdateUIEvent& event) override;
    void OnEditDeleteCols(wxCommandEvent& event) override;
    void OnEditDeleteColsUpdateUI(wxUpdateUIEvent& event) override;
    void OnInsertTable(wxCommandEvent& event) override;

    void OnBold(wxCommandEvent& event) override;
    void OnUpdateBold(wxUpdateUIEvent& event) override;
    void OnItalic(wxCommandEvent& event) override;
    void OnUpdateItalic(wxUpdateUIEvent& event) override;
    void OnUnderline(wxCommandEvent& event) override;
    void OnUpdateUnderline(wxUpdateUIEvent& event) override;
    void OnAlignLeft(wxCommandEvent& event) override;
    void OnUpdateAlignLeft(wxUpdateUIEvent& event) override;
    void OnAlignCentre(wxCommandEvent& event) override;
    void OnUpdateAlignCentre(wxUpdateUIEvent& event) override;
    void OnAlignRight(wxCommandEvent& event) override;
    void OnUpdateAlignRight(wxUpdateUIEvent& event) override;
    void OnFont(wxCommandEvent& event) override;
    void OnUpdateFormat(wxUpdateUIEvent& event) override;
    void OnParagraph(wxCommandEvent& event) override;
    void OnFormat(wxCommandEvent& event) override;
    void OnIndentMore(wxCommandEvent& event) override;
    void OnIndentLess(wxCommandEvent& event) override;
    void OnLineSpacingHalf(wxCommandEvent& event) override;
    void OnLineSpacingSingle(wxCommandEvent& event) override;
    void OnLineSpacingDouble(wxCommandEvent& event) override;
    void OnParagraphSpacingMore(wxCommandEvent& event) override;
    void OnParagraphSpacingLess(wxCommandEvent& event) override;
    void OnManageStyles(wxCommandEvent& event) override;
    void OnBulletsAndNumbering(wxCommandEvent& event) override;
    void OnNumberList(wxCommandEvent& event) override;
    void OnItemizeList(wxCommandEvent& event) override;
    void OnRenumberList(wxCommandEvent& event) override;
    void OnPromoteList(wxCommandEvent& event) override;
    void OnDemoteList(wxCommandEvent& event) override;
    void OnClearList(wxCommandEvent& event) override;

    void OnInsertSymbol(wxCommandEvent& event) override;
    void OnInsertURL(wxCommandEvent& event) override;
    void OnInsertTag(wxCommandEvent& event) override;
    void OnInsertImage(wxCommandEvent& event) override;
    void OnInsertTextBox(wxCommandEvent& event) override;
    void OnInsertPageBreak(wxCommandEvent& event) override;

protected:
    // Writes a new table at the template editor's caret; null when the
    // editor refuses it.
    virtual wxRichTextTable* writeTable(int rows, int cols, const wxRichTextAttr& tableAttr,
                                        const wxRichTextAttr& cellAttr);

private:
    ci::wx::PlacementHold m_placement{*this};
    // The command being forwarded to the focused control, while it is.
    const wxEvent* m_pForwarded = nullptr;
    // The two numbers of a table dialog, "rows" then "cols"; false when the
    // user did not confirm.
    bool askTableSize(const char* title, int defaultRows, int defaultCols, int min, int max, int& rows,
                      int& cols);
    // After a table change: the table laid out anew, the caret at the end
    // of the document outside any table, the editor repainted.
    void refreshAfterTableChange(wxRichTextTable& table);
    // One of the formatting dialog's commands over the selection or the
    // whole document.
    void showFormattingDialog(long pages, int applyFlags);
    // One step of a paragraph attribute at the caret's paragraph or over the
    // selection; see the handlers.
    enum class ParagraphStep
    {
        indentMore,
        indentLess,
        lineSpacingHalf,
        lineSpacingSingle,
        lineSpacingDouble,
        spacingMore,
        spacingLess
    };
    void applyParagraphStep(ParagraphStep step);
    void showStyleOrganiser(long flags, const char* title, bool attachEditor);

    // The application's colours and art providers on the window's frame,
    // tool bar, notebooks and side pages.
    void applyTheme();
    void OnStyleSheetReplacing(wxRichTextEvent& event);
    void createStyles();
    void enableControls();
    void generationStep();
    void saveAs(wxRichTextCtrl* control, bool isTemplate);
    // Writes the control's document by the extension through a replacing
    // file; false when nothing was written.
    static bool saveControl(const wxRichTextCtrl& control, const wxString& path);
    bool saveTemplateTo(const wxString& path);
    void lockTemplatePage(bool locked);
    void restoreTemplateBackup();

    boost::shared_ptr<ReportTagFactory> m_pReportTagFactory;
    boost::shared_ptr<Settings> m_pSettings;
    GetParamsFunction m_getReportParams;
    SetParamsFunction m_setReportParams;
    wxString m_defaultTemplateName;
    wxString m_resourceFolder;
    wxString m_title;
    wxRichTextStyleSheet* m_pStyleSheet = nullptr;
    wxRichTextStyleComboCtrl* m_pStyleCombo = nullptr;
    wxRichTextStyleListCtrl* m_pStyleList = nullptr;
    std::unique_ptr<wxRichTextPrinting> m_pPrinting;
    // The user's template while a built-in template's report is shown.
    std::unique_ptr<wxRichTextBuffer> m_templateBackup;
    BrowserFunction m_openBrowser;
    bool m_bReportOutOfDate = true;
    bool m_bFirstShow = true;
};

} // namespace Veltrin
