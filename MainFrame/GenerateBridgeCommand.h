#pragma once

// The command behind Edit > "Generate bridge...": the generator dialog on a
// copy of a generator input, and after its OK the previewed detail installed
// into one section of a project.

#include "BridgeGeneratorInput.h"
#include "BridgeGeneratorOutput.h"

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

// What the user confirmed in the generator: the input as edited and the
// detail its preview showed.
struct ConfirmedBridge
{
    BridgeGeneratorInput input;
    BridgeGeneratorOutput detail;
};

// Shows the generator dialog modally on a copy of `input` with images of its
// own, so that nothing the dialog does (a texture taken from the materials
// library included) reaches the project the input came from; the two
// libraries are lent to it and given back also when an exception leaves the
// call. True when the user confirmed with OK; `confirmed` then holds what to
// install.
bool showBridgeGenerator(
    wxWindow* parent, TorviKastelworksWidgets::TorviConstructionMaterialsPanel* materialsPanel,
    TorviKastelworksWidgets::TorviBoundaryPanel* boundaryPanel, const BridgeGeneratorInput& input,
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>& countries,
    ConfirmedBridge& confirmed);

// Puts a confirmed detail into the project, which the caller has cleared:
// the input is stored (whatever the installation does: it is the user's
// work), its textures become the project's images, and `install` puts the
// detail into the target. A refused installation says why under `parent`.
// True when the detail was installed.
bool installConfirmedBridge(wxWindow* parent, const ConfirmedBridge& confirmed,
                            const boost::shared_ptr<ProjectData>& project, const BridgeTarget& target,
                            const BridgeInstallation& install = &installBridge);

} // namespace Veltrin
