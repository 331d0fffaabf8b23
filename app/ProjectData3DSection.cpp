// One section of a 3D project written as a 2D project file. The document is
// copied through its own archive and the copy gives up everything but the
// section, which keeps its whole pipeline with its flags and stored results:
// the file opens as the section was, results included, and the open project
// is not touched.

#include "ProjectData3D.h"

#include "LabelValidator.h"
#include "OrderedLabel.h"
#include "View.h"

#include "ProcessLog.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/serialization/nvp.hpp>

#include <exception>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace Veltrin
{

namespace
{

// The labels filed in a dictionary of the section.
std::set<const LabelValidator*> sectionLabels(const ProjectData::ValidatorGraph2D& graph)
{
    std::set<const LabelValidator*> labels;
    for (int areas = 0; areas < graph.getNumAreasValidators(0); ++areas)
        for (int boundary = 0; boundary < graph.getNumBoundaryValidators(0, areas); ++boundary)
            if (const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
                    graph.getDictionaryValidator(0, areas, boundary)))
                for (const auto& entry : dictionary->getValidators("labels"))
                    if (const auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
                        labels.insert(label.get());
    return labels;
}

// A view's report page keeps only the labels the section holds; an entry that
// followed a dropped one follows the nearest kept entry above it.
void keepSectionLabels(View& view, const std::set<const LabelValidator*>& labels)
{
    const auto kept = [&labels](const boost::shared_ptr<OrderedLabel>& entry)
    { return entry && labels.count(entry->label.get()) > 0; };
    View::OrderedLabels ordered;
    for (const auto& [position, entry] : view.m_orderedLabels)
    {
        if (!kept(entry))
            continue;
        boost::shared_ptr<OrderedLabel> previous = entry->prevOrderedLabel;
        while (previous && !kept(previous))
            previous = previous->prevOrderedLabel;
        entry->prevOrderedLabel = previous;
        ordered.emplace(position, entry);
    }
    view.m_orderedLabels.swap(ordered);
}

} // namespace

boost::shared_ptr<ProjectData3D> ProjectData3D::copyThroughArchive()
{
    refreshScripts();
    std::stringstream bytes(std::ios::in | std::ios::out | std::ios::binary);
    // Copying is no save: the project keeps its marks.
    withMarksKept(
        [&]
        {
            boost::archive::binary_oarchive ar(bytes, 0);
            ar << boost::serialization::make_nvp("project", static_cast<const ProjectData3D&>(*this));
        });
    const boost::shared_ptr<ProjectData3D> copy = createLoadTarget3D();
    {
        ci::serialization::CheckedBinaryIArchive ar(bytes, 0);
        ar >> boost::serialization::make_nvp("project", *copy);
    }
    return copy;
}

bool ProjectData3D::fitsOneSectionFile() const
{
    if (getNumSections() != 1)
        return false;
    const ValidatorGraph3D& graph = getValidatorGraph3D();
    const auto stack = graph.getExtrusionValidator();
    if (stack && stack->getGraphExtrusionInput() && stack->getGraphExtrusionInput()->size() > 0)
        return false;
    for (const ViewPtr& view : m_views)
        if (view && view->m_viewSettings.m_iSection != 0)
            return false;
    const auto model = graph.get3DDictionaryValidator();
    return !model || model->getValidators("labels").empty();
}

bool ProjectData3D::saveSection(const std::wstring& path, int section, int flags)
{
    m_saveFailure.clear();
    if (section < 0 || section >= getNumSections())
    {
        m_saveFailure = "the project has no component " + std::to_string(section + 1);
        errorLog() << "Section " << section << " cannot be saved as a 2D project: the project has "
                   << getNumSections() << " sections.\n";
        return false;
    }
    boost::shared_ptr<ProjectData> project2D;
    try
    {
        const boost::shared_ptr<ProjectData3D> copy = copyThroughArchive();
        copy->getValidatorGraph3D().releaseSection(section);
        Views views;
        for (const ViewPtr& view : copy->m_views)
            if (view && view->m_viewSettings.m_iSection == section)
            {
                view->m_viewSettings.m_iSection = 0;
                views.push_back(view);
            }
        const auto labels = sectionLabels(*copy->getValidatorGraph());
        for (const ViewPtr& view : views)
            keepSectionLabels(*view, labels);
        copy->m_views.swap(views);
        project2D = takeOverAsProject2D(*copy, copy->getValidatorGraph3D());
        project2D->setSaveReportFunction(m_saveReportFunction);
    }
    catch (const std::exception& error)
    {
        m_saveFailure = std::string("the component could not be copied: ") + error.what();
        errorLog() << "Section " << section << " was not saved as a 2D project: " << error.what()
                   << ". No file was written.\n";
        return false;
    }
    const bool written = project2D->save(path, flags);
    m_saveFailure = project2D->getSaveFailure();
    return written;
}

} // namespace Veltrin
