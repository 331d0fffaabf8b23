#pragma once

// The command behind Edit > "Generate bridge...": the generator dialog on a
// copy of the project's stored generator input, and on OK the previewed
// detail installed into one section of the project.

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class wxWindow;

namespace ci
{
class ParameterMapAlgorithmValidator;
class UnitsManager;
} // namespace ci
namespace ci::heat_conduction_2d
{
class ClimaticCountry;
}
namespace TorviKastelworksWidgets
{
class TorviBoundaryPanel;
class TorviConstructionMaterialsPanel;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

class BridgeGeneratorOutput;
class ProjectData;

// Where a confirmed detail goes: the section, its elements group, areas set
// and boundary, with the section's global-parameters node.
struct BridgeTarget
{
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> globalParameters;
    int section = 0;
    int elementsGroup = 0;
    int areas = 0;
    int boundary = 0;
};

// Installs a detail into the project; false with the reason in `error` when
// it installed nothing.
using BridgeInstallation = boost::function<bool(const BridgeGeneratorOutput& detail,
                                                const boost::shared_ptr<ProjectData>& project,
                                                const BridgeTarget& target, std::wstring& error)>;

// The installation step over the project's validator graph, validated once.
bool installBridge(const BridgeGeneratorOutput& detail, const boost::shared_ptr<ProjectData>& project,
                   const BridgeTarget& target, std::wstring& error);

// Shows the generator dialog modally on a copy of the project's stored input,
// with the two libraries lent to it, and on OK installs the detail the
// preview shows. The project's input is replaced by the dialog's in every
// outcome but Cancel, which stores the unchanged copy. True only when a
// detail was installed; a refused installation shows why under `parent`.
// The libraries are given back also when an exception leaves the command.
bool generateBridge(wxWindow* parent, TorviKastelworksWidgets::TorviConstructionMaterialsPanel* materialsPanel,
                    TorviKastelworksWidgets::TorviBoundaryPanel* boundaryPanel,
                    const boost::shared_ptr<ProjectData>& project,
                    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& globalParameters,
                    const boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>& countries,
                    int section, int elementsGroup, int areas, int boundary);
// The same with another installation (tests put a double in its place).
bool generateBridge(wxWindow* parent, TorviKastelworksWidgets::TorviConstructionMaterialsPanel* materialsPanel,
                    TorviKastelworksWidgets::TorviBoundaryPanel* boundaryPanel,
                    const boost::shared_ptr<ProjectData>& project,
                    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                    const boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>& countries,
                    const BridgeTarget& target, const BridgeInstallation& install);

} // namespace Veltrin
