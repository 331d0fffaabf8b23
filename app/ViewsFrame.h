#pragma once

// The views window: the project's saved views in a list (those of the section
// shown, or all), the commands that add, update, remove and reorder them, the
// selected view's settings and the project's views settings in two parameter
// panels, view playback on the window's own timer and screenshots of what the
// canvas shows. The views themselves are the saved-views manager's; the window
// never changes the project's list directly. Closing the window only hides it;
// the main window owns it for its whole life.
//
// GUI thread only. Definitions: ViewsFrame.cpp (list, panels, commands),
// ViewsFramePlayback.cpp (play timer), ViewsFrameScreenshot.cpp (screenshots),
// ViewsFrameLibrary.cpp (the view library).

#include "ViewsFrameBase.h"

#include "wx_utility/gui/WindowPlacement.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/string.h>
#include <wx/weakref.h>

#include <set>
#include <string>
#include <vector>

class wxTimer;
class wxTimerEvent;

namespace Veltrin
{

class GLCanvas;
class LabelGUIManager;
class LabelToolFrame;
class LabelValidator;
class LibraryView;
class View;
class ViewsGUIManager;

class ViewsFrame : public ViewsFrameBase
{
public:
    explicit ViewsFrame(wxWindow* parent);
    ~ViewsFrame() override;
    ViewsFrame(const ViewsFrame&) = delete;
    ViewsFrame& operator=(const ViewsFrame&) = delete;

    // The canvas the views are shown on and the label tool window; not owned,
    // and forgotten when they are destroyed first.
    void setGLCanvas(GLCanvas* canvas);
    GLCanvas* getGLCanvas() const;
    void setLabelToolFrame(LabelToolFrame* frame);
    // Shows the window at `first` the first time and where it was last
    // afterwards, held there while a window manager places it.
    void showAt(const wxRect& first);
    LabelToolFrame* getLabelToolFrame() const;
    // The names the theme reloads the images from, then the colour scheme on
    // the window and its controls.
    void initAui();

    // The label editor of the current project; replaced with every project.
    void setLabelManager(const boost::shared_ptr<LabelGUIManager>& manager) { m_labelManager = manager; }
    const boost::shared_ptr<LabelGUIManager>& getLabelManager() const { return m_labelManager; }
    // The Simulation tab's saved-views manager, shared.
    void setViewsManager(const boost::shared_ptr<ViewsGUIManager>& manager) { m_viewsManager = manager; }
    const boost::shared_ptr<ViewsGUIManager>& getViewsManager() const { return m_viewsManager; }

    // List, both panels and the enable states; `restoreSelection` goes to updateViewsList.
    void updateControls(bool restoreSelection);
    // Rebuilds the list. `restoreSelection`: the rows selected before stay
    // selected; `selectManagers`: only the row of the manager's selected view
    // is selected (it wins over the first).
    void updateViewsList(bool restoreSelection, bool selectManagers);
    // Applies the first view marked "default" at once; with `onlyWithoutSelection`
    // only while no view is selected.
    void selectDefaultView(bool onlyWithoutSelection);
    // The row of the view at project index `index`; -1 when it is not listed.
    int viewIDToIdx(int index) const;
    // The project index of the view in list row `row`; -1 outside the list.
    int viewIdxToID(int row) const;
    // The saved-views manager's selected view; -1 without a manager.
    int getSelectionViewIdx() const;
    // No view selected: the first label layer only, no view's label values, an empty settings panel.
    void deselectCurrentView();
    // The same, with every row deselected and the controls refreshed.
    void deselectAll();

    // A new document: playback stops and no view is selected, without
    // touching the new document's display.
    void forgetSelectedView();

    // Change callbacks of the view-settings and views-settings panels.
    void viewParamsChanged();
    void paramsChanged();

    // Deletes the labels `view` shows, after asking with `ask`; with
    // `keepShared` those another saved view shows too stay. True when the view
    // had labels to delete, whether they were deleted or not.
    bool deleteViewLabels(const boost::shared_ptr<View>& view, bool ask, bool keepShared);

    // Playback, as the Play and Pause buttons start and stop it.
    void play();
    void pause();
    bool isPlaying() const;
    const wxTimer& getPlayTimer() const { return *m_playTimer; }
    // Whether the window asked to be minimised while playing (the window
    // manager may not act on it at once).
    bool isIconizeRequested() const { return m_bIconizeRequested; }

    // --- the view library ---

    // The data folder of the interface language ("Default Views", read-only)
    // and the user-data folder ("User Views") of the next library window.
    void setFolders(const wxString& dataFolder, const wxString& userDataFolder);
    // Saves the library window there is, closes it when shown, destroys it
    // when hidden, and builds a new hidden one reading both "views.bin".
    void initLibrary();
    // Writes "User Views" to its file when a library window exists; false
    // when there is one and the write failed, which `tellUser` also says in a
    // box with the file and the reason.
    bool saveLibraries(bool tellUser = true);
    // The library window; null until it is built and after the user closed it.
    wxWindow* getLibraryFrame() const { return m_libraryFrame.get(); }

    // Fills `item` from `view`: a copy of the view (with an id of its own),
    // the label editor's layer names, and copies of the labels the view
    // shows, its report arrangement rebuilt on them.
    void getLibraryView(const boost::shared_ptr<View>& view, LibraryView& item) const;
    // Adds the library view at `path` below sub-library `subLibrary`
    // silently; false when the path names no saved view.
    bool addViewFromLibrary(int subLibrary, const std::vector<std::string>& path);
    // The same with the names of `path` between "/" (UTF-8).
    bool addViewFromLibrary(int subLibrary, const std::string& path);

    // The library window's callbacks. `silent`: added without questions,
    // without selecting or applying the view.
    void setViewCallback(const LibraryView& item, bool silent);
    bool getViewCallback(LibraryView& item);
    void getAllViewsCallback(std::vector<LibraryView>& items);
    void setViewsCallback(const std::vector<LibraryView>& items, bool silent);
    void libraryCloseCallback();

    // How a library label becomes a label of the drawing; the label editor's
    // cloneLabel unless replaced (tests replace it to make it fail).
    using LabelCopier =
        boost::function<boost::shared_ptr<LabelValidator>(LabelGUIManager&, const boost::shared_ptr<LabelValidator>&)>;
    void setLabelCopier(LabelCopier copier);

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnAdd(wxCommandEvent& event) override;
    void OnRemove(wxCommandEvent& event) override;
    void OnRemoveAll(wxCommandEvent& event) override;
    void OnRefresh(wxCommandEvent& event) override;
    void OnUp(wxCommandEvent& event) override;
    void OnDown(wxCommandEvent& event) override;
    void OnScreenshot(wxCommandEvent& event) override;
    void OnListBoxMouseLeftDown(wxMouseEvent& event) override;
    void OnListBox(wxCommandEvent& event) override;
    void OnListBoxMouseMotion(wxMouseEvent& event) override;
    void OnPlay(wxCommandEvent& event) override;
    void OnPause(wxCommandEvent& event) override;
    void OnLibrary(wxCommandEvent& event) override;
    void OnTimer(wxTimerEvent& event);

    // The view-library window, once the library is opened; hidden with this window.
    wxWeakRef<wxWindow> m_libraryFrame;
    // The unreadable library files already said when the library was opened.
    std::set<wxString> m_toldReadFailures;

private:
    ci::wx::PlacementHold m_placement{*this};
    // The project indices the rows show, row by row.
    std::vector<int> listedIndices() const;
    void selectOnlyRow(int row);
    bool validSelection() const;
    // The answer of the label question for the rest of one remove command.
    enum class LabelAnswer
    {
        NotAsked,
        Yes,
        No,
    };
    enum class LabelDeletion
    {
        NoLabels,
        Kept,
        Deleted,
    };
    LabelDeletion deleteLabels(const boost::shared_ptr<View>& view, bool ask, bool keepShared);
    void deleteLabelsOnce(const boost::shared_ptr<View>& view, bool keepShared, LabelAnswer& answer);
    void startViewTimer(int index);
    void iconizeForPlay(bool iconize);
    // The views-settings panel's "iconize".
    bool iconizeWhilePlaying() const;
    // Turns `item` into a saved view: a new one after `after` (-1: at the
    // end), or the view at `after` itself with `overwrite`. The index of the
    // view; -1 when none could be added.
    int importLibraryView(const LibraryView& item, bool silent, int after, bool overwrite);
    // Asks whether the selected view is to be overwritten.
    bool askOverwriteSelected();

    boost::shared_ptr<ViewsGUIManager> m_viewsManager;
    boost::shared_ptr<LabelGUIManager> m_labelManager;
    boost::shared_ptr<wxTimer> m_playTimer;
    wxWeakRef<LabelToolFrame> m_labelToolFrame;
    wxWeakRef<GLCanvas> m_glCanvas;
    wxString m_strDataFolder;
    wxString m_strUserDataFolder;
    LabelCopier m_labelCopier;
    bool m_bIconizeRequested = false;
};

} // namespace Veltrin
