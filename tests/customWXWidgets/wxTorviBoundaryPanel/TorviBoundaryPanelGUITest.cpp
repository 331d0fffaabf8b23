#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "GuiTestEnvironment.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;

// Records which handler each event reached; every handler still skips.
class RecordingPanelForm : public TorviBoundaryPanelBase
{
public:
    RecordingPanelForm(wxWindow* parent)
        : TorviBoundaryPanelBase(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
    {
        // A binding of the derived class on a control of the form.
        m_addBoundaryButton->Bind(wxEVT_BUTTON, &RecordingPanelForm::OnOwnAdd, this);
    }

    int disconnect() { return connectHandlers(false); }

    std::vector<std::string> calls;

    wxBitmapButton* assign() const { return m_assignBoundaryButton; }
    wxBitmapButton* assignStrip() const { return m_assignBoundaryStripButton; }
    wxBitmapButton* clearAll() const { return m_clearAssignedBoundariesButton; }
    wxBitmapButton* eyedropper() const { return m_eyedropperButton; }
    wxListBox* list() const { return m_boundariesListBox; }
    wxBitmapButton* add() const { return m_addBoundaryButton; }
    wxBitmapButton* remove() const { return m_removeBoundaryButton; }
    wxBitmapButton* clone() const { return m_cloneBoundaryButton; }
    wxBitmapButton* up() const { return m_boundaryUpButton; }
    wxBitmapButton* down() const { return m_boundaryDownButton; }
    wxButton* library() const { return m_libraryButton; }
    wxBitmapButton* addCouple() const { return m_addCoupleButton; }
    wxBitmapButton* removeCouple() const { return m_removeCoupleButton; }
    wxBitmapButton* editCouple() const { return m_editCoupleButton; }
    wxCheckBox* thirdEnvironment() const { return m_thirdEnvHeatedCheckBox; }
    wxBitmapButton* editGroups() const { return m_editGroupsButton; }
    std::vector<wxCheckBox*> biraBoxes() const
    {
        return {m_biraInternalActiveCheckBox, m_biraDisableInternalRsbCheckBox, m_biraInternalCavitiesCheckBox,
                m_biraExternalCavitiesCheckBox};
    }
    std::vector<TorviComboBox*> biraBoundaryChoices() const
    {
        return {m_biraIntBoundaryChoice, m_biraIntIncreasedChoice, m_biraIntCavitiesIncreasedChoice,
                m_biraExtBoundaryChoice, m_biraExtCavitiesIncreasedChoice, m_biraExtRsbIncreasedChoice};
    }
    TorviComboBox* tolerance() const { return m_biraToleranceChoice; }
    wxStaticText* output() const { return m_outputText; }
    wxAuiNotebook* globalNotebook() const { return m_globalNotebook; }
    wxAuiNotebook* variantsNotebook() const { return m_variantsNotebook; }
    wxGrid* couplesGrid() const { return m_couplesGrid; }
    wxGrid* groupsGrid() const { return m_groupsGrid; }
    TorviParamsPanel* grouping() const { return m_groupingParamsPanel; }
    TorviComboBox* typeChoice() const { return m_typeChoice; }
    wxStaticText* globalHeader() const { return m_globalHeaderText; }

protected:
    void record(const char* name, wxEvent& event)
    {
        calls.emplace_back(name);
        event.Skip();
    }
    void OnOwnAdd(wxCommandEvent& event) { record("own add", event); }
    void OnAssignBoundary(wxCommandEvent& e) override { record("OnAssignBoundary", e); }
    void OnAssignBoundaryStrip(wxCommandEvent& e) override { record("OnAssignBoundaryStrip", e); }
    void OnClearAssignedBoundaries(wxCommandEvent& e) override { record("OnClearAssignedBoundaries", e); }
    void OnEyedropper(wxCommandEvent& e) override { record("OnEyedropper", e); }
    void OnBoundariesListBoxLeftUp(wxMouseEvent& e) override { record("OnBoundariesListBoxLeftUp", e); }
    void OnBoundariesListBox(wxCommandEvent& e) override { record("OnBoundariesListBox", e); }
    void OnAddBoundary(wxCommandEvent& e) override { record("OnAddBoundary", e); }
    void OnRemoveBoundary(wxCommandEvent& e) override { record("OnRemoveBoundary", e); }
    void OnCloneBoundary(wxCommandEvent& e) override { record("OnCloneBoundary", e); }
    void OnBoundaryUp(wxCommandEvent& e) override { record("OnBoundaryUp", e); }
    void OnBoundaryDown(wxCommandEvent& e) override { record("OnBoundaryDown", e); }
    void OnBoundaryLibrary(wxCommandEvent& e) override { record("OnBoundaryLibrary", e); }
    void OnAddBoundaryCouple(wxCommandEvent& e) override { record("OnAddBoundaryCouple", e); }
    void OnRemoveBoundaryCouple(wxCommandEvent& e) override { record("OnRemoveBoundaryCouple", e); }
    void OnEditBoundaryCouple(wxCommandEvent& e) override { record("OnEditBoundaryCouple", e); }
    void OnThirdEnvHeatedCheckBox(wxCommandEvent& e) override { record("OnThirdEnvHeatedCheckBox", e); }
    void OnEditGroups(wxCommandEvent& e) override { record("OnEditGroups", e); }
    void OnBIRAParameters(wxCommandEvent& e) override { record("OnBIRAParameters", e); }
};

class RecordingGroupDialog : public BoundaryGroupGenerationDlgBase
{
public:
    explicit RecordingGroupDialog(wxWindow* parent)
        : BoundaryGroupGenerationDlgBase(parent, wxID_ANY, "Boundary Group", wxDefaultPosition, wxSize(-1, -1),
                                         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    {
        m_okButton->Bind(wxEVT_BUTTON, &RecordingGroupDialog::OnOwnOK, this);
    }
    int disconnect() { return connectHandlers(false); }
    wxButton* ok() const { return m_okButton; }
    int ownCalls = 0;
    int baseCalls = 0;

protected:
    void OnOK(wxCommandEvent& event) override
    {
        ++baseCalls;
        event.Skip();
    }
    void OnOwnOK(wxCommandEvent& event)
    {
        ++ownCalls;
        event.Skip();
    }
};

class RecordingEnvironmentDialog : public SurroundingEnvironmentDlgBase
{
public:
    explicit RecordingEnvironmentDialog(wxWindow* parent)
        : SurroundingEnvironmentDlgBase(parent, wxID_ANY, "Surrounding environments", wxDefaultPosition,
                                        wxSize(-1, -1), wxDEFAULT_DIALOG_STYLE)
    {
        m_grid->Bind(wxEVT_GRID_SELECT_CELL, &RecordingEnvironmentDialog::OnOwnSelect, this);
    }
    int disconnect() { return connectHandlers(false); }
    wxGrid* grid() const { return m_grid; }
    int ownCalls = 0;
    int baseCalls = 0;

protected:
    void OnGridSelectCell(wxGridEvent& event) override
    {
        ++baseCalls;
        event.Skip();
    }
    void OnOwnSelect(wxGridEvent& event)
    {
        ++ownCalls;
        event.Skip();
    }
};

class BoundaryPanelFormsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        frame = new wxFrame(nullptr, wxID_ANY, "boundary panel forms", wxPoint(0, 0), wxSize(420, 1000));
        frame->Show();
        for (int i = 0; i < 200 && !frame->IsShownOnScreen(); ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    }

    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(m_savedFolder);
    }

    RecordingPanelForm* makePanelForm()
    {
        auto* form = new RecordingPanelForm(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(form, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        return form;
    }

    wxFrame* frame = nullptr;

private:
    wxString m_savedFolder;
};

void click(wxWindow* control, const wxEventType& type)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

TEST_F(BoundaryPanelFormsTest, EveryBindingOfThePanelFormReachesItsHandler)
{
    RecordingPanelForm* form = makePanelForm();
    const struct
    {
        wxWindow* control;
        wxEventType type;
        const char* handler;
    } bindings[] = {
        {form->assign(), wxEVT_BUTTON, "OnAssignBoundary"},
        {form->assignStrip(), wxEVT_BUTTON, "OnAssignBoundaryStrip"},
        {form->clearAll(), wxEVT_BUTTON, "OnClearAssignedBoundaries"},
        {form->eyedropper(), wxEVT_BUTTON, "OnEyedropper"},
        {form->list(), wxEVT_LISTBOX, "OnBoundariesListBox"},
        {form->remove(), wxEVT_BUTTON, "OnRemoveBoundary"},
        {form->clone(), wxEVT_BUTTON, "OnCloneBoundary"},
        {form->up(), wxEVT_BUTTON, "OnBoundaryUp"},
        {form->down(), wxEVT_BUTTON, "OnBoundaryDown"},
        {form->library(), wxEVT_BUTTON, "OnBoundaryLibrary"},
        {form->addCouple(), wxEVT_BUTTON, "OnAddBoundaryCouple"},
        {form->removeCouple(), wxEVT_BUTTON, "OnRemoveBoundaryCouple"},
        {form->editCouple(), wxEVT_BUTTON, "OnEditBoundaryCouple"},
        {form->thirdEnvironment(), wxEVT_CHECKBOX, "OnThirdEnvHeatedCheckBox"},
        {form->editGroups(), wxEVT_BUTTON, "OnEditGroups"},
        {form->biraBoxes()[0], wxEVT_CHECKBOX, "OnBIRAParameters"},
        {form->biraBoxes()[1], wxEVT_CHECKBOX, "OnBIRAParameters"},
        {form->biraBoxes()[2], wxEVT_CHECKBOX, "OnBIRAParameters"},
        {form->biraBoxes()[3], wxEVT_CHECKBOX, "OnBIRAParameters"},
    };
    for (const auto& binding : bindings)
    {
        SCOPED_TRACE(binding.handler);
        form->calls.clear();
        click(binding.control, binding.type);
        EXPECT_EQ(form->calls, std::vector<std::string>{binding.handler});
    }

    form->calls.clear();
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(form->list());
    form->list()->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(form->calls, std::vector<std::string>{"OnBoundariesListBoxLeftUp"});

    // The derived class's own binding on the same button runs beside the form's.
    form->calls.clear();
    click(form->add(), wxEVT_BUTTON);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"own add", "OnAddBoundary"}));
}

TEST_F(BoundaryPanelFormsTest, UnbindingLeavesTheDerivedClassBindingsAlone)
{
    RecordingPanelForm* form = makePanelForm();
    EXPECT_EQ(form->disconnect(), TorviBoundaryPanelBase::bindingCount);
    // Nothing of the form is left to remove.
    EXPECT_EQ(form->disconnect(), 0);
    form->calls.clear();
    click(form->add(), wxEVT_BUTTON);
    click(form->library(), wxEVT_BUTTON);
    click(form->biraBoxes()[2], wxEVT_CHECKBOX);
    EXPECT_EQ(form->calls, std::vector<std::string>{"own add"});
    form->Destroy();

    // Destroyed with its bindings in place: the form removes exactly its own.
    RecordingPanelForm* second = makePanelForm();
    second->Destroy();

    auto* group = new RecordingGroupDialog(frame);
    EXPECT_EQ(group->disconnect(), BoundaryGroupGenerationDlgBase::bindingCount);
    click(group->ok(), wxEVT_BUTTON);
    EXPECT_EQ(group->ownCalls, 1);
    EXPECT_EQ(group->baseCalls, 0);
    group->Destroy();
    (new RecordingGroupDialog(frame))->Destroy();

    auto* environment = new RecordingEnvironmentDialog(frame);
    EXPECT_EQ(environment->disconnect(), SurroundingEnvironmentDlgBase::bindingCount);
    environment->Destroy();
    auto* selecting = new RecordingEnvironmentDialog(frame);
    selecting->grid()->AppendRows(2);
    selecting->baseCalls = 0;
    selecting->ownCalls = 0;
    wxGridEvent select(selecting->grid()->GetId(), wxEVT_GRID_SELECT_CELL, selecting->grid(), 1, 1);
    selecting->grid()->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(selecting->baseCalls, 1);
    EXPECT_EQ(selecting->ownCalls, 1);
    selecting->Destroy();

    (new BoundaryPropertiesPanelBase(frame, wxID_ANY, wxDefaultPosition, wxSize(-1, -1), wxTAB_TRAVERSAL))
        ->Destroy();
    ci::test::processPendingEvents();
}

TEST_F(BoundaryPanelFormsTest, GroupDialogClosesWithOKWithoutAnOverride)
{
    BoundaryGroupGenerationDlgBase dialog(frame, wxID_ANY, "Boundary Group", wxDefaultPosition, wxSize(-1, -1),
                                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    // A stuck dialog is ended as cancelled rather than blocking the run.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) { dialog.EndModal(wxID_CANCEL); });
    guard.StartOnce(10000);
    dialog.CallAfter([ok] { click(ok, wxEVT_BUTTON); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    guard.Stop();
}

TEST_F(BoundaryPanelFormsTest, FreshPanelFormLayout)
{
    RecordingPanelForm* form = makePanelForm();
    const std::vector<std::string> longNames = {"A boundary with a remarkably long name that goes on and on",
                                                "Another boundary named at even greater length than the first"};
    for (TorviComboBox* choice : form->biraBoundaryChoices())
    {
        for (const std::string& name : longNames)
            choice->Append(name);
        choice->updateMinSize();
    }
    for (const std::string& name : longNames)
        form->tolerance()->Append(name);
    form->tolerance()->updateMinSize();
    frame->Layout();
    form->Layout();
    ci::test::processPendingEvents();

    // Long names widen the tolerance choice, and with it their column; the
    // boundary choices stop at 200 pixels.
    for (TorviComboBox* choice : form->biraBoundaryChoices())
    {
        EXPECT_LE(choice->GetSize().GetWidth(), 200);
        EXPECT_GT(choice->GetSize().GetWidth(), 100);
    }
    EXPECT_GT(form->tolerance()->GetSize().GetWidth(), 200);
    EXPECT_EQ(form->tolerance()->GetString(0), "Low");
    EXPECT_EQ(form->tolerance()->GetString(2), "High");

    EXPECT_EQ(form->output()->GetLabel(), "");
    EXPECT_GE(form->output()->GetSize().GetHeight(), 70);

    ASSERT_EQ(form->globalNotebook()->GetPageCount(), 3u);
    EXPECT_EQ(form->globalNotebook()->GetSelection(), 0);
    EXPECT_EQ(form->globalNotebook()->GetPageText(0), "Coupling");
    EXPECT_EQ(form->globalNotebook()->GetPageText(1), "Grouping");
    EXPECT_EQ(form->globalNotebook()->GetPageText(2), "Timing");
    EXPECT_EQ(form->variantsNotebook()->GetPageCount(), 0u);
    EXPECT_EQ(form->globalHeader()->GetLabel(), "Global properties");

    EXPECT_EQ(form->couplesGrid()->GetNumberCols(), 2);
    EXPECT_EQ(form->couplesGrid()->GetNumberRows(), 0);
    EXPECT_EQ(form->couplesGrid()->GetColLabelValue(0), "Internal");
    EXPECT_EQ(form->couplesGrid()->GetColLabelValue(1), "External");
    EXPECT_FALSE(form->couplesGrid()->IsEditable());
    EXPECT_GE(form->groupsGrid()->GetSize().GetHeight(), 120);
    EXPECT_EQ(form->grouping()->GetName(), "TorviParamsPanel");
    EXPECT_EQ(form->typeChoice()->GetCount(), 0u);
    EXPECT_EQ(form->GetName(), "panel");
    EXPECT_EQ(form->add()->GetToolTipText(), "Add boundary");
    EXPECT_EQ(form->library()->GetToolTipText(), "Open boundary library");
}

TEST_F(BoundaryPanelFormsTest, IconsComeFromTheResourceFolder)
{
    RecordingPanelForm* form = makePanelForm();
    for (const char* icon : {"Icons/assignBoundaryCondition.png", "Icons/assignBoundaryConditionStrip.png",
                             "Icons/removeAllBoundaryConditions.png", "Icons/boundaryEyedropper.png",
                             "Icons/boundaryPlus.png", "Icons/boundaryMinus.png", "Icons/boundaryClone.png",
                             "Icons/boundaryUp.png", "Icons/boundaryDown.png", "Icons/boundaryEdit.png"})
    {
        SCOPED_TRACE(icon);
        EXPECT_TRUE(wxFileExists(icon));
    }
    // A picture, not the transparent stand-in: some pixels are opaque.
    for (wxBitmapButton* button : {form->add(), form->eyedropper(), form->editGroups()})
    {
        const wxImage image = button->GetBitmap().ConvertToImage();
        ASSERT_TRUE(image.HasAlpha());
        int opaque = 0;
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            opaque += image.GetAlpha()[i] > 128 ? 1 : 0;
        EXPECT_GT(opaque, 10);
    }
}

} // namespace
