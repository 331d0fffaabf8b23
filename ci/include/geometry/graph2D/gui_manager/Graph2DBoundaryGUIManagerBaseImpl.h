/*
 * Keeps a section's numbered list of boundary conditions in a validator dictionary, where each
 * condition is a parameter-map node identified by its "id" value rather than by its sub-key. The
 * ids must run from 0 to n - 1 without gaps, because a new condition takes the current count as
 * its id. Removing and swapping rewrite ids, file the nodes again under matching sub-keys, then
 * call the geometry hook and last the change notifiers. Coupling, grouping, timing and resistance
 * settings are single nodes looked up by key in algorithmParametersDictionaryGroup.
 */
#pragma once

// Member definitions of ci::geometry::Graph2DBoundaryGUIManagerBase. Included
// by the instantiation unit in lib_gui_manager; everybody else includes
// Graph2DBoundaryGUIManagerInst.h.

#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphologyBase.h"
#include "geometry/graph2D/gui_manager/Graph2DGUIManagerBaseImpl.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace ci::geometry
{

namespace boundary_gui_manager_detail
{

using BoundaryNode = boost::shared_ptr<ci::ParameterMapAlgorithmValidator>;

// The condition's id; false when the map holds no number under "id".
inline bool readBoundaryID(const ci::ParameterMapAlgorithmValidator& node, int& id)
{
    const ParameterMap& map = node.getParameterMap();
    return ci::get_param("id", map, id);
}

// Locks a filed entry; an entry whose node no longer exists raises
// boost::bad_weak_ptr.
inline BoundaryNode lockBoundaryEntry(const boost::weak_ptr<ci::AlgorithmValidator>& entry)
{
    // The shared_ptr constructor throws on an expired entry, where lock() would return null. A
    // live node of another type still comes back as null from the cast, so callers test the result
    // before reading the id.
    const boost::shared_ptr<ci::AlgorithmValidator> node(entry);
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node);
}

} // namespace boundary_gui_manager_detail

template <class T>
Graph2DBoundaryGUIManagerBase<T>::Graph2DBoundaryGUIManagerBase(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary,
    const ParameterMap& defaultBoundary, const DescriptorList& boundaryDescriptors,
    const DescriptorList& couplingDescriptors, const DescriptorList& groupingDescriptors)
    : Graph2DGUIManagerBase<T>(unitsManager), dictionary(dictionary), defaultParameters(defaultBoundary),
      boundaryDescriptors(boundaryDescriptors), couplingDescriptors(couplingDescriptors),
      groupingDescriptors(groupingDescriptors)
{
    // The other methods use the dictionary without testing it, so a null one has to be rejected
    // here.
    if (!dictionary)
        throw std::invalid_argument("boundary editor: the section has no validator dictionary");
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::clear()
{
    Graph2DGUIManagerBase<T>::clear();
    startOperation(OperationNone);
    currentOperationStep = 0;
    resetMorphology();
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::stopOperations()
{
    startOperation(OperationNone);
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::invalidateUI()
{
    this->invalidateRenderingData();
    resetMorphology();
    startOperation(OperationNone);
}

// Runs the notifiers in the order they were added. One added during the run is first called at the
// next change, and an exception from one keeps those after it from running.
template <class T> void Graph2DBoundaryGUIManagerBase<T>::notifyGeometryChange()
{
    // From a copy: a notifier may change the list while it runs.
    const std::vector<notifier_t> notifiers = geometryChangeNotifiers;
    for (const notifier_t& notifier : notifiers)
        notifier();
}

template <class T>
void Graph2DBoundaryGUIManagerBase<T>::addGeometryChangeNotifier(const notifier_t& notifier)
{
    // An empty function would throw out of every later change.
    if (notifier)
        geometryChangeNotifiers.push_back(notifier);
}

// Replaces the whole map of one condition and ignores an id that no node carries. The id argument
// overrides any "id" in the given map, so a map copied from another condition cannot introduce a
// duplicate number.
template <class T> void Graph2DBoundaryGUIManagerBase<T>::setBoundary(int id, const ParameterMap& map)
{
    const auto node = findBoundaryNode(id);
    if (!node)
        return;
    ParameterMap stored = map;
    ci::set_param("id", stored, id);
    // Stored without comparison, as in addBoundary, so that keys the descriptors do not describe
    // are kept as well.
    node->setParameterMap(stored, false);
}

// Resetting the step together with the mode keeps a new operation from starting halfway through
// the steps of the previous one.
template <class T> void Graph2DBoundaryGUIManagerBase<T>::startOperation(OperationMode mode)
{
    Graph2DGUIManagerBase<T>::startOperation();
    currentOperationMode = mode;
    currentOperationStep = 0;
}

template <class T> int Graph2DBoundaryGUIManagerBase<T>::addBoundary(const std::wstring& name)
{
    using ci::heat_conduction_2d::boundariesDictionaryGroup;
    // With conditions 0, 1 and 2 in place the count is 3, so the new one becomes 3. This gives a
    // free id only while the numbering has no gaps; with ids 0 and 2 the count would be 2, which
    // is taken.
    const int id = getNumBoundaries();
    const auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>("boundary", boundaryDescriptors);
    ParameterMap map = defaultParameters;
    // Written after the defaults are copied, so an id or name among the defaults does not survive.
    ci::set_param("id", map, id);
    ci::set_param("name", map, name);
    // Without comparison: the new node starts from the descriptors' defaults,
    // and a comparison that sees no difference under the descriptors would
    // leave out the keys they do not describe.
    node->setParameterMap(map, false);
    dictionary->connect(node, boundariesDictionaryGroup, ci::heat_conduction_2d::boundaryDictionaryKey(id));
    return id;
}

template <class T> int Graph2DBoundaryGUIManagerBase<T>::getNumBoundaries() const
{
    return static_cast<int>(
        dictionary->getValidators(ci::heat_conduction_2d::boundariesDictionaryGroup).size());
}

// Takes one condition out and closes the gap it leaves: removing 1 from 0, 1, 2, 3 turns 2 into 1
// and 3 into 2. The dictionary is fully renumbered before the arches are touched and the notifiers
// run, so both see the new list.
template <class T> void Graph2DBoundaryGUIManagerBase<T>::removeBoundary(int id)
{
    using boundary_gui_manager_detail::BoundaryNode;
    using boundary_gui_manager_detail::lockBoundaryEntry;
    using boundary_gui_manager_detail::readBoundaryID;
    using ci::heat_conduction_2d::boundariesDictionaryGroup;

    // -1 is no condition; other negative ids would renumber every condition
    // below 0.
    if (id < 0)
        return;
    // A copy of the list, since the loops below disconnect and would otherwise change the
    // container they walk through. The entries in it are weak and keep no node alive.
    const ci::DictionaryAlgorithmValidator::SubDictionary entries =
        dictionary->getValidators(boundariesDictionaryGroup);

    for (const auto& [key, entry] : entries)
    {
        const BoundaryNode node = lockBoundaryEntry(entry);
        int nodeID = 0;
        if (node && readBoundaryID(*node, nodeID) && nodeID == id)
        {
            dictionary->disconnect(boundariesDictionaryGroup, key);
            break;
        }
    }

    // Every renumbered node is unfiled before any is filed again, so that no
    // sub-key is ever taken twice; the map keeps them alive meanwhile.
    std::multimap<int, BoundaryNode> renumbered;
    for (const auto& [key, entry] : entries)
    {
        // Uses lock() rather than lockBoundaryEntry: the node disconnected above may already be
        // destroyed while its entry is still in the copy, and that must be skipped instead of
        // raising an exception.
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.lock());
        int nodeID = 0;
        if (!node || !readBoundaryID(*node, nodeID) || nodeID <= id)
            continue;
        node->setParam("id", nodeID - 1);
        dictionary->disconnect(boundariesDictionaryGroup, key);
        // The key is the new id, so the nodes are filed again in ascending order. A multimap keeps
        // both nodes if a damaged list holds the same id twice; a map would drop one of them.
        renumbered.emplace(nodeID - 1, node);
    }
    for (const auto& [newID, node] : renumbered)
        dictionary->connect(node, boundariesDictionaryGroup,
                            ci::heat_conduction_2d::boundaryDictionaryKey(newID));

    removeBoundaryOnGeometry(id);
    notifyGeometryChange();
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::removeAllBoundaries()
{
    using boundary_gui_manager_detail::lockBoundaryEntry;
    using boundary_gui_manager_detail::readBoundaryID;
    // Takes away condition 0 until the list is empty. Ids 2 and 3 alone would first move to 1 and
    // 2, then to 0 and 1, and from then on each round removes one. Every round goes through
    // removeBoundary, so the arches are renumbered and the notifiers run each time.
    while (getNumBoundaries() > 0)
    {
        const int before = getNumBoundaries();
        removeBoundary(0);
        if (getNumBoundaries() < before)
            continue;
        // Nothing had id 0: the renumbering moved the others down. Entries
        // that no renumbering brings to 0 (no id, a negative id: a damaged
        // dictionary) would keep the loop going for ever.
        bool renumberable = false;
        for (const auto& entry : dictionary->getValidators(ci::heat_conduction_2d::boundariesDictionaryGroup))
        {
            const auto node = lockBoundaryEntry(entry.second);
            int nodeID = 0;
            renumberable = renumberable || (node && readBoundaryID(*node, nodeID) && nodeID >= 0);
        }
        if (!renumberable)
            break;
    }
}

// Copies a condition to the end of the list and returns its id, or -1 if the id is outside the
// list. Cloning 1 out of three conditions gives 3, with the same name and parameters.
template <class T> int Graph2DBoundaryGUIManagerBase<T>::cloneBoundary(int id)
{
    if (id < 0 || id >= getNumBoundaries())
        return -1;
    // Taken by value, because the copy is given a new id below and the source must keep its own.
    ParameterMap copy = getBoundary(id);
    std::wstring name;
    ci::get_param("name", copy, name);
    // Files a node with the default parameters first; setBoundary then replaces its whole map with
    // the copy.
    const int newID = addBoundary(name);
    ci::set_param("id", copy, newID);
    setBoundary(newID, copy);
    return newID;
}

// The reference points into the node's own map, so it must not be used after the condition is
// removed. An unknown id yields an empty map instead of an exception.
template <class T> const ParameterMap& Graph2DBoundaryGUIManagerBase<T>::getBoundary(int id) const
{
    const auto node = findBoundaryNode(id);
    if (!node)
        return emptyParameters;
    // The dictionary keeps the node alive.
    return static_cast<const ci::ParameterMapAlgorithmValidator&>(*node).getParameterMap();
}

// Exchanges two positions in the list: with a = 0 and b = 2, the node with id 0 is filed under the
// sub-key for 2 and the other way round. Equal ids pass the range check and file the node again
// under its own number.
template <class T> void Graph2DBoundaryGUIManagerBase<T>::swapBoundariesID(int a, int b)
{
    using boundary_gui_manager_detail::BoundaryNode;
    using boundary_gui_manager_detail::lockBoundaryEntry;
    using boundary_gui_manager_detail::readBoundaryID;
    using ci::heat_conduction_2d::boundariesDictionaryGroup;

    // An id outside the list would leave a gap in the numbering.
    const int count = getNumBoundaries();
    if (a < 0 || b < 0 || a >= count || b >= count)
        return;

    // Every entry is locked before anything changes: one whose node no
    // longer exists raises boost::bad_weak_ptr with the list untouched.
    std::vector<std::pair<std::string, BoundaryNode>> nodes;
    for (const auto& [key, entry] : dictionary->getValidators(boundariesDictionaryGroup))
        nodes.emplace_back(key, lockBoundaryEntry(entry));

    std::multimap<int, BoundaryNode> moved;
    for (const auto& [key, node] : nodes)
    {
        int nodeID = 0;
        if (!node || !readBoundaryID(*node, nodeID) || (nodeID != a && nodeID != b))
            continue;
        const int newID = nodeID == a ? b : a;
        // Written into the map directly: the id change alone does not
        // invalidate the node (filing it again does).
        ci::set_param("id", node->getParameterMap(), newID);
        // Both nodes leave the dictionary before either returns, because each one's new sub-key is
        // still held by the other. The pointers in nodes and moved keep them alive in between.
        dictionary->disconnect(boundariesDictionaryGroup, key);
        moved.emplace(newID, node);
    }
    for (const auto& [newID, node] : moved)
        dictionary->connect(node, boundariesDictionaryGroup,
                            ci::heat_conduction_2d::boundaryDictionaryKey(newID));

    swapBoundariesIDOnGeometry(a, b);
    notifyGeometryChange();
}

template <class T> const ParameterMap& Graph2DBoundaryGUIManagerBase<T>::getBoundaryCoupling() const
{
    // The cast to const selects the read-only getParameterMap; the node also offers a writable
    // one, which swapBoundariesID uses. The three getters of this kind throw boost::bad_weak_ptr
    // if the section lacks the node.
    return std::as_const(*requireSectionMapNode(ci::heat_conduction_2d::boundaryCouplingKey))
        .getParameterMap();
}

template <class T> const ParameterMap& Graph2DBoundaryGUIManagerBase<T>::getBoundaryGrouping() const
{
    return std::as_const(*requireSectionMapNode(ci::heat_conduction_2d::boundaryGroupingKey))
        .getParameterMap();
}

template <class T> const ParameterMap& Graph2DBoundaryGUIManagerBase<T>::getBoundaryTiming() const
{
    return std::as_const(*requireSectionMapNode(ci::heat_conduction_2d::boundaryTimingKey)).getParameterMap();
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::setBoundaryCoupling(const ParameterMap& map)
{
    // Coupling, grouping and timing are stored with comparison, unlike the conditions themselves.
    requireSectionMapNode(ci::heat_conduction_2d::boundaryCouplingKey)->setParameterMap(map, true);
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::setBoundaryGrouping(const ParameterMap& map)
{
    requireSectionMapNode(ci::heat_conduction_2d::boundaryGroupingKey)->setParameterMap(map, true);
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::setBoundaryTiming(const ParameterMap& map)
{
    requireSectionMapNode(ci::heat_conduction_2d::boundaryTimingKey)->setParameterMap(map, true);
}

// This node is optional: without it the getter returns an empty map and the setter drops the given
// map silently, where the coupling, grouping and timing accessors throw.
template <class T> const ParameterMap& Graph2DBoundaryGUIManagerBase<T>::getBIRAParameters() const
{
    const auto node = findSectionMapNode(ci::heat_conduction_2d::boundaryIncreasedResistanceKey);
    if (!node)
        return ci::emptyParameterMap;
    return std::as_const(*node).getParameterMap();
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::setBIRAParameters(const ParameterMap& map)
{
    if (const auto node = findSectionMapNode(ci::heat_conduction_2d::boundaryIncreasedResistanceKey))
        node->setParameterMap(map, false);
}

// True if the material's additional parameters hold both "family" and "kind" and both equal the
// given strings exactly. A material lacking either key does not match, even when an empty string
// is asked for.
template <class T>
bool Graph2DBoundaryGUIManagerBase<T>::checkMaterial(const Material& material, const std::wstring& family,
                                                     const std::wstring& kind) const
{
    const ParameterMap& additional = material.m_additionalParameters;
    if (additional.empty())
        return false;
    std::wstring materialFamily;
    std::wstring materialKind;
    return ci::get_param("family", additional, materialFamily) &&
           ci::get_param("kind", additional, materialKind) && materialFamily == family &&
           materialKind == kind;
}

// Searches by the stored "id" and not by sub-key, and returns the first match or null. An expired
// entry met before the match raises boost::bad_weak_ptr.
template <class T>
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
Graph2DBoundaryGUIManagerBase<T>::findBoundaryNode(int id) const
{
    using boundary_gui_manager_detail::lockBoundaryEntry;
    using boundary_gui_manager_detail::readBoundaryID;
    for (const auto& entry : dictionary->getValidators(ci::heat_conduction_2d::boundariesDictionaryGroup))
    {
        const auto node = lockBoundaryEntry(entry.second);
        int nodeID = 0;
        if (node && readBoundaryID(*node, nodeID) && nodeID == id)
            return node;
    }
    return {};
}

template <class T> void Graph2DBoundaryGUIManagerBase<T>::resetMorphology()
{
    // The pointer stays null until the derived constructor has created the morphology.
    if (morphology)
        morphology->reset();
}

// For nodes the section must have. A node that is absent, expired or of another type raises the
// same boost::bad_weak_ptr.
template <class T>
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
Graph2DBoundaryGUIManagerBase<T>::requireSectionMapNode(const char* key) const
{
    const auto node = findSectionMapNode(key);
    if (!node)
        throw boost::bad_weak_ptr();
    return node;
}

template <class T>
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
Graph2DBoundaryGUIManagerBase<T>::findSectionMapNode(const char* key) const
{
    const auto node =
        dictionary->getValidator(ci::heat_conduction_2d::algorithmParametersDictionaryGroup, key).lock();
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node);
}

} // namespace ci::geometry
