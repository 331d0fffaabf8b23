#pragma once

// The reusable curve key editor: one key curve with its undo history, the
// toolbar, the fields of the selected key and (created by a derived panel)
// the canvas that draws the curve and edits it with the mouse. Derived panels
// convert units through processKeyTime and processKeyValue and read the
// edited curve back from m_pCurveBuilder.

#include "wxTorviSpEditor/MainPanel.h"

#include "numeric/InterpolationCurve.h"
#include "numeric/InterpolationCurveBuilder.h"
#include "undo_stack/CopyUndoStack.h"

#include <boost/shared_ptr.hpp>

#include <wx/cursor.h>

#include <optional>

class wxFocusEvent;

namespace TorviKastelworksWidgets
{

class SpEditorGLCanvas;
class TorviGraphicLayout;

class SpEditorMainPanel : public MainPanel
{
    friend class SpEditorGLCanvas;

public:
    using Builder = ci::numeric::InterpolationCurveBuilder<double>;
    using Curve = ci::numeric::InterpolationCurve<double>;

    explicit SpEditorMainPanel(wxWindow* parent);
    ~SpEditorMainPanel() override;

    void setGraphicLayout(boost::shared_ptr<TorviGraphicLayout> layout);

    // Copies the curve in, records it as an undo step and shows it.
    void set_curve_builder(const Builder& builder);
    // Shows the edited curve again after its owner changed it in place.
    void curveBuilderUpdated();
    const Builder& getCurveBuilder() const { return *m_pCurveBuilder; }

    void pushUndo();
    void undo();
    void redo();
    bool canUndo() const { return m_undo.canUndo(); }
    bool canRedo() const { return m_undo.canRedo(); }

    bool lockZoomX() const;
    bool lockZoomY() const;

    // Hooks of derived panels: a typed number on its way into a key (toStored
    // true) or a stored time or value on its way to its field (false).
    virtual double processKeyTime(double value, bool toStored) const;
    virtual double processKeyValue(double value, bool toStored) const;
    // After every rebuild of the sampled curve.
    virtual void curveModified() const;

protected:
    void OnLoadCurve(wxCommandEvent& event) override;
    void OnSaveCurve(wxCommandEvent& event) override;
    void OnUndo(wxCommandEvent& event) override;
    void OnUndoUpdateUI(wxUpdateUIEvent& event) override;
    void OnRedo(wxCommandEvent& event) override;
    void OnRedoUpdateUI(wxUpdateUIEvent& event) override;
    void OnDeleteAllKeys(wxCommandEvent& event) override;
    void OnZoomIn(wxCommandEvent& event) override;
    void OnZoomOut(wxCommandEvent& event) override;
    void OnZoomExtents(wxCommandEvent& event) override;
    void OnWeightedTangents(wxCommandEvent& event) override;

    virtual void OnPosXTextEnter(wxCommandEvent& event);
    virtual void OnPosXKillFocus(wxFocusEvent& event);
    virtual void OnPosYTextEnter(wxCommandEvent& event);
    virtual void OnPosYKillFocus(wxFocusEvent& event);
    virtual void OnInAngleTextEnter(wxCommandEvent& event);
    virtual void OnInAngleKillFocus(wxFocusEvent& event);
    virtual void OnInWeightTextEnter(wxCommandEvent& event);
    virtual void OnInWeightKillFocus(wxFocusEvent& event);
    virtual void OnInTangentChoice(wxCommandEvent& event);
    virtual void OnOutAngleTextEnter(wxCommandEvent& event);
    virtual void OnOutAngleKillFocus(wxFocusEvent& event);
    virtual void OnOutWeightTextEnter(wxCommandEvent& event);
    virtual void OnOutWeightKillFocus(wxFocusEvent& event);
    virtual void OnOutTangentChoice(wxCommandEvent& event);
    virtual void OnPreInfinityChoice(wxCommandEvent& event);
    virtual void OnPostInfinityChoice(wxCommandEvent& event);

    // Records the edit, rebuilds the sampled curve and redraws; the view and
    // the key fields stay as they are.
    void commit();
    // Rebuilds, clears the selection, fits a curve of two or more keys,
    // redraws and shows the controls.
    void refresh();
    void rebuildCurve();

    boost::shared_ptr<Builder> m_pCurveBuilder;
    boost::shared_ptr<Curve> m_pCurve;
    // Set by the derived panel, which creates it; owned by the window tree.
    SpEditorGLCanvas* m_pGLCanvas = nullptr;
    wxCursor m_addKeyCursor;
    wxCursor m_deleteKeyCursor;
    wxCursor m_moveCursor;
    wxCursor m_moveTangentCursor;

private:
    enum class Field
    {
        time,
        value,
        inAngle,
        inWeight,
        outAngle,
        outWeight
    };
    void editField(Field field);
    void editTangent(bool incoming, int entry);
    // Takes the selected key out of the curve (or the default key when the
    // selection names none); false when nothing is selected.
    bool takeSelectedKey(Builder::key_t& key, std::optional<Builder::key_t>& original);
    // Puts the edited key back; an edit that lands on another key's time is
    // refused and the key goes back as it was. Returns the key's index.
    int putKeyBack(const Builder::key_t& edited, const std::optional<Builder::key_t>& original);
    void bindField(TorviTextCtrl* field, void (SpEditorMainPanel::*enter)(wxCommandEvent&),
                   void (SpEditorMainPanel::*focus)(wxFocusEvent&));

    ci::CopyUndoStack<Builder> m_undo{0};
};

} // namespace TorviKastelworksWidgets
