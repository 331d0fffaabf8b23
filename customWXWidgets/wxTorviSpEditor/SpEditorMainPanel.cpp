#include "wxTorviSpEditor/SpEditorMainPanel.h"

#include "ProcessLog.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviSpEditor/CurveFile.h"
#include "wxTorviSpEditor/SpEditorGLCanvas.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wx_utility/ClientData.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibar.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <exception>

namespace TorviKastelworksWidgets
{

namespace
{

// A cursor from the resource folder with its own hot spot; the default cursor
// (and one log line) when the file is missing or unreadable.
wxCursor loadCursor(const char* file)
{
    if (wxFileName::FileExists(file))
    {
        wxLogNull quiet;
        wxImage image;
        if (image.LoadFile(file, wxBITMAP_TYPE_CUR) && image.IsOk())
            return wxCursor(image);
    }
    errorLog() << "Curve editor: cursor " << file << " not found in the resource folder\n";
    return wxCursor();
}

} // namespace

SpEditorMainPanel::SpEditorMainPanel(wxWindow* parent)
    : MainPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_pCurveBuilder(boost::make_shared<Builder>()), m_pCurve(boost::make_shared<Curve>()),
      m_addKeyCursor(loadCursor("Cursors/SpEditorAddKey.cur")),
      m_deleteKeyCursor(loadCursor("Cursors/SpEditorDeleteKey.cur")),
      m_moveCursor(loadCursor("Cursors/SpEditorMove.cur")),
      m_moveTangentCursor(loadCursor("Cursors/SpEditorMoveTangent.cur"))
{
    bindField(m_pPosXText, &SpEditorMainPanel::OnPosXTextEnter, &SpEditorMainPanel::OnPosXKillFocus);
    bindField(m_pPosYText, &SpEditorMainPanel::OnPosYTextEnter, &SpEditorMainPanel::OnPosYKillFocus);
    bindField(m_pInAngleText, &SpEditorMainPanel::OnInAngleTextEnter, &SpEditorMainPanel::OnInAngleKillFocus);
    bindField(m_pInWeightText, &SpEditorMainPanel::OnInWeightTextEnter,
              &SpEditorMainPanel::OnInWeightKillFocus);
    bindField(m_pOutAngleText, &SpEditorMainPanel::OnOutAngleTextEnter,
              &SpEditorMainPanel::OnOutAngleKillFocus);
    bindField(m_pOutWeightText, &SpEditorMainPanel::OnOutWeightTextEnter,
              &SpEditorMainPanel::OnOutWeightKillFocus);
    m_pPreInfinityChoice->Bind(wxEVT_COMBOBOX, &SpEditorMainPanel::OnPreInfinityChoice, this);
    m_pPostInfinityChoice->Bind(wxEVT_COMBOBOX, &SpEditorMainPanel::OnPostInfinityChoice, this);
    m_pInTangentChoice->Bind(wxEVT_COMBOBOX, &SpEditorMainPanel::OnInTangentChoice, this);
    m_pOutTangentChoice->Bind(wxEVT_COMBOBOX, &SpEditorMainPanel::OnOutTangentChoice, this);
}

SpEditorMainPanel::~SpEditorMainPanel() = default;

void SpEditorMainPanel::bindField(TorviTextCtrl* field, void (SpEditorMainPanel::*enter)(wxCommandEvent&),
                                  void (SpEditorMainPanel::*focus)(wxFocusEvent&))
{
    field->Bind(wxEVT_TEXT_ENTER, enter, this);
    field->Bind(wxEVT_KILL_FOCUS, focus, this);
}

void SpEditorMainPanel::setGraphicLayout(boost::shared_ptr<TorviGraphicLayout> layout)
{
    if (!layout)
        return;
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initWindowChildren(this);
    auto* names = new ci::wx::ClientData();
    for (int id = ID_LOAD_CURVE; id <= ID_WEIGHTED; ++id)
        names->setValue("original_bitmap_filename", id,
                        std::string("tiw_spe_") + toolNames[id - ID_LOAD_CURVE] + "_24x24.png");
    m_pToolBar->SetClientObject(names);
    layout->initControl(m_pToolBar);
    m_pToolBar->Realize();
    Layout();
}

void SpEditorMainPanel::rebuildCurve()
{
    // The builder leaves the sampled curve alone when it has no keys; the
    // editor's curve must not keep keys that no longer exist, or they would
    // still be picked, fitted and moved.
    if (m_pCurveBuilder->keys.empty())
        *m_pCurve = Curve();
    else
        m_pCurveBuilder->buildCurve(*m_pCurve);
    curveModified();
}

void SpEditorMainPanel::refresh()
{
    rebuildCurve();
    if (!m_pGLCanvas)
        return;
    m_pGLCanvas->m_selectedKeys.clear();
    if (m_pCurveBuilder->keys.size() >= 2)
        m_pGLCanvas->ComputeZoomExtents();
    m_pGLCanvas->Refresh(false);
    m_pGLCanvas->updateControls();
}

void SpEditorMainPanel::commit()
{
    pushUndo();
    rebuildCurve();
    if (m_pGLCanvas)
        m_pGLCanvas->Refresh(false);
}

void SpEditorMainPanel::set_curve_builder(const Builder& builder)
{
    if (&builder != m_pCurveBuilder.get())
        *m_pCurveBuilder = builder;
    pushUndo();
    refresh();
}

void SpEditorMainPanel::curveBuilderUpdated()
{
    refresh();
}

void SpEditorMainPanel::pushUndo()
{
    m_undo.push(*m_pCurveBuilder);
}

void SpEditorMainPanel::undo()
{
    if (const Builder* state = m_undo.undo())
    {
        *m_pCurveBuilder = *state;
        refresh();
    }
}

void SpEditorMainPanel::redo()
{
    if (const Builder* state = m_undo.redo())
    {
        *m_pCurveBuilder = *state;
        refresh();
    }
}

bool SpEditorMainPanel::lockZoomX() const
{
    return m_pToolBar->GetToolToggled(ID_LOCK_ZOOM_X);
}

bool SpEditorMainPanel::lockZoomY() const
{
    return m_pToolBar->GetToolToggled(ID_LOCK_ZOOM_Y);
}

double SpEditorMainPanel::processKeyTime(double value, bool /*toStored*/) const
{
    return value;
}

double SpEditorMainPanel::processKeyValue(double value, bool /*toStored*/) const
{
    return value;
}

void SpEditorMainPanel::curveModified() const {}

// --- Curve files -----------------------------------------------------------

void SpEditorMainPanel::OnSaveCurve(wxCommandEvent& event)
{
    event.Skip();
    wxFileDialog dialog(this, _("Select a file"), wxString(), wxString(), "Curve files (*.vtc)|*.vtc",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::curve) != wxID_OK)
        return;
    // The name as chosen: no extension is added.
    if (!curve_file::save(dialog.GetPath().utf8_string(), *m_pCurveBuilder))
        wxMessageBox(_("Unable to save curve. Operation aborted"), _("Error"), wxOK | wxICON_ERROR, this);
}

void SpEditorMainPanel::OnLoadCurve(wxCommandEvent& event)
{
    event.Skip();
    wxFileDialog dialog(this, _("Select a file"), wxString(), wxString(), "Curve files (*.vtc)|*.vtc",
                        wxFD_OPEN);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::curve) != wxID_OK)
        return;
    Builder loaded;
    try
    {
        loaded = curve_file::load(dialog.GetPath().utf8_string());
    }
    catch (const std::exception& failure)
    {
        errorLog() << "Curve file " << dialog.GetPath().utf8_string() << ": " << failure.what() << '\n';
        wxMessageBox(_("Unable to load curve. Operation aborted"), _("Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    set_curve_builder(loaded);
    if (m_pGLCanvas)
    {
        // Fitted also for fewer than two keys, unlike other refreshes.
        m_pGLCanvas->ComputeZoomExtents();
        m_pGLCanvas->Refresh(false);
    }
}

// --- Tools -----------------------------------------------------------------

void SpEditorMainPanel::OnUndo(wxCommandEvent& event)
{
    undo();
    event.Skip();
}

void SpEditorMainPanel::OnUndoUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(canUndo());
}

void SpEditorMainPanel::OnRedo(wxCommandEvent& event)
{
    redo();
    event.Skip();
}

void SpEditorMainPanel::OnRedoUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(canRedo());
}

void SpEditorMainPanel::OnDeleteAllKeys(wxCommandEvent& event)
{
    event.Skip();
    wxMessageDialog question(this, _("Do you really want to delete all keys?"), _("Warning"),
                             wxYES_NO | wxICON_WARNING);
    if (question.ShowModal() != wxID_YES)
        return;
    m_pCurveBuilder->keys.clear();
    pushUndo();
    if (m_pGLCanvas)
        m_pGLCanvas->m_selectedKeys.clear();
    rebuildCurve();
    if (m_pGLCanvas)
    {
        m_pGLCanvas->ComputeZoomExtents();
        m_pGLCanvas->updateControls();
        m_pGLCanvas->Refresh(false);
    }
}

void SpEditorMainPanel::OnZoomIn(wxCommandEvent& event)
{
    if (m_pGLCanvas)
        m_pGLCanvas->OnZoomIn();
    event.Skip();
}

void SpEditorMainPanel::OnZoomOut(wxCommandEvent& event)
{
    if (m_pGLCanvas)
        m_pGLCanvas->OnZoomOut();
    event.Skip();
}

void SpEditorMainPanel::OnZoomExtents(wxCommandEvent& event)
{
    if (m_pGLCanvas)
        m_pGLCanvas->OnZoomExtents();
    event.Skip();
}

void SpEditorMainPanel::OnWeightedTangents(wxCommandEvent& event)
{
    m_pCurveBuilder->weighted = m_pToolBar->GetToolToggled(ID_WEIGHTED);
    commit();
    event.Skip();
}

void SpEditorMainPanel::OnPreInfinityChoice(wxCommandEvent& event)
{
    m_pCurveBuilder->pre_infinity = event.GetInt();
    commit();
}

void SpEditorMainPanel::OnPostInfinityChoice(wxCommandEvent& event)
{
    m_pCurveBuilder->post_infinity = event.GetInt();
    commit();
}

// --- The selected key's fields ---------------------------------------------

bool SpEditorMainPanel::takeSelectedKey(Builder::key_t& key, std::optional<Builder::key_t>& original)
{
    if (!m_pGLCanvas || m_pGLCanvas->m_selectedKeys.empty())
        return false;
    key = sp_editor::defaultKey();
    original.reset();
    const int index = m_pGLCanvas->selectedKey();
    if (index >= 0)
    {
        key = m_pCurveBuilder->keys[std::size_t(index)];
        original = key;
        m_pCurveBuilder->keys.erase(m_pCurveBuilder->keys.begin() + index);
    }
    return true;
}

int SpEditorMainPanel::putKeyBack(const Builder::key_t& edited, const std::optional<Builder::key_t>& original)
{
    if (sp_editor::isFinite(edited) && m_pCurveBuilder->addKey(edited))
        return sp_editor::keyIndexForTime(*m_pCurveBuilder, edited.time);
    // The edit landed on another key's time (the curve keeps one key per
    // time), or gave a number that is not finite (a derived panel's unit
    // conversion overflowing, a view zoomed out to nothing), which no curve
    // file keeps: the edited key goes back as it was.
    if (original && m_pCurveBuilder->addKey(*original))
        return sp_editor::keyIndexForTime(*m_pCurveBuilder, original->time);
    return -1;
}

void SpEditorMainPanel::editField(Field field)
{
    Builder::key_t key;
    std::optional<Builder::key_t> original;
    if (!takeSelectedKey(key, original))
        return;
    TorviTextCtrl* const texts[] = {m_pPosXText,     m_pPosYText,     m_pInAngleText,
                                    m_pInWeightText, m_pOutAngleText, m_pOutWeightText};
    if (const std::optional<double> number = parseFieldNumber(texts[int(field)]->GetValue()))
    {
        switch (field)
        {
        case Field::time:
            key.time = processKeyTime(*number, true);
            break;
        case Field::value:
            key.value = processKeyValue(*number, true);
            break;
        case Field::inAngle:
            key.in_angle = *number * sp_editor::kTypedPi / 180.0;
            break;
        case Field::inWeight:
            key.in_weight = *number;
            break;
        case Field::outAngle:
            key.out_angle = *number * sp_editor::kTypedPi / 180.0;
            break;
        case Field::outWeight:
            key.out_weight = *number;
            break;
        }
    }
    const int index = putKeyBack(key, original);
    if (index >= 0)
        m_pGLCanvas->m_selectedKeys.assign(1, index);
    commit();
}

void SpEditorMainPanel::editTangent(bool incoming, int entry)
{
    Builder::key_t key;
    std::optional<Builder::key_t> original;
    if (!takeSelectedKey(key, original))
        return;
    const int code = incoming ? sp_editor::inTangentCode(entry) : sp_editor::outTangentCode(entry);
    if (code >= 0)
        (incoming ? key.in_tangent_type : key.out_tangent_type) = code;
    const int index = putKeyBack(key, original);
    if (index >= 0)
        m_pGLCanvas->m_selectedKeys.assign(1, index);
    commit();
}

void SpEditorMainPanel::OnPosXTextEnter(wxCommandEvent&)
{
    editField(Field::time);
}
void SpEditorMainPanel::OnPosXKillFocus(wxFocusEvent& event)
{
    editField(Field::time);
    event.Skip();
}
void SpEditorMainPanel::OnPosYTextEnter(wxCommandEvent&)
{
    editField(Field::value);
}
void SpEditorMainPanel::OnPosYKillFocus(wxFocusEvent& event)
{
    editField(Field::value);
    event.Skip();
}
void SpEditorMainPanel::OnInAngleTextEnter(wxCommandEvent&)
{
    editField(Field::inAngle);
}
void SpEditorMainPanel::OnInAngleKillFocus(wxFocusEvent& event)
{
    editField(Field::inAngle);
    event.Skip();
}
void SpEditorMainPanel::OnInWeightTextEnter(wxCommandEvent&)
{
    editField(Field::inWeight);
}
void SpEditorMainPanel::OnInWeightKillFocus(wxFocusEvent& event)
{
    editField(Field::inWeight);
    event.Skip();
}
void SpEditorMainPanel::OnInTangentChoice(wxCommandEvent& event)
{
    editTangent(true, event.GetInt());
}
void SpEditorMainPanel::OnOutAngleTextEnter(wxCommandEvent&)
{
    editField(Field::outAngle);
}
void SpEditorMainPanel::OnOutAngleKillFocus(wxFocusEvent& event)
{
    editField(Field::outAngle);
    event.Skip();
}
void SpEditorMainPanel::OnOutWeightTextEnter(wxCommandEvent&)
{
    editField(Field::outWeight);
}
void SpEditorMainPanel::OnOutWeightKillFocus(wxFocusEvent& event)
{
    editField(Field::outWeight);
    event.Skip();
}
void SpEditorMainPanel::OnOutTangentChoice(wxCommandEvent& event)
{
    editTangent(false, event.GetInt());
}

} // namespace TorviKastelworksWidgets
