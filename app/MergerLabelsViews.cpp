// The labels, saved views and settings of a merge.

#include "Merger.h"

#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "MergerSections.h"
#include "ProjectData.h"
#include "View.h"

#include "heat_conduction_2d/BoundaryDictionaryKeys.h"

#include <boost/make_shared.hpp>

namespace Veltrin
{

namespace
{

// Entries are looked up by group and then name, so the layer names are the entry "layer_names"
// inside the group "labels_info".
const char* const labelsGroup = "labels";
const char* const labelsInfoGroup = "labels_info";
const char* const layerNamesKey = "layer_names";

// Replaces the contents of the target node and leaves the node itself filed where it is.
void copyParameters(const ci::ParameterMapAlgorithmValidator& from, ci::ParameterMapAlgorithmValidator& to)
{
    to.setParameterMap(from.getParameterMap(), true);
}

} // namespace

void Merger::mergeLabels(const Sections& s)
{
    // A snapshot: the target group may be the source group.
    const auto labels = s.sourceDictionary->getValidators(labelsGroup);
    for (const auto& entry : labels)
    {
        // An entry of another kind casts to null and is skipped.
        const auto label = boost::dynamic_pointer_cast<LabelValidator>(
            boost::shared_ptr<ci::AlgorithmValidator>(entry.second));
        if (!label)
            continue;
        const auto clone = label->cloneDisconnected();
        clone->setReportTagFactory(m_reportTagFactory);
        std::wstring name;
        // The name is requested inside the loop, so the dictionary passed in already holds the
        // clones connected by earlier passes.
        LabelGUIManager::getNewLabelName(name, s.targetDictionary);
        s.targetDictionary->connect(clone, labelsGroup, LabelGUIManager::labelKey(name));
    }

    // A source without layer names leaves those of the target as they are.
    if (const auto layerNames = parametersEntry(*s.sourceDictionary, labelsInfoGroup, layerNamesKey))
    {
        // The copy is complete before the old entry is disconnected, which matters when both
        // dictionaries are one.
        const auto copy = boost::make_shared<ci::ParameterMapAlgorithmValidator>();
        copy->setDescriptors(layerNames->getDescriptors());
        copy->setParameterMap(layerNames->getParameterMap(), true);
        s.targetDictionary->disconnect(labelsInfoGroup, layerNamesKey);
        s.targetDictionary->connect(copy, labelsInfoGroup, layerNamesKey);
    }
}

void Merger::mergeViews(int targetSection, bool copySettings)
{
    for (const auto& view : m_sourceProject->getViews())
    {
        if (!view)
            continue;
        // The ordered labels belong to the source's report pages, whose labels are not these.
        View copy(*view);
        copy.m_orderedLabels.clear();
        // Whichever section the source view showed, its copy shows the target section.
        copy.m_viewSettings.m_iSection = targetSection;
        // The size is read again for each view, so each copy is appended: with 3 views the index
        // is 3, the highest insertView accepts.
        m_targetProject->insertView(copy, static_cast<int>(m_targetProject->getViews().size()));
    }
    if (copySettings)
        m_targetProject->setViewsParams(m_sourceProject->getViewsParams());
}

void Merger::mergeSettings(const Sections& s)
{
    using ci::heat_conduction_2d::algorithmParametersDictionaryGroup;
    // The entries are dereferenced without a test here; this relies on the check that merge makes
    // before its first change.
    copyParameters(*parametersEntry(*s.sourceDictionary, "settings", "rendering"),
                   *parametersEntry(*s.targetDictionary, "settings", "rendering"));
    copyParameters(*parametersEntry(*s.sourceDictionary, algorithmParametersDictionaryGroup, "simulation"),
                   *parametersEntry(*s.targetDictionary, algorithmParametersDictionaryGroup, "simulation"));
    copyParameters(*s.sourceGlobal, *s.targetGlobal);
    // Replaces the whole feature map of the target; within one project there is nothing to copy.
    if (m_targetProject != m_sourceProject)
        m_targetProject->setFeatureParams(m_sourceProject->getFeatureParams());
}

} // namespace Veltrin
