// One section of a 3D project written as a 2D project file: a new 2D document
// receives the section through the project merger, with the section's
// settings and global parameters, and saves itself.

#include "ProjectData3D.h"

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Merger.h"
#include "SimulationContext.h"
#include "View.h"

#include "ProcessLog.h"
#include "ValidatorGraphInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <exception>
#include <string>
#include <utility>

namespace Veltrin
{

namespace
{

using LinesGraph2D = ci::geometry::LinesGraph2D;
using AreasGraph2D = ci::geometry::AreasGraph2D;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;

template <class G> boost::shared_ptr<G> graphOf(const NodePtr& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
parameterNode(const NodePtr& dictionaryNode, const std::string& key, const std::string& subKey)
{
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(dictionaryNode);
    if (!dictionary)
        return {};
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator(key, subKey).lock());
}

// Copies the parameter map of one settings node from `from` to `to`; false when either lacks it.
bool copySettings(const NodePtr& from, const NodePtr& to, const std::string& key, const std::string& subKey)
{
    const auto source = parameterNode(from, key, subKey);
    const auto target = parameterNode(to, key, subKey);
    if (!source || !target)
        return false;
    target->setParameterMap(source->getParameterMap(), true);
    return true;
}

} // namespace

bool ProjectData3D::saveSection(const std::wstring& path, int section, int flags)
{
    if (section < 0 || section >= getNumSections())
    {
        errorLog() << "Section " << section << " cannot be saved as a 2D project: the project has "
                   << getNumSections() << " sections.\n";
        return false;
    }
    const boost::shared_ptr<ProjectData> project2D(new ProjectData(
        m_simulationContext->getClimaticCountries(), m_applicationSettings, m_projectDataSettings));
    project2D->clear(true, false, std::string());
    project2D->setSaveReportFunction(m_saveReportFunction);
    project2D->setLoadReportFunction(m_loadReportFunction);
    const auto& graph2D = *project2D->getValidatorGraph();

    // The section brings its own conditions: none of the new document's stays.
    if (const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            graph2D.getDictionaryValidator(0, 0, 0)))
        dictionary->disconnect("boundaries");

    try
    {
        using SyncValidator = Merger::LinesEditor::sync_validator_t;
        const auto sync =
            boost::dynamic_pointer_cast<SyncValidator>(graph2D.getGroupsCyclesSyncValidator(0, 0));
        const auto lines = graphOf<LinesGraph2D>(graph2D.getConstructionLinesValidator(0));
        const auto pslgLines = graphOf<LinesGraph2D>(graph2D.getPSLGConstructionLinesValidator(0));
        const auto areas = graphOf<AreasGraph2D>(graph2D.getAreasValidator(0, 0));
        if (!sync || !lines || !pslgLines || !areas)
            throw std::runtime_error("the new 2D project lacks its section's editors' graphs");
        const auto linesEditor = boost::make_shared<Merger::LinesEditor>(
            nullptr, lines, nullptr, Merger::LinesEditor::sync_validators_t{sync}, 0, 120, 0.0001, true);
        const auto areasEditor = boost::make_shared<Merger::AreasEditor>(nullptr, pslgLines, areas, sync, 0);

        // The merger would bring the views of every section and of the 3D
        // model; only the exported section's go into its 2D project, below.
        const ci::ParameterMap options{{"views", false}};
        Merger merger(project2D, boost::static_pointer_cast<ProjectData>(shared_from_this()),
                      boost::shared_ptr<ReportTagFactory>(), linesEditor, areasEditor, options,
                      Merger::WarningCallback());
        if (!merger.addMesh(0, section) || !merger.merge(0, 0, 0, 0, section, 0, 0, 0, false))
            throw std::runtime_error("the merger refused the section");
    }
    catch (const std::exception& error)
    {
        errorLog() << "Section " << section << " was not saved as a 2D project: " << error.what()
                   << ". No file was written.\n";
        return false;
    }

    const auto& graph3D = getValidatorGraph3D();
    const NodePtr from = graph3D.getDictionaryValidator(section, 0, 0);
    const NodePtr to = graph2D.getDictionaryValidator(0, 0, 0);
    copySettings(from, to, "settings", "rendering");
    copySettings(from, to, "algorithm_parameters", "simulation");
    const auto fromGlobal = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        graph3D.getGlobalParametersValidator(section));
    const auto toGlobal = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        graph2D.getGlobalParametersValidator(0));
    if (fromGlobal && toGlobal)
        toGlobal->setParameterMap(fromGlobal->getParameterMap(), true);
    project2D->setFeatureParams(m_featureParams);
    for (const ViewPtr& view : m_views)
        if (view && view->m_viewSettings.m_iSection == section)
        {
            // As the merger copies views: without the labels' per-view order, which belongs to this project.
            View copy(*view);
            copy.m_orderedLabels.clear();
            copy.m_viewSettings.m_iSection = 0;
            project2D->insertView(copy, static_cast<int>(project2D->getViews().size()));
        }
    return project2D->save(path, flags);
}

} // namespace Veltrin
