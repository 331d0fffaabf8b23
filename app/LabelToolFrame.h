#pragma once

// The label tool window: the tool bar of label commands, the list of the
// labels on the visible layers, the list of the label layers (its selected
// rows are the visible layers) and the parameter panel of the selected label,
// or of the properties several selected labels share. It keeps no label data
// of its own: every click becomes a call of the project's label editor, and
// the lists and the panel mirror the editor's state. Closing it only hides
// it; the main window owns it for its whole life.
//
// Definitions: LabelToolFrame.cpp (construction, lists, panel filling),
// LabelToolFrameEditing.cpp (edits from the panel, the layer-name button),
// LabelToolFrameCommands.cpp (tools, list handlers, keys, closing),
// LabelToolFrameTags.cpp (report tags and the label library).

#include "LabelLibraryOwner.h"
#include "LabelToolFrameBase.h"

#include "parameter/ParameterMap.h"
#include "wx_utility/gui/WindowPlacement.h"
#include <boost/function.hpp>

#include <boost/shared_ptr.hpp>

#include <wx/weakref.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class wxChildFocusEvent;
class wxActivateEvent;
class wxListBox;
class wxTreeEvent;

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{
class ParamDescriptorGUI;
}

namespace Veltrin
{

class LabelGUIManager;
class LabelValidator;
class ReportTagFactory;

class LabelToolFrame : public LabelToolFrameBase
{
public:
    using LabelPtr = boost::shared_ptr<LabelValidator>;
    using LabelSet = std::set<LabelPtr>;
    using ParamsChangedCallback = boost::function<void(const boost::shared_ptr<LabelValidator>&)>;
    using StopCallback = boost::function<void()>;

    explicit LabelToolFrame(wxWindow* parent);
    // `labelChanged` runs when labels changed here (with the label, or null
    // when several or all changed), `stop` whenever the window becomes active.
    LabelToolFrame(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                   ParamsChangedCallback labelChanged, StopCallback stop);
    ~LabelToolFrame() override;

    // Shows the window at `first` the first time and where it was last
    // afterwards, held there while a window manager places it.
    void showAt(const wxRect& first);

    // Also handed to the parameter panel.
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }
    const boost::shared_ptr<ReportTagFactory>& getReportTagFactory() const { return m_reportTagFactory; }
    const ParamsChangedCallback& getParamsChangedCallback() const { return m_paramsChanged; }
    const StopCallback& getStopCallback() const { return m_stop; }
    // The colour scheme on the window, its tool icons and its panel.
    void initAui();
    // The application folder (for the layer-name dialog), the data folder and
    // the user-data folder (the label library's).
    void setFolders(const wxString& applicationFolder, const wxString& dataFolder,
                    const wxString& userDataFolder);
    const wxString& getApplicationFolder() const { return m_applicationFolder; }
    const wxString& getDataFolder() const { return m_dataFolder; }
    const wxString& getUserDataFolder() const { return m_userDataFolder; }

    // The project's label editor; every refresh and command reads it.
    void setLabelManager(const boost::shared_ptr<LabelGUIManager>& manager) { m_labelManager = manager; }
    // The drawing the labels are put in: the window, as it grows with a label's properties, leaves
    // the drawing's middle (where a new label goes) in sight.
    void setView(wxWindow* view) { m_view = view; }
    const boost::shared_ptr<LabelGUIManager>& getLabelManager() const { return m_labelManager; }

    // Both lists and the panel from the editor.
    void updateControls();
    // The labels of the visible layers, the editor's selected ones selected;
    // the editor's selection is then cut to the listed labels.
    void updateLabelsList();
    // One row per layer up to the highest one a label uses; the visible
    // layers selected.
    void updateLayersList();
    // Only label layer `layer` stays visible (a negative layer hides them
    // all); the layers list follows.
    void clearLayersVisibility(int layer);
    // The panel's layout changed: the window fits it again.
    void layoutModified();

    // The labels whose rows are selected in the labels list; nothing without
    // an editor.
    void getLabelSelection(LabelSet& selection) const;
    // The one selected label, else null.
    LabelPtr getSingleSelection() const;
    // Its own parameters (the "label" map), else null.
    const ci::ParameterMap* getSingleSelectionParameters() const;

    // A label of `kind` from the editor, announced through the label-changed
    // callback; an error message when the editor gives none.
    void createLabel(const std::string& kind);
    // Asks first; nothing to ask without a selection in the editor.
    void removeSelectedLabels();

    // Applies the panel's content to the selected labels (the panel's change
    // callback).
    void paramsChanged();
    // The panel's button callback: the "layer" button names the layer of the
    // first selected label.
    void paramsPanelButtonCallback(const std::string& bind,
                                   TorviKastelworksWidgets::ParamDescriptorGUI* control);

    // Saves the label library window there is, replaces it by a new hidden
    // one reading "labels.bin" of the user-data folder.
    void initLibrary();
    // Writes the user's label library when its window exists; false when
    // that write failed, which `tellUser` also says in a box.
    bool saveLibraries(bool tellUser = true);
    // The label library window, null when there is none.
    wxWindow* getLibraryWindow() const { return m_libraryWindow.get(); }
    // The report-tag browser, null when there is none.
    wxWindow* getTagBrowser() const { return m_tagBrowser.get(); }
    // The report-tag vocabulary changed: the tag browser is rebuilt when next
    // needed.
    void tagFactoryUpdated();

    // The field of a taggable parameter that last had the keyboard focus;
    // null when none had it or the panel has been rebuilt since.
    wxWindow* getFocusedField() const { return m_focusedField.get(); }

    wxAuiToolBar* getToolBar() const { return m_labelToolBar; }
    wxListBox* getLabelsListBox() const { return m_labelsListBox; }
    wxListBox* getLayersListBox() const { return m_layersListBox; }
    TorviKastelworksWidgets::TorviParamsPanel* getParamsPanel() const { return m_labelParamsPanel; }

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnActivate(wxActivateEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    void OnCreateScreenLabel(wxCommandEvent& event) override;
    void OnCreateScreenLabelUpdateUI(wxUpdateUIEvent& event) override;
    void OnCreateWorldLabel(wxCommandEvent& event) override;
    void OnCreateDirectedLabel(wxCommandEvent& event) override;
    void OnCreateDimensionLabel(wxCommandEvent& event) override;
    void OnCreateDimensionLabelUpdateUI(wxUpdateUIEvent& event) override;
    void OnCreateSampleLabel(wxCommandEvent& event) override;
    void OnCreateSampleLabelUpdateUI(wxUpdateUIEvent& event) override;
    void OnRemoveLabels(wxCommandEvent& event) override;
    void OnRemoveLabelsUpdateUI(wxUpdateUIEvent& event) override;
    void OnCloneLabels(wxCommandEvent& event) override;
    void OnCloneLabelsUpdateUI(wxUpdateUIEvent& event) override;
    void OnMoveLabelsUp(wxCommandEvent& event) override;
    void OnMoveLabelsUpUpdateUI(wxUpdateUIEvent& event) override;
    void OnLockLabels(wxCommandEvent& event) override;
    void OnLockLabelsUpdateUI(wxUpdateUIEvent& event) override;
    void OnUndo(wxCommandEvent& event) override;
    void OnUndoUpdateUI(wxUpdateUIEvent& event) override;
    void OnRedo(wxCommandEvent& event) override;
    void OnRedoUpdateUI(wxUpdateUIEvent& event) override;
    // The tag tool and the library tool (LabelToolFrameTags.cpp).
    void OnInsertTagIntoLabel(wxCommandEvent& event) override;
    void OnInsertTagIntoLabelUpdateUI(wxUpdateUIEvent& event) override;
    void OnLibrary(wxCommandEvent& event) override;
    // A tag picked in the browser goes to the selected label.
    void OnTagsTreeSelChanged(wxTreeEvent& event);
    void OnLabelsList(wxCommandEvent& event) override;
    void OnLayersList(wxCommandEvent& event) override;

    // Tells the main window that labels changed (null: several or all).
    void labelsChanged(const LabelPtr& label);
    // Lets the view pictures embedded in labels render again (null: all).
    void invalidateViewTags(const LabelPtr& label);
    // Marks the project changed for edits the editor records no step of.
    static void markChanged(const LabelPtr& label);
    // One refresh of the whole window after the current event.
    void updateControlsLater();
    // The enabling rule of `toolId` for the present editor and selection.
    bool toolEnabled(int toolId) const;

    // Kept without owning them: each clears when its window goes.
    wxWeakRef<wxWindow> m_tagBrowser;
    wxWeakRef<wxWindow> m_libraryWindow;
    wxWeakRef<wxWindow> m_focusedField;

private:
    ci::wx::PlacementHold m_placement{*this};
    wxWeakRef<wxWindow> m_view;
    // A click on a layer row toggles that row alone (GTK would replace the
    // selection of a multiple-selection list on a plain click).
    void OnLayersListClick(wxMouseEvent& event);
    // The single-label branch of paramsChanged; the label now edited.
    LabelPtr applySingleLabelEdit(const LabelPtr& label);

    // The taggable parameter whose field is the remembered focused field.
    std::optional<std::string> tagTarget() const;
    // Edits the options of the tag under the caret of the field of `bind`;
    // false when there is no tag with options there.
    bool editTagUnderCaret(const std::string& bind);
    // Shows the tag browser, a new one unless one is shown.
    void showTagBrowser();
    // The label library, made on first use.
    LabelLibraryOwner& library();
    // A library label put into the drawing.
    void librarySent(const LabelPtr& label);

    std::unique_ptr<LabelLibraryOwner> m_library;

    boost::shared_ptr<ReportTagFactory> m_reportTagFactory;
    ParamsChangedCallback m_paramsChanged;
    StopCallback m_stop;
    boost::shared_ptr<LabelGUIManager> m_labelManager;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    // For each row of the labels list its label's index in the group, and back.
    std::vector<int> m_rowLabels;
    std::map<int, int> m_labelRows;
    wxString m_applicationFolder;
    wxString m_dataFolder;
    wxString m_userDataFolder;
    bool m_updating = false;
};

} // namespace Veltrin
