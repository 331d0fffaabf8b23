#pragma once

// The browser of the project's report-tag vocabulary: a tree of the
// factory's tags from which the user picks one; a tag with options asks for
// them in a parameter dialog. The result is the inside of `<name?options>`
// (no angle brackets) and the tag's display name.
//
// Two shapes share the tree: the modal dialog of the report window's
// "Tag..." command, which the first selection closes, and the floating tool
// window of the label tool, which stays open and recomposes its result on
// every selection. In label mode only the tags that can draw inside a drawing
// label are offered, with the options of labels.

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <boost/shared_ptr.hpp>

#include <vector>

class wxCloseEvent;
class wxTreeCtrl;
class wxTreeEvent;

namespace Veltrin
{

class ReportTag;
class ReportTagFactory;

// The data of every tree item but the root: keeps the item's tag alive, so
// that a factory regenerated while the browser is open leaves it usable.
class StringTreeItemData : public wxTreeItemData
{
public:
    explicit StringTreeItemData(boost::shared_ptr<ReportTag> tag) : m_pTag(std::move(tag)) {}

    const boost::shared_ptr<ReportTag>& getTag() const { return m_pTag; }

private:
    boost::shared_ptr<ReportTag> m_pTag;
};

// The tree and the composition of the tag text, over the window class of
// the shape (wxDialog or wxFrame). The tree is built once, at construction.
template <class WindowBase>
class RichTextReportTagsWidget : public WindowBase
{
public:
    using TagList = std::vector<boost::shared_ptr<ReportTag>>;

    RichTextReportTagsWidget(wxWindow* parent, long style, const boost::shared_ptr<ReportTagFactory>& factory,
                             bool labelMode);
    ~RichTextReportTagsWidget() override;
    RichTextReportTagsWidget(const RichTextReportTagsWidget&) = delete;
    RichTextReportTagsWidget& operator=(const RichTextReportTagsWidget&) = delete;

    // Appends the tags, and below each its children, under `parent`.
    void populateTree(const wxTreeItemId& parent, const TagList& tags);
    // The window wide enough for the tree's widest entry, expanded or not.
    void fitTheWidestEntry();
    // Composes m_tagText and m_tagName for the newly selected item; skips the
    // event, so that handlers bound on the browser window run after it.
    virtual void OnTreeSelChanged(wxTreeEvent& event);

    wxTreeCtrl* getTree() const { return m_pTree; }
    bool isLabelMode() const { return m_bLabelMode; }

    // The result of the last selection: the tag text ("name" or
    // "name?options") and the display name; both empty when the selection
    // gave no tag (the root, a group that cannot draw in a label, a cancelled
    // option dialog).
    wxString m_tagText;
    wxString m_tagName;

protected:
    const bool m_bLabelMode;
    wxTreeCtrl* m_pTree = nullptr;
};

extern template class RichTextReportTagsWidget<wxDialog>;
extern template class RichTextReportTagsWidget<wxFrame>;

// The report window's modal browser: the first selection, by mouse or key,
// ends it with wxID_OK, whatever it composed (also nothing); the caller
// inserts only a non-empty m_tagText. The close box ends it with wxID_CANCEL.
class RichTextReportTagsDlg : public RichTextReportTagsWidget<wxDialog>
{
public:
    RichTextReportTagsDlg(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& factory, bool labelMode);

    void OnTreeSelChanged(wxTreeEvent& event) override;
};

// The label tool's floating browser: made on the heap with the tool as
// parent, shown modelessly; the tool reads m_tagText and m_tagName from a
// wxEVT_TREE_SEL_CHANGED handler bound on this frame. Closing it only hides
// it and raises the parent; the parent destroys it.
class RichTextReportTagsFrame : public RichTextReportTagsWidget<wxFrame>
{
public:
    RichTextReportTagsFrame(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& factory, bool labelMode);
    ~RichTextReportTagsFrame() override;

    void OnTreeSelChanged(wxTreeEvent& event) override;
    void OnClose(wxCloseEvent& event);
};

} // namespace Veltrin
