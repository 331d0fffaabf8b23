// The views window's view library: its window, saved views turned into
// library items and back, and library views added by path.

#include "ViewsFrame.h"

#include "AuiArt.h"
#include "LibraryFileBoxes.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "LibraryView.h"
#include "OrderedLabel.h"
#include "View.h"
#include "ViewLibraryRules.h"
#include "ViewTreeLibrary.h"
#include "ViewsFrameRules.h"
#include "ViewsGUIManager.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "Translation.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/make_shared.hpp>

#include <wx/listbox.h>
#include <wx/msgdlg.h>

#include <ostream>

namespace Veltrin
{

namespace
{

using LabelPtr = boost::shared_ptr<LabelValidator>;

// Null for a null window as well as for one of another class, so callers need a single check. The
// cast is needed because m_libraryFrame holds a plain wxWindow reference, which keeps
// ViewLibraryFrame out of the header.
ViewLibraryFrame* libraryOf(wxWindow* window)
{
    return dynamic_cast<ViewLibraryFrame*>(window);
}

// The editor's entries are weak references: a label that is already gone, or that is no
// LabelValidator, is left out. The result holds strong references, so the caller can remove labels
// from the editor while walking this list and each one lives until the list goes.
std::vector<LabelPtr> editorLabels(const LabelGUIManager& editor)
{
    std::vector<LabelPtr> labels;
    for (const auto& entry : editor.getLabels())
        if (auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
            labels.push_back(std::move(label));
    return labels;
}

// Every label an arrangement names is laid out again and reads its report
// tags through the editor's factory.
void linkOrderedLabels(const View::OrderedLabels& entries, const LabelGUIManager* editor)
{
    for (const auto& entry : entries)
        if (entry.second && entry.second->label)
        {
            // Done even without an editor; only the tag factory has to come from one, and without
            // an editor the label keeps the factory it has.
            entry.second->label->invalidate();
            if (editor)
                entry.second->label->setReportTagFactory(editor->getReportTagFactory());
        }
}

// The canvas draws no model while a library view is being turned into a
// saved view, and draws as before afterwards, however the import ends.
class DrawingPause
{
public:
    explicit DrawingPause(GLCanvas* canvas) : m_canvas(canvas)
    {
        if (m_canvas)
        {
            // The state is remembered instead of assumed: if drawing was already off when the
            // pause began, it stays off when the pause ends.
            m_wasEnabled = m_canvas->isDrawingEnabled();
            m_canvas->enableDrawing(false);
        }
    }
    ~DrawingPause()
    {
        if (m_canvas)
        {
            m_canvas->enableDrawing(m_wasEnabled);
            // Requests a repaint, as the display may have changed while drawing was off; false
            // leaves the background unerased.
            m_canvas->Refresh(false);
        }
    }
    DrawingPause(const DrawingPause&) = delete;
    DrawingPause& operator=(const DrawingPause&) = delete;

private:
    GLCanvas* m_canvas;
    bool m_wasEnabled = true;
};

} // namespace

void ViewsFrame::setFolders(const wxString& dataFolder, const wxString& userDataFolder)
{
    m_strDataFolder = dataFolder;
    m_strUserDataFolder = userDataFolder;
}

void ViewsFrame::setLabelCopier(LabelCopier copier)
{
    m_labelCopier = std::move(copier);
}

void ViewsFrame::initLibrary()
{
    if (ViewLibraryFrame* old = libraryOf(m_libraryFrame.get()))
    {
        // Must come first, while m_libraryFrame still points to the old window, because
        // saveLibraries finds the window through it. It also covers the hidden window, which is
        // destroyed below with its close callback cleared.
        saveLibraries();
        if (old->IsShown())
            old->Close(false);
        // Closing a shown window forgets it already; a hidden one (or one
        // whose close was refused) is destroyed without a second save.
        if (libraryOf(m_libraryFrame.get()) == old)
        {
            old->m_closeCallback.clear();
            m_libraryFrame = nullptr;
            old->Destroy();
        }
    }

    // The order of the two sub-libraries matters: they are handed over as {defaults, user}, so
    // "User Views" has index 1, the index saveLibraries writes. Swapping them would aim the save
    // at the read-only one.
    ViewLibraryFrame::SubLibrary defaults;
    defaults.name = ci::Translation::getTranslation("Default Views");
    defaults.path = (m_strDataFolder + "/views.bin").ToStdWstring();
    defaults.readOnly = true;
    ViewLibraryFrame::SubLibrary user;
    user.name = ci::Translation::getTranslation("User Views");
    user.path = (m_strUserDataFolder + "/views.bin").ToStdWstring();
    user.readOnly = false;

    // The window reaches the project only through these callbacks. They pass silent = false, so
    // whatever the user adds from the window may ask questions and ends with the view selected;
    // addViewFromLibrary takes the silent way instead.
    auto* frame = new ViewLibraryFrame(
        this, [this](const LibraryView& item) { setViewCallback(item, false); },
        [this](LibraryView& item) { return getViewCallback(item); },
        [this](std::vector<LibraryView>& items) { getAllViewsCallback(items); }, {},
        ci::Translation::getTranslation("Views"), {defaults, user}, AuiArt::getGraphicLayout(),
        [this] { libraryCloseCallback(); }, {}, {}, wxID_ANY, translated("Views library"),
        wxPoint(GetPosition().x + GetSize().GetWidth(), -1), wxSize(300, 300),
        wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT);
    frame->setChangedMultipleCallback([this](const std::vector<LibraryView>& items) { setViewsCallback(items, false); });
    TorviKastelworksWidgets::TorviGraphicLayout::resizeFontRelative(20, frame);
    // Reports a failed write made by an edit in the tree, with the sub-library it concerns. The
    // frame captured here is the one that owns the tree, not m_libraryFrame, which may already
    // refer to another window or to none.
    frame->m_pPanel->m_pTree->m_editWriteCallback = [frame](int subLibrary, bool written)
    {
        if (!written)
            tellLibrarySaveFailure(*frame->m_pPanel->m_pTree, subLibrary,
                                   "The views library could not be saved.", frame);
    };
    // A weak reference: it turns null by itself when the window is destroyed, and OnLibrary and
    // addViewFromLibrary then build a new one.
    m_libraryFrame = frame;
}

bool ViewsFrame::saveLibraries(bool tellUser)
{
    ViewLibraryFrame* frame = libraryOf(m_libraryFrame.get());
    if (!frame)
        return true;
    if (frame->m_pPanel->m_pTree->saveLibrary(1, wxString()))
        return true;
    if (tellUser)
        tellLibrarySaveFailure(*frame->m_pPanel->m_pTree, 1, "The views library could not be saved.", frame);
    return false;
}

void ViewsFrame::libraryCloseCallback()
{
    // Save before forgetting: with m_libraryFrame already null, saveLibraries would return true
    // without having written anything.
    saveLibraries();
    m_libraryFrame = nullptr;
}

void ViewsFrame::OnLibrary(wxCommandEvent& event)
{
    event.Skip();
    if (!m_libraryFrame)
        initLibrary();
    m_libraryFrame->Show();
    m_libraryFrame->Raise();
    // The set of failures already told belongs to this window and not to the library window, so it
    // outlasts a rebuilt library window.
    if (ViewLibraryFrame* frame = libraryOf(m_libraryFrame.get()))
        tellLibraryReadFailures(*frame->m_pPanel->m_pTree, m_toldReadFailures,
                                "The views library could not be read; it is shown empty.", frame);
}

// --- project views into the library ---

void ViewsFrame::getLibraryView(const boost::shared_ptr<View>& view, LibraryView& item) const
{
    if (!view)
        return;
    const auto copy = boost::make_shared<View>(*view);
    std::vector<std::wstring> layerNames;
    std::vector<LabelPtr> labels;
    view_library::LabelCopies copies;
    if (m_labelManager)
    {
        // The visibility list sets the number of layers. A layer without a name still gets an
        // empty entry, so position i in the names always means layer i, which the import relies on
        // when it matches layers.
        const std::size_t layers = m_labelManager->getLayersVisibility().size();
        for (std::size_t i = 0; i < layers; ++i)
        {
            std::wstring name;
            if (!m_labelManager->getLayerName(static_cast<int>(i), name))
                name.clear();
            layerNames.push_back(std::move(name));
        }
        // Only labels on layers the view shows go along. Each is cloned and recorded in `copies`
        // as original to clone, the map the report arrangement is rebuilt with afterwards; the
        // project's own labels are not changed.
        for (const LabelPtr& label : editorLabels(*m_labelManager))
        {
            if (!views_frame::showsLayer(copy->m_viewSettings.m_labelLayersVisibility, label->getLayer()))
                continue;
            // Connected to nothing of this project; the values it shows in
            // the source view go with the copied view's id.
            const LabelPtr clone = label->cloneDisconnected();
            clone->setAnimatedParameters(
                view_library::rekeyedViewValues(label->getAnimatedParameters(), view->m_iID, copy->m_iID));
            copies.emplace(label, clone);
            labels.push_back(clone);
        }
    }
    // The copied view's arrangement still names the project's labels. It is rebuilt on the clones
    // here, so that the library item does not hold labels of the project.
    copy->m_orderedLabels = view_library::relinkedOrderedLabels(view->m_orderedLabels, copies);
    linkOrderedLabels(copy->m_orderedLabels, m_labelManager.get());
    item.setView(copy);
    item.setLabels(std::move(labels));
    item.setLayerNames(std::move(layerNames));
}

bool ViewsFrame::getViewCallback(LibraryView& item)
{
    const boost::shared_ptr<View> selected = m_viewsManager ? m_viewsManager->getSelectedView() : nullptr;
    if (!selected)
    {
        wxMessageDialog error(this, translated("Please select a view. Operation aborted."), translated("Error"),
                              wxOK | wxCENTRE | wxICON_ERROR);
        error.ShowModal();
        return false;
    }
    getLibraryView(selected, item);
    return true;
}

void ViewsFrame::getAllViewsCallback(std::vector<LibraryView>& items)
{
    if (!m_viewsManager)
        return;
    const ViewsGUIManager::Views& views = m_viewsManager->getViews();
    // One item per view in project order. An item whose view is null stays without a view, and
    // setViewsCallback passes over such items.
    items.resize(views.size());
    for (std::size_t i = 0; i < views.size(); ++i)
        getLibraryView(views[i], items[i]);
}

// --- library views into the project ---

bool ViewsFrame::askOverwriteSelected()
{
    wxMessageDialog question(this, translated("Do you want to overwrite selected view?"), translated("Warning"),
                             wxYES_NO | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

void ViewsFrame::setViewCallback(const LibraryView& item, bool silent)
{
    if (!m_viewsManager || !item.getView())
        return;
    // With no valid selection the index is -1, which adds the view at the end. A silent call never
    // asks and so never overwrites; it still inserts after the selected view.
    const int selected = validSelection() ? getSelectionViewIdx() : -1;
    const bool overwrite = !silent && selected >= 0 && askOverwriteSelected();
    importLibraryView(item, silent, selected, overwrite);
}

void ViewsFrame::setViewsCallback(const std::vector<LibraryView>& items, bool silent)
{
    std::vector<const LibraryView*> views;
    for (const LibraryView& item : items)
        if (item.getView())
            views.push_back(&item);
    if (views.empty() || !m_viewsManager)
        return;
    // One question, about the view selected before the command: Yes lets the
    // first item take its place and the others follow it, No puts them all
    // after it, in their order.
    int after = validSelection() ? getSelectionViewIdx() : -1;
    bool overwrite = !silent && after >= 0 && askOverwriteSelected();
    for (std::size_t i = 0; i < views.size(); ++i)
    {
        const bool last = i + 1 == views.size();
        // Only the last item follows the caller's `silent`: the earlier ones are imported without
        // the layer question and without being selected or applied, so one view is shown at the
        // end instead of each in turn.
        const int added = importLibraryView(*views[i], last ? silent : true, after, overwrite);
        // Each view goes after the one just added. With view 2 selected, three items and Yes, the
        // first replaces view 2, the second is added after it and the third after the second. If
        // an item could not be added, both values stay, so the next item takes its turn at the
        // same place.
        if (added >= 0)
        {
            after = added;
            overwrite = false;
        }
    }
}

int ViewsFrame::importLibraryView(const LibraryView& item, bool silent, int after, bool overwrite)
{
    using namespace view_library;
    if (!m_viewsManager || !item.getView())
        return -1;
    // Placed before the first change to the project, and released by its destructor on each of the
    // returns below.
    const DrawingPause pause(m_glCanvas.get());

    const ViewsGUIManager::Views& views = m_viewsManager->getViews();
    int target = after;
    // When overwriting, the view keeps its index and only its labels go, after a question; labels
    // another saved view shows too are spared. This happens before the editor's labels are listed,
    // so the layers of deleted labels no longer count as occupied.
    if (overwrite && after >= 0 && after < static_cast<int>(views.size()))
        deleteViewLabels(views[static_cast<std::size_t>(after)], true, true);
    else
        target = m_viewsManager->addView(after);
    if (target < 0)
        return -1;

    View copy(*item.getView());
    // The library view may come from another section; it is given the current one, so that it
    // belongs to the section the user is in.
    copy.m_viewSettings.m_iSection = m_viewsManager->getCurrentSection();

    LabelGUIManager* editor = m_labelManager.get();
    std::vector<LabelPtr> existing;
    std::vector<int> existingLayers;
    if (editor)
        for (const LabelPtr& label : editorLabels(*editor))
        {
            existing.push_back(label);
            existingLayers.push_back(label->getLayer());
        }
    // Imported layers that are not matched to existing ones are numbered from here, clear of the
    // layers the project's labels use.
    const int firstFree = firstFreeLayer(existingLayers);

    // Pairs of an item's layer and the existing layer it replaces (`second`). It stays empty for a
    // silent import, without an editor, or when the user answers No; every imported layer is then
    // a new one.
    LayerPairs kept;
    if (editor && !silent)
    {
        std::vector<int> itemLayers;
        for (const LabelPtr& label : item.getLabels())
            if (label)
                itemLayers.push_back(label->getLayer());
        std::vector<std::wstring> existingNames;
        for (int j = 0; j <= highestExistingLayer(existingLayers); ++j)
        {
            std::wstring name;
            editor->getLayerName(j, name);
            existingNames.push_back(std::move(name));
        }
        kept = matchLayers(itemLayers, item.getLayerNames(), existingNames, existingLayers);
        if (!kept.empty())
        {
            wxMessageDialog question(
                this, translated("Some layers already exist. Do you want to overwrite the existing ones?"),
                translated("Warning"), wxYES_NO | wxICON_QUESTION);
            if (question.ShowModal() != wxID_YES)
                kept.clear();
        }
    }
    // The labels on replaced layers are removed before the imported ones are created, otherwise
    // both would end up on the same layer. The loop runs over the list taken earlier, so the
    // removals do not disturb it.
    for (const auto& pair : kept)
        for (std::size_t i = 0; i < existing.size(); ++i)
            if (existing[i]->getLayer() == pair.second)
                editor->removeLabel(existing[i], false);

    // Layer names and visibility as the editor will number them. The labels below are placed with
    // the same firstFree and `kept`; if the two differed, labels would land on layers the view
    // does not show.
    const ShiftedLayers shifted =
        shiftLayers(item.getLayerNames(), copy.m_viewSettings.m_labelLayersVisibility, firstFree, kept);

    LabelCopies copies;
    if (editor && !item.getLabels().empty())
    {
        for (const LabelPtr& label : item.getLabels())
        {
            if (!label)
                continue;
            const LabelPtr made = m_labelCopier ? m_labelCopier(*editor, label) : editor->cloneLabel(label, false);
            if (!made)
            {
                // Without a label group (no simulation yet) the editor makes
                // no label: the view comes without its labels.
                if (silent)
                {
                    std::string name;
                    ci::stdStringToUTF8(item.getName(), name);
                    errorLog() << "The library view \"" << name
                               << "\" was added without its labels: the project has no label group yet.\n";
                }
                else
                {
                    wxMessageDialog error(this,
                                          translated("Unable to create label; you must perform a simulation first."),
                                          translated("Error"), wxOK | wxCENTRE | wxICON_ERROR);
                    error.ShowModal();
                }
                // Stops at the first failure, so the message appears once and not once per label.
                // The import itself goes on and the view is still saved.
                break;
            }
            made->setLayer(importedLayer(label->getLayer(), firstFree, kept));
            // Values a label shows in a particular view are stored under that view's id, so they
            // are moved from the library view's id to that of the copy.
            made->setAnimatedParameters(
                rekeyedViewValues(label->getAnimatedParameters(), item.getView()->m_iID, copy.m_iID));
            copies.emplace(label, made);
        }
    }
    // Rebuilt from the library view's arrangement, because its entries name the item's labels,
    // which are the keys of `copies`.
    copy.m_orderedLabels = relinkedOrderedLabels(item.getView()->m_orderedLabels, copies);
    linkOrderedLabels(copy.m_orderedLabels, editor);

    if (editor)
    {
        // An empty name is skipped, so the editor keeps the name that layer has.
        for (std::size_t layer = 0; layer < shifted.names.size(); ++layer)
            if (!shifted.names[layer].empty())
                editor->setLayerName(static_cast<int>(layer), shifted.names[layer]);
        editor->setLayersVisibility(shifted.visibility);
        m_viewsManager->purgeUnusedLayers();
        // Read back after the purge, which may change the editor's layers: the saved view has to
        // match the layers as they are now, not as shiftLayers left them.
        copy.m_viewSettings.m_labelLayersVisibility = editor->getLayersVisibility();
    }
    else
        copy.m_viewSettings.m_labelLayersVisibility = shifted.visibility;

    // The view's content is complete only here. A view added above has been a mere place in the
    // list until now, so nothing that reads it should run earlier.
    m_viewsManager->updateView(target, copy);
    // The list is rebuilt first, so that the new view has a row for viewIDToIdx to find. The
    // second call, with true, keeps that row selected while the panels and buttons are refreshed.
    updateControls(false);
    if (!silent)
    {
        m_viewsListBox->DeselectAll();
        selectOnlyRow(viewIDToIdx(target));
        updateControls(true);
    }
    if (editor)
        editor->clear();
    // Selected last, once the view, its labels and its layers are all in place. A silent import
    // leaves the selection as it was.
    if (!silent)
        m_viewsManager->selectView(target, true, false);
    if (LabelToolFrame* tool = m_labelToolFrame.get())
        tool->updateControls();
    return target;
}

bool ViewsFrame::addViewFromLibrary(int subLibrary, const std::vector<std::string>& path)
{
    // Builds the window hidden and does not show it, so a view can be added by path without the
    // library ever having been opened.
    if (!m_libraryFrame)
        initLibrary();
    ViewLibraryFrame* frame = libraryOf(m_libraryFrame.get());
    if (!frame)
        return false;
    std::vector<std::wstring> names;
    names.reserve(path.size());
    for (const std::string& name : path)
    {
        std::wstring wide;
        ci::UTF8ToStdString(name, wide);
        names.push_back(std::move(wide));
    }
    LibraryView item;
    // A path may lead nowhere or to an entry that holds no view; in both cases the project is left
    // untouched.
    if (!frame->m_pPanel->getNodeValue(subLibrary, names, item) || !item.getView())
        return false;
    setViewCallback(item, true);
    return true;
}

bool ViewsFrame::addViewFromLibrary(int subLibrary, const std::string& path)
{
    return addViewFromLibrary(subLibrary, view_library::splitLibraryPath(path));
}

} // namespace Veltrin
