// Writes the boundary libraries delivered with the program, "boundaries.bin"
// and "phiBoundaries.bin", into <resources>/Data/<language> for every
// interface language, with the boundary library's own file code. Every value
// comes from a published standard, named beside it:
//
// - EN ISO 6946:2017, conventional surface resistances: Rsi 0.10 m²K/W for
//   heat flowing upwards, 0.13 horizontally, 0.17 downwards; Rse 0.04.
// - EN ISO 10077-2:2017, boundary conditions for frames: interior 20 °C with
//   Rsi 0.13 m²K/W (0.20 where radiation and convection are reduced, in edges
//   and corners), exterior 0 °C with Rse 0.04 m²K/W.
// - EN ISO 13788:2012, surface temperature to avoid critical surface humidity
//   and condensation: Rsi 0.25 m²K/W on opaque elements (the temperature
//   factor is independent of the two temperatures, 20 °C and 0 °C here).
//
// No passive-house set is published in a form that can be cited here: its
// library is written empty.
//
// Run under a display (the library's tree is a window):
//   xvfb-run -a build/customWXWidgets/wxTorviBoundaryPanel/make_boundary_libraries resources

#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"

#include "heat_conduction_2d/Boundary.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

using TorviKastelworksWidgets::BoundaryTreeLibrary;
using NodePtr = BoundaryTreeLibrary::NodePtr;

struct Condition
{
    const wchar_t* english;
    const wchar_t* italian;
    double airTemperature;    // °C
    double flowsResistance;   // m²K/W, heat flow and U-values
    double surfaceResistance; // m²K/W, surface condensation and mould
    ci::math::vec4<float> colour;
};

struct Folder
{
    const wchar_t* english;
    const wchar_t* italian;
    std::vector<Condition> conditions;
};

const ci::math::vec4<float> warm(0.9f, 0.3f, 0.2f, 1.0f);
const ci::math::vec4<float> cold(0.2f, 0.4f, 0.9f, 1.0f);

const std::vector<Folder>& folders()
{
    static const std::vector<Folder> all = {
        {L"EN ISO 6946",
         L"EN ISO 6946",
         {{L"Interior, heat flow upwards", L"Interno, flusso ascendente", 20.0, 0.10, 0.10, warm},
          {L"Interior, heat flow horizontal", L"Interno, flusso orizzontale", 20.0, 0.13, 0.13, warm},
          {L"Interior, heat flow downwards", L"Interno, flusso discendente", 20.0, 0.17, 0.17, warm},
          {L"Exterior", L"Esterno", 0.0, 0.04, 0.04, cold}}},
        {L"EN ISO 10077-2",
         L"EN ISO 10077-2",
         {{L"Frame interior", L"Telaio, interno", 20.0, 0.13, 0.13, warm},
          {L"Frame interior, reduced radiation and convection",
           L"Telaio, interno, irraggiamento e convezione ridotti", 20.0, 0.20, 0.20, warm},
          {L"Frame exterior", L"Telaio, esterno", 0.0, 0.04, 0.04, cold}}},
        {L"EN ISO 13788",
         L"EN ISO 13788",
         {{L"Interior, surface condensation and mould", L"Interno, condensa superficiale e muffa", 20.0, 0.25,
           0.25, warm},
          {L"Exterior", L"Esterno", 0.0, 0.04, 0.04, cold}}},
    };
    return all;
}

NodePtr folderNode(const std::wstring& name)
{
    auto node = boost::make_shared<BoundaryTreeLibrary::Node>();
    node->subtree = true;
    node->value.setName(name);
    return node;
}

NodePtr conditionNode(const Condition& condition, bool italian)
{
    ci::ParameterMap map;
    ci::heat_conduction_2d::Boundary::makeDefault(map);
    // Sent onto a boundary, an item keeps that boundary's id.
    map.erase("id");
    ci::set_param("name", map, std::wstring(italian ? condition.italian : condition.english));
    ci::set_param("color", map, condition.colour);
    for (const std::string& variant : ci::heat_conduction_2d::Boundary::getVariants())
    {
        ci::ParameterMap* sub = nullptr;
        if (!ci::get_param(variant.c_str(), map, sub) || sub == nullptr)
            continue;
        ci::set_param("base", *sub, std::string("none"));
        ci::set_param("air_temperature_type", *sub, std::string("fixed"));
        ci::set_param("air_temperature", *sub, condition.airTemperature);
        ci::set_param("surface_resistance_type", *sub, std::string("fixed"));
        ci::set_param("surface_resistance", *sub,
                      variant == "flows" ? condition.flowsResistance : condition.surfaceResistance);
    }
    auto node = boost::make_shared<BoundaryTreeLibrary::Node>();
    node->value.setParameterMap(map);
    return node;
}

NodePtr defaultLibrary(bool italian)
{
    NodePtr root = folderNode(italian ? L"Condizioni al contorno" : L"Default boundaries");
    for (const Folder& folder : folders())
    {
        NodePtr node = folderNode(italian ? folder.italian : folder.english);
        for (const Condition& condition : folder.conditions)
            node->children.push_back(conditionNode(condition, italian));
        root->children.push_back(node);
    }
    return root;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    const wxString resources = wxString::FromUTF8(argv[1]);
    int toolkitArgc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "The toolkit did not start: is there a display?\n");
        return 1;
    }
    ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
    int status = 0;
    {
        wxFrame frame(nullptr, wxID_ANY, "boundary libraries");
        auto* tree = new BoundaryTreeLibrary(&frame, wxID_ANY, false);
        // The interface languages of the "language" setting.
        for (const char* language : {"en_US", "it_IT", "fr_FR", "es_ES"})
        {
            const bool italian = std::string(language) == "it_IT";
            const wxString folder = resources + "/Data/" + language;
            if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
                !tree->saveLibrary(folder + "/boundaries.bin", BoundaryTreeLibrary::Binary,
                                   defaultLibrary(italian)) ||
                !tree->saveLibrary(folder + "/phiBoundaries.bin", BoundaryTreeLibrary::Binary,
                                   folderNode(L"PHI boundaries")))
            {
                std::fprintf(stderr, "Could not write the libraries of %s\n", language);
                status = 1;
            }
        }
    }
    wxEntryCleanup();
    return status;
}
