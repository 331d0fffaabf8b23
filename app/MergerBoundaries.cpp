// The boundary part of a merge: the source conditions arrive in the target
// dictionary without disturbing the target's own (an equal condition is
// reused, any other one is added under a free id), base references and
// couples follow the new ids, and the source's assignment of conditions to
// arches is laid over the target's rebuilt boundary graph.

#include "Merger.h"

#include "CavityCyclesInst.h"
#include "MergerSections.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "heat_conduction_2d/FreeBoundaryId.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace Veltrin
{

namespace
{

using ci::heat_conduction_2d::algorithmParametersDictionaryGroup;
using ci::heat_conduction_2d::boundariesDictionaryGroup;
using ci::heat_conduction_2d::Boundary;
using ci::heat_conduction_2d::boundaryCouplingKey;
using ci::heat_conduction_2d::boundaryDictionaryKey;

// The target id of a source id; -1 (no condition) for an id the merge does
// not know, so that nothing is ever attached to an unrelated condition.
int mappedId(const Merger::BoundaryIdMap& idMap, int id)
{
    const auto it = idMap.find(id);
    return it == idMap.end() ? -1 : it->second;
}

int intOr(const ci::ParameterMap& map, const char* key, int byDefault)
{
    int value = byDefault;
    ci::get_param<int>(key, map, value);
    return value;
}

boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
requiredEntry(const ci::DictionaryAlgorithmValidator& dictionary, const char* group, const char* name)
{
    const auto node = parametersEntry(dictionary, group, name);
    if (!node)
        throw std::runtime_error("Unsupported file format");
    return node;
}

} // namespace

void Merger::checkMergedBoundary(const BoundaryNodePtr& boundary, VisitedBoundaries visited,
                                 BoundaryIdMap& idMap,
                                 const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& targetDictionary,
                                 const BoundaryEntries& sourceBoundaries) const
{
    ci::ParameterMap copy = boundary->getParameterMap();
    const int own = ci::iparam("id", copy);
    // Merged already (as the base of one merged before): merging it again
    // would file a second copy, whose base the cut of a circular chain has
    // left differing from the first.
    if (idMap.count(own) != 0 || !visited.insert(boundary).second)
        return;
    const auto& targetBoundaries = targetDictionary->getValidators(boundariesDictionaryGroup);
    for (const std::string& variant : Boundary::getVariants())
    {
        ci::ParameterMap sub;
        if (!ci::get_param(variant.c_str(), copy, sub))
            continue;
        const int base = intOr(sub, "base_boundary_id", -1);
        if (base == own)
            sub.erase("base_boundary_id");
        else if (base != -1)
        {
            BoundaryNodePtr found;
            for (const auto& entry : sourceBoundaries)
            {
                const auto node = boost::dynamic_pointer_cast<const ci::ParameterMapAlgorithmValidator>(
                    boost::shared_ptr<ci::AlgorithmValidator>(entry.second));
                if (node && ci::iparam("id", node->getParameterMap()) == base)
                {
                    found = node;
                    break;
                }
            }
            if (!found)
                continue; // a base the source does not hold stays as it is
            checkMergedBoundary(found, visited, idMap, targetDictionary, sourceBoundaries);
            // No entry: the base lies on the current path, and the circle is cut here.
            sub["base_boundary_id"] = mappedId(idMap, base);
        }
        copy[variant] = sub;
    }

    for (const auto& entry : targetBoundaries)
    {
        const auto node = boost::dynamic_pointer_cast<const ci::ParameterMapAlgorithmValidator>(
            boost::shared_ptr<ci::AlgorithmValidator>(entry.second));
        if (node && Boundary::equal(copy, node->getParameterMap()))
        {
            idMap[own] = ci::iparam("id", node->getParameterMap());
            return;
        }
    }

    const int id =
        ci::heat_conduction_2d::freeBoundaryId(*targetDictionary, static_cast<int>(targetBoundaries.size()));
    idMap[own] = id;
    copy["id"] = id;
    const auto added =
        boost::make_shared<ci::ParameterMapAlgorithmValidator>("boundary", Boundary::getParamDescriptors());
    added->setParameterMap(copy, true);
    targetDictionary->connect(added, boundariesDictionaryGroup, boundaryDictionaryKey(id));
}

void Merger::mergeBoundaries(const Sections& s, double tolerance, bool copySettings)
{
    BoundaryIdMap idMap;
    // A copy: when target and source are one dictionary the group grows below.
    const BoundaryEntries sourceBoundaries = s.sourceDictionary->getValidators(boundariesDictionaryGroup);
    for (const auto& entry : sourceBoundaries)
    {
        const auto node = boost::dynamic_pointer_cast<const ci::ParameterMapAlgorithmValidator>(
            boost::shared_ptr<ci::AlgorithmValidator>(entry.second));
        if (node)
            checkMergedBoundary(node, VisitedBoundaries(), idMap, s.targetDictionary, sourceBoundaries);
    }

    s.targetPSLGBoundary->invalidate();
    s.targetPSLGBoundary->validate();
    const auto targetGraph = s.targetBoundaryGraph();

    ci::geometry::BoundaryGraph2D translated(*s.sourceBoundaryGraph());
    for (auto* arch : translated.getArches())
        if (arch->boundaryID != -1)
            arch->boundaryID = mappedId(idMap, arch->boundaryID);

    mergeCouples(s, idMap);

    ci::geometry::preserveBoundary(translated, *targetGraph, 2.0 * tolerance, false);
    s.targetBoundary->invalidate();

    if (copySettings)
        if (const auto source =
                parametersEntry(*s.sourceDictionary, algorithmParametersDictionaryGroup, "pslg_boundary"))
            requiredEntry(*s.targetDictionary, algorithmParametersDictionaryGroup, "pslg_boundary")
                ->setParameterMap(source->getParameterMap(), true);
}

void Merger::mergeCouples(const Sections& s, BoundaryIdMap& idMap) const
{
    const auto target =
        requiredEntry(*s.targetDictionary, algorithmParametersDictionaryGroup, boundaryCouplingKey);
    const auto source =
        requiredEntry(*s.sourceDictionary, algorithmParametersDictionaryGroup, boundaryCouplingKey);
    ci::ParameterMap merged = target->getParameterMap();
    const ci::ParameterMap& from = source->getParameterMap();

    std::vector<ci::ParameterMap> couples;
    ci::get_param("couples", merged, couples);
    const int targetIntExt = intOr(merged, "int_ext_couple", -1);
    std::vector<ci::ParameterMap> sourceCouples;
    ci::get_param("couples", from, sourceCouples);
    const int sourceIntExt = intOr(from, "int_ext_couple", -1);

    for (std::size_t i = 0; i < sourceCouples.size(); ++i)
    {
        const int internal = mappedId(idMap, intOr(sourceCouples[i], "internal_id", 0));
        const int external = mappedId(idMap, intOr(sourceCouples[i], "external_id", 0));
        if (internal == -1 || external == -1)
            continue; // it names a condition the source does not hold
        std::size_t j = 0;
        while (j < couples.size() && !(intOr(couples[j], "internal_id", 0) == internal &&
                                       intOr(couples[j], "external_id", 0) == external))
            ++j;
        if (j == couples.size())
            couples.push_back(ci::ParameterMap{{"internal_id", internal}, {"external_id", external}});
        if (targetIntExt == -1 && sourceIntExt == static_cast<int>(i))
            merged["int_ext_couple"] = static_cast<int>(j);
    }
    merged["couples"] = couples;
    target->setParameterMap(merged, true);
}

} // namespace Veltrin
