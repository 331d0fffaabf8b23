#pragma once

#include "BridgeGeneratorBaseDlg.h"
#include "BridgeGeneratorInput.h"
#include "BridgeGeneratorOutput.h"

#include "parameter/ParameterMap.h"

#include <boost/any.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

class wxStaticText;

namespace ci
{
class UnitsManager;
}
namespace ci::heat_conduction_2d
{
class ClimaticCountry;
class Material;
} // namespace ci::heat_conduction_2d

namespace TorviKastelworksWidgets
{
class LibraryBoundary;
class ParamDescriptorGUI;
class TorviConstructionMaterials;
class TorviGraphicLayout;
template <class Base, class T> class TorviTreeLibraryWidget;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

// The thermal-bridge generator: the user edits a private copy of a generator
// input in the parameter panel, and after every edit the detail is generated
// again and shown in the preview. Materials and boundary conditions can be
// taken from modal copies of the application's libraries, the external
// environment from a climatic zone, and the input saved to and loaded from
// ".brg" files. After ShowModal returned wxID_OK the caller takes `m_input`
// and `m_output`: the output is the detail the preview shows.
class BridgeGeneratorDlg : public BridgeGeneratorBaseDlg
{
public:
    using ClimaticCountries = boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>;
    using BoundaryLibraryFrame =
        TorviKastelworksWidgets::TorviTreeLibraryWidget<wxFrame, TorviKastelworksWidgets::LibraryBoundary>;
    // The climatic zone picker: (parent, screen position, countries, layout,
    // variant, parameter, entry edited in place); true when confirmed.
    using ClimaticZonePicker =
        boost::function<bool(wxWindow*, const wxPoint&, const ClimaticCountries&,
                             const boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout>&,
                             const std::string&, const std::string&, ci::ParameterMap&)>;

    // An empty input opens on the default wall. The libraries may be null:
    // their buttons then open nothing.
    BridgeGeneratorDlg(wxWindow* parent, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                       const BridgeGeneratorInput& input,
                       TorviKastelworksWidgets::TorviConstructionMaterials* materialsLibrary,
                       BoundaryLibraryFrame* boundaryLibrary, const ClimaticCountries& climaticCountries);
    ~BridgeGeneratorDlg() override;
    BridgeGeneratorDlg(const BridgeGeneratorDlg&) = delete;
    BridgeGeneratorDlg& operator=(const BridgeGeneratorDlg&) = delete;

    // Reads a ".brg" file into the input and shows it. A file that cannot be
    // read changes nothing and says why in a message box; false then.
    bool load(const boost::filesystem::path& path);
    // Writes the input as a ".brg" file; the previous file stays when the new
    // one cannot be written, and a message box says so; false then.
    bool save(const boost::filesystem::path& path);

    // The form's controls, for the windows and tests that drive the dialog.
    TorviKastelworksWidgets::TorviParamsPanel* getParamsPanel() const { return m_paramsPanel; }
    BridgeGeneratorControl* getPreview() const { return m_bridgeGeneratorControl; }
    wxStaticText* getInputErrorLine() const { return m_inputErrorText; }
    wxButton* getOkButton() const { return m_okButton; }
    wxButton* getCancelButton() const { return m_cancelButton; }
    wxBitmapButton* getTemplateButton() const { return m_templateButton; }
    wxBitmapButton* getLoadButton() const { return m_loadButton; }
    wxBitmapButton* getSaveButton() const { return m_saveButton; }
    wxCheckBox* getDrawLabelsCheckBox() const { return m_drawLabelsCheckBox; }

    // OK ends at once unless the generator refused the input (its reason is
    // shown and the dialog stays open); every other end asks first.
    void EndModal(int code) override;

    // --- the panel's and the preview's callbacks ---
    void paramsButtonCallback(const std::string& key, TorviKastelworksWidgets::ParamDescriptorGUI* control);
    // The preview cycle: the panel's map into the input, the materials
    // synchronised, the detail generated and shown.
    void paramsPanelChangedCallback();
    bool paramsPanelTypeChoiceChangedCallback(const std::string& bind, ci::ParameterMap& parameters);
    bool layerListNameCallback(const std::string& bind, int position, const boost::any& value,
                               std::wstring& caption);
    void layerSwapCallback(const std::string& a, const std::string& b);
    void layerRemoveCallback(const std::string& bind);
    void fixLengthsCallback();
    void materialChangedCallback(const ci::heat_conduction_2d::Material& material);
    void boundaryChangedCallback(const TorviKastelworksWidgets::LibraryBoundary& boundary);

    // The pickers; only ever opened by calls posted from the button callback.
    void showMaterialsLibraryDlg();
    void showBoundaryLibraryDlg();
    void showClimaticZoneDlg();

    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    BridgeGeneratorInput m_input;
    TorviKastelworksWidgets::TorviConstructionMaterials* m_materialsLibrary = nullptr;
    BoundaryLibraryFrame* m_boundaryLibrary = nullptr;
    // The nested map whose page held the library or climatic button pressed last.
    std::string m_selectedBind;
    BridgeGeneratorOutput m_output;
    // The input each node type had when the user left it, while the dialog lives.
    std::map<std::string, BridgeGeneratorInput> m_nodeTypeInputs;
    ClimaticCountries m_climaticCountries;
    // The "Climatic Zone" dialog unless a caller puts another picker in; an
    // empty one makes the climatic zone button open nothing.
    ClimaticZonePicker m_climaticZonePicker;
    // The application's resource folder, which holds the template folder.
    boost::filesystem::path m_resourceFolder;

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnTemplateButton(wxCommandEvent& event) override;
    void OnLoadButton(wxCommandEvent& event) override;
    void OnSaveButton(wxCommandEvent& event) override;
    void OnDrawLabelsCheckBox(wxCommandEvent& event) override;

private:
    // The input's parameters shown in the panel, then the preview cycle.
    void showInput();
    // Steps after the panel's map was taken: materials, generation, display.
    void regenerate();
    ci::ParameterMap* selectedEntry();
    // The form laid out again around the panel and the refusal line.
    void layOut();

    // The generator's reason for refusing the input, under the preview.
    wxStaticText* m_inputErrorText = nullptr;
};

} // namespace Veltrin
