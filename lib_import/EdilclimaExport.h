#pragma once

// The outgoing side of the Edilclima exchange: condensation and surface
// results as Edilclima XML elements, and the two export entries of the main
// window. Nothing here writes into the exchange folder; whatever writes a file
// there later goes through Veltrin::ReplacingFile (app/ReplacingFile.h), so
// that Edilclima never reads a half-written file.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tinyxml2
{
class XMLDocument;
class XMLNode;
} // namespace tinyxml2

namespace ci
{
class ParameterMapAlgorithmValidator;
}

namespace ci::heat_conduction_2d
{
template <class T> class SimulationResultGUIManagerBase;
}

namespace Veltrin
{

class GLCanvas;
class ViewsGUIManager;

// Appends to `parent` the elements of the results that are present, each
// named with `suffix`: fRsi and surface minima, the internal humidity type
// and the months of the main coupling. Missing or mistyped values only leave
// their elements out.
void exportCondensationSimulationResults(const ci::ParameterMap& results, const std::string& suffix,
                                         const boost::shared_ptr<tinyxml2::XMLDocument>& document,
                                         tinyxml2::XMLNode* parent);

// The export entries of the main window; this edition exports nothing to
// Edilclima, so both answer false.
bool exportEdilclima(
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& simulator,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>& results,
    GLCanvas* canvas, const boost::shared_ptr<ViewsGUIManager>& views);
bool exportEdilclimaZip(
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& simulator,
    const boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>& results,
    GLCanvas* canvas, const boost::shared_ptr<ViewsGUIManager>& views, const std::string& path);

} // namespace Veltrin
