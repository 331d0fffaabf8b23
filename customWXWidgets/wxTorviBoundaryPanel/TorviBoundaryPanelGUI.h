#pragma once

// The layout bases of the boundary-condition panel: controls, sizers and the
// bindings of their events to virtual handlers whose default body only skips
// the event, so that the toolkit's default processing goes on (a dialog's OK
// button still ends the dialog). The hand-written classes derived from them
// override the handlers and fill the lists, grids, choices and notebooks.
// Each destructor removes the bindings its constructor made, with exactly
// their arguments and in the same order, so bindings that a derived class
// makes on the same controls are left alone.

#include <wx/dialog.h>
#include <wx/panel.h>

class wxAuiNotebook;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxGrid;
class wxGridBagSizer;
class wxGridEvent;
class wxListBox;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

class CurveEditorMainPanel;
class TorviComboBox;
class TorviParamsPanel;
class TorviTextCtrl;

// What every form base of this unit shares: the toolkit class it extends (a
// panel or a dialog, made with that class's constructor), no copies, and
// whether the form's bindings are in place. A form with bindings counts
// them in `bindingCount`; its connectHandlers(connect) binds or removes them
// all and ends with bindingsDone, and its destructor calls removeBindings.
template <class Window> class BoundaryForm : public Window
{
public:
    using Window::Window;
    BoundaryForm(const BoundaryForm&) = delete;
    BoundaryForm& operator=(const BoundaryForm&) = delete;

protected:
    // Records what connectHandlers(connect) did; returns `count`, the
    // bindings it made or found.
    int bindingsDone(bool connect, int count)
    {
        m_bConnected = connect;
        return count;
    }

    // For a form's destructor: removes the form's bindings through its own
    // `connectHandlers`, unless a derived class already has, and checks that
    // all `expected` were found.
    template <class Form>
    void removeBindings(Form* form, int (Form::*connectHandlers)(bool), int expected, const char* formName)
    {
        if (!m_bConnected)
            return;
        const int removed = (form->*connectHandlers)(false);
        wxASSERT_MSG(removed == expected, wxString(formName) + " left bindings behind");
        wxUnusedVar(removed);
        wxUnusedVar(formName);
    }

private:
    bool m_bConnected = false;
};

// A dialog form of this unit, made with the dialog's constructor and the
// name "dialog".
class BoundaryDialogForm : public BoundaryForm<wxDialog>
{
protected:
    BoundaryDialogForm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
        : BoundaryForm(parent, id, title, pos, size, style, "dialog")
    {
    }
};

// A dialog form closed by the stock OK and Cancel buttons, which its
// constructor makes through makeOkCancel or addOkCancelRow.
class BoundaryOkCancelForm : public BoundaryDialogForm
{
protected:
    using BoundaryDialogForm::BoundaryDialogForm;

    // Makes the buttons on `parent` (the dialog or one of its panels).
    wxStdDialogButtonSizer* makeOkCancel(wxWindow* parent);
    // Closes the column `sizer` of `parent` with the buttons: a spacer of
    // `spaceAbove` pixels, the buttons (with `proportion` and `flags`) and a
    // spacer of 10 pixels.
    void addOkCancelRow(wxWindow* parent, wxSizer* sizer, int proportion, int flags, int spaceAbove = 10);

    wxStdDialogButtonSizer* m_buttonSizer = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
};

// The boundary panel of the Boundary tab: assignment bar, boundary list with
// its buttons, output text, header and variant notebook, library button and
// the global properties (coupling, grouping, timing, increased resistance).
class TorviBoundaryPanelBase : public BoundaryForm<wxPanel>
{
public:
    // How many bindings the constructor makes.
    static constexpr int bindingCount = 21;

    TorviBoundaryPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~TorviBoundaryPanelBase() override;

protected:
    // Binds (true) or removes (false) every binding of the form, in the order
    // of construction; returns how many were made or found. The destructor
    // removes them unless a derived class already has.
    int connectHandlers(bool connect);

    virtual void OnAssignBoundary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAssignBoundaryStrip(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearAssignedBoundaries(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEyedropper(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoundariesListBoxLeftUp(wxMouseEvent& event) { event.Skip(); }
    virtual void OnBoundariesListBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAddBoundary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemoveBoundary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCloneBoundary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoundaryUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoundaryDown(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoundaryLibrary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAddBoundaryCouple(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemoveBoundaryCouple(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditBoundaryCouple(wxCommandEvent& event) { event.Skip(); }
    virtual void OnThirdEnvHeatedCheckBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditGroups(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBIRAParameters(wxCommandEvent& event) { event.Skip(); }

    wxBoxSizer* m_mainSizer = nullptr;
    // Assignment bar.
    wxBitmapButton* m_assignBoundaryButton = nullptr;
    wxBitmapButton* m_assignBoundaryStripButton = nullptr;
    wxBitmapButton* m_clearAssignedBoundariesButton = nullptr;
    wxBitmapButton* m_eyedropperButton = nullptr;
    // List row.
    wxBoxSizer* m_listSizer = nullptr;
    wxListBox* m_boundariesListBox = nullptr;
    wxBoxSizer* m_listButtonsSizer = nullptr;
    wxBitmapButton* m_addBoundaryButton = nullptr;
    wxBitmapButton* m_removeBoundaryButton = nullptr;
    wxBitmapButton* m_cloneBoundaryButton = nullptr;
    wxBitmapButton* m_boundaryUpButton = nullptr;
    wxBitmapButton* m_boundaryDownButton = nullptr;
    // Output area.
    wxPanel* m_outputPanel = nullptr;
    wxStaticText* m_outputText = nullptr;
    // Properties column.
    wxBoxSizer* m_propertiesSizer = nullptr;
    wxPanel* m_headerPanel = nullptr;
    wxGridBagSizer* m_headerSizer = nullptr;
    wxStaticText* m_typeLabel = nullptr;
    TorviComboBox* m_typeChoice = nullptr;
    wxStaticText* m_nameLabel = nullptr;
    wxStaticText* m_colorLabel = nullptr;
    wxStaticText* m_notesLabel = nullptr;
    wxStaticText* m_groupLabel = nullptr;
    wxAuiNotebook* m_variantsNotebook = nullptr;
    wxButton* m_libraryButton = nullptr;
    // Global properties.
    wxPanel* m_globalHeaderPanel = nullptr;
    wxStaticText* m_globalHeaderText = nullptr;
    wxAuiNotebook* m_globalNotebook = nullptr;
    wxPanel* m_couplingPage = nullptr;
    wxListBox* m_couplesListBox = nullptr;
    wxBitmapButton* m_addCoupleButton = nullptr;
    wxBitmapButton* m_removeCoupleButton = nullptr;
    wxBitmapButton* m_editCoupleButton = nullptr;
    wxStaticText* m_mainCoupleLabel = nullptr;
    TorviComboBox* m_mainCoupleChoice = nullptr;
    wxCheckBox* m_thirdEnvHeatedCheckBox = nullptr;
    wxStaticText* m_detectedCouplesLabel = nullptr;
    wxGrid* m_couplesGrid = nullptr;
    wxPanel* m_groupingPage = nullptr;
    TorviParamsPanel* m_groupingParamsPanel = nullptr;
    wxStaticText* m_detectedGroupsLabel = nullptr;
    wxGrid* m_groupsGrid = nullptr;
    wxBitmapButton* m_editGroupsButton = nullptr;
    wxPanel* m_timingPage = nullptr;
    TorviParamsPanel* m_timingParamsPanel = nullptr;
    // Increased-resistance section.
    wxBoxSizer* m_biraSizer = nullptr;
    wxPanel* m_biraTitlePanel = nullptr;
    wxStaticText* m_biraTitleText = nullptr;
    wxGridBagSizer* m_biraGrid = nullptr;
    wxCheckBox* m_biraInternalActiveCheckBox = nullptr;
    wxCheckBox* m_biraDisableInternalRsbCheckBox = nullptr;
    wxCheckBox* m_biraInternalCavitiesCheckBox = nullptr;
    wxCheckBox* m_biraExternalCavitiesCheckBox = nullptr;
    TorviComboBox* m_biraToleranceChoice = nullptr;
    TorviComboBox* m_biraIntBoundaryChoice = nullptr;
    TorviComboBox* m_biraIntIncreasedChoice = nullptr;
    TorviComboBox* m_biraIntCavitiesIncreasedChoice = nullptr;
    TorviComboBox* m_biraExtBoundaryChoice = nullptr;
    TorviComboBox* m_biraExtCavitiesIncreasedChoice = nullptr;
    TorviComboBox* m_biraExtRsbIncreasedChoice = nullptr;

private:
    void buildAssignmentBar();
    void buildListRow();
    void buildOutputArea();
    void buildPropertiesColumn();
    void buildGlobalProperties();
    void buildCouplingPage();
    void buildGroupingPage();
    void buildTimingPage();
    void buildIncreasedResistance();
};

// The property editor of one simulation variant: a grid the hand-written
// panel fills with its rows, between two stretching spacers.
class BoundaryPropertiesPanelBase : public BoundaryForm<wxPanel>
{
public:
    BoundaryPropertiesPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                long style);
    ~BoundaryPropertiesPanelBase() override;

protected:
    wxBoxSizer* m_mainSizer = nullptr;
    wxGridBagSizer* m_propertyGrid = nullptr;
};

// The group dialog: boundaries to group, the group's name and a warning.
class BoundaryGroupGenerationDlgBase : public BoundaryOkCancelForm
{
public:
    static constexpr int bindingCount = 1;

    BoundaryGroupGenerationDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style);
    ~BoundaryGroupGenerationDlgBase() override;

protected:
    int connectHandlers(bool connect);

    virtual void OnOK(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_selectLabel = nullptr;
    wxListBox* m_boundariesListBox = nullptr;
    wxStaticText* m_nameLabel = nullptr;
    wxPanel* m_nameHolder = nullptr;
    TorviTextCtrl* m_nameText = nullptr;
    wxStaticText* m_warningLabel = nullptr;
    wxPanel* m_buttonsPanel = nullptr;
};

// The table of surrounding environments of the climatic dialogs.
class SurroundingEnvironmentDlgBase : public BoundaryDialogForm
{
public:
    static constexpr int bindingCount = 1;

    SurroundingEnvironmentDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                  const wxSize& size, long style);
    ~SurroundingEnvironmentDlgBase() override;

protected:
    int connectHandlers(bool connect);

    virtual void OnGridSelectCell(wxGridEvent& event);

    wxGrid* m_grid = nullptr;
};

// The climatic zone dialog: country and nearest city boxes, the local altitude
// with its ">>" (altitude of a town), and the two option rows.
class ClimaticZoneDlgBase : public BoundaryOkCancelForm
{
public:
    static constexpr int bindingCount = 4;

    ClimaticZoneDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style);
    ~ClimaticZoneDlgBase() override;

protected:
    int connectHandlers(bool connect);

    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void OnGrabAltitude(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAffectedByAltitude(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUseWinterProjectT(wxCommandEvent& event) { event.Skip(); }

    wxBoxSizer* m_mainSizer = nullptr;
    wxGridBagSizer* m_gridSizer = nullptr;
    wxStaticText* m_countryLabel = nullptr;
    TorviComboBox* m_countryChoice = nullptr;
    wxStaticText* m_cityLabel = nullptr;
    TorviComboBox* m_cityChoice = nullptr;
    wxStaticText* m_altitudeLabel = nullptr;
    wxPanel* m_altitudeHolder = nullptr;
    TorviTextCtrl* m_altitudeText = nullptr;
    wxStaticText* m_altitudeUnit = nullptr;
    wxButton* m_grabAltitudeButton = nullptr;
    wxStaticText* m_affectedLabel = nullptr;
    wxCheckBox* m_affectedCheckBox = nullptr;
    wxStaticText* m_winterLabel = nullptr;
    wxCheckBox* m_winterCheckBox = nullptr;
};

// The town picker: a search field over a list of towns.
class TownDlgBase : public BoundaryOkCancelForm
{
public:
    static constexpr int bindingCount = 1;

    TownDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    ~TownDlgBase() override;

protected:
    int connectHandlers(bool connect);

    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }

    wxStaticText* m_searchLabel = nullptr;
    wxPanel* m_searchHolder = nullptr;
    TorviTextCtrl* m_searchText = nullptr;
    wxListBox* m_townsListBox = nullptr;
};

// The curve editor: the value unit left of the key editor, the time unit
// below it, the ISO 13788 box and the four buttons that replace the curve.
class CurveEditorBaseDlg : public BoundaryOkCancelForm
{
public:
    static constexpr int bindingCount = 4;

    CurveEditorBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style);
    ~CurveEditorBaseDlg() override;

protected:
    int connectHandlers(bool connect);

    virtual void OnImportFromClimaticZone(wxCommandEvent& event) { event.Skip(); }
    virtual void OnImportFromBoundary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnImportFromFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnComputeAverage(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_valueUnitLabel = nullptr;
    CurveEditorMainPanel* m_mainPanel = nullptr;
    wxStaticText* m_unitCaption = nullptr;
    wxStaticText* m_timeUnitLabel = nullptr;
    wxPanel* m_bottomPanel = nullptr;
    wxCheckBox* m_iso13788CheckBox = nullptr;
    wxButton* m_climaticZoneButton = nullptr;
    wxButton* m_boundaryButton = nullptr;
    wxButton* m_fileButton = nullptr;
    wxButton* m_averageButton = nullptr;
};

// The options of a curve import from a text file: how the file is organised,
// the rows to take and the value scale.
class CurveEditorImportFromFileDlgBase : public BoundaryOkCancelForm
{
public:
    static constexpr int bindingCount = 1;

    CurveEditorImportFromFileDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style);
    ~CurveEditorImportFromFileDlgBase() override;

protected:
    int connectHandlers(bool connect);

    virtual void OnOkButtonClick(wxCommandEvent& event) { event.Skip(); }

    wxRadioButton* m_oneDayRadio = nullptr;
    wxRadioButton* m_oneHourRadio = nullptr;
    wxRadioButton* m_oneMonthRadio = nullptr;
    wxRadioButton* m_timeAndValueRadio = nullptr;
    TorviTextCtrl* m_timeFactorText = nullptr;
    TorviTextCtrl* m_startRowText = nullptr;
    TorviTextCtrl* m_endRowText = nullptr;
    TorviTextCtrl* m_valueScaleText = nullptr;
};

// The heating months of a "houses" temperature and its Toff.
class HeatingDlgBase : public BoundaryOkCancelForm
{
public:
    static constexpr int bindingCount = 2;

    HeatingDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style);
    ~HeatingDlgBase() override;

protected:
    int connectHandlers(bool connect);

    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void OnOKButtonClick(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_promptLabel = nullptr;
    // January first.
    wxCheckBox* m_monthCheckBoxes[12] = {};
    wxStaticText* m_tOffLabel = nullptr;
    wxPanel* m_tOffHolder = nullptr;
    TorviTextCtrl* m_tOffText = nullptr;
    wxStaticText* m_tOffUnit = nullptr;
    wxStaticText* m_explanationLabel = nullptr;
};

// The one-column grid of twelve monthly values shared by the monthly
// dialogs, with "Copy All", an optional "Import from climatic zone" and OK,
// Cancel.
struct MonthlyGridForm
{
    wxGrid* grid = nullptr;
    wxButton* copyAllButton = nullptr;
    wxButton* importButton = nullptr; // null in the flow-rate dialog
    wxStdDialogButtonSizer* buttonSizer = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
};

struct MonthlyLayout;

// The form of the three monthly dialogs, which differ only in their column
// caption, a few sizer flags and whether they offer the import from a
// climatic zone (the flow-rate dialog does not: its form has no import
// button, so its OnImportFromClimaticZone is never bound).
class MonthlyGridDlgBase : public BoundaryDialogForm
{
public:
    // The bindings of a monthly form: init, "Copy All", the import where
    // there is one, OK.
    static constexpr int bindingsOf(bool withImport) { return withImport ? 4 : 3; }

    ~MonthlyGridDlgBase() override;

protected:
    MonthlyGridDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style, const MonthlyLayout& look);

    int connectHandlers(bool connect);

    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void OnCopyAllButtonClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnImportFromClimaticZone(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOKButtonClick(wxCommandEvent& event) { event.Skip(); }

    MonthlyGridForm m_form;
};

// Twelve monthly temperatures.
class PerMonthTemperatureDlgBase : public MonthlyGridDlgBase
{
public:
    static constexpr int bindingCount = bindingsOf(true);

    PerMonthTemperatureDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style);
};

// Twelve monthly relative humidities in percent.
class PerMonthHumidityDlgBase : public MonthlyGridDlgBase
{
public:
    static constexpr int bindingCount = bindingsOf(true);

    PerMonthHumidityDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                            const wxSize& size, long style);
};

// Twelve monthly flow rates.
class PerMonthFlowRateDlgBase : public MonthlyGridDlgBase
{
public:
    static constexpr int bindingCount = bindingsOf(false);

    PerMonthFlowRateDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                            const wxSize& size, long style);
};

// Monthly temperatures from a climatic zone: the zone with its ">>", the
// ISO 13788 rule, the boundary Tx and the factor, above their explanation.
class TemperatureImportFromCZDlgBase : public BoundaryOkCancelForm
{
public:
    static constexpr int bindingCount = 1;

    TemperatureImportFromCZDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style);
    ~TemperatureImportFromCZDlgBase() override;

protected:
    int connectHandlers(bool connect);

    virtual void OnClimaticZone(wxCommandEvent& event) { event.Skip(); }

    wxGridBagSizer* m_gridSizer = nullptr;
    wxStaticText* m_zoneLabel = nullptr;
    wxPanel* m_zoneHolder = nullptr;
    TorviTextCtrl* m_zoneText = nullptr;
    wxButton* m_zoneButton = nullptr;
    wxStaticText* m_ruleLabel = nullptr;
    TorviComboBox* m_ruleChoice = nullptr;
    wxStaticText* m_txLabel = nullptr;
    TorviComboBox* m_txChoice = nullptr;
    wxStaticText* m_factorLabel = nullptr;
    wxPanel* m_factorHolder = nullptr;
    TorviTextCtrl* m_factorText = nullptr;
};

} // namespace TorviKastelworksWidgets
