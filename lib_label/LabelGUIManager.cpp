/*
 * Creates, files, removes, layers and raises the labels kept in a dictionary group, and takes
 * snapshots so that these edits can be undone. An undoable edit first records pending parameter
 * edits through pushPendingEdits, then changes the group or a label, then calls pushUndo on the
 * finished state. A label's dictionary key is derived from a generated name, so filing goes
 * through a search for a name that is still free. The group holds weak pointers, which are locked
 * before use. Selection, layer flags, view id and undo stack are shared by the methods, and clear
 * resets them together.
 */
#include "LabelGUIManager.h"
#include "SimulationResultGUIManagerBase.h"

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "LabelKinds.h"
#include "LabelUndoElement.h"
#include "LabelValidator.h"
#include "WorldSampleLabelValidator.h"

#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "undo_stack/CopyUndoStack.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Veltrin
{

namespace label_editor_detail
{

using AlgorithmValidatorPtr = boost::shared_ptr<ci::AlgorithmValidator>;

const char* const labelsGroup = "labels";
const char* const labelsInfoGroup = "labels_info";
const char* const layerNamesKey = "layer_names";
// A label's own settings sit in a nested map under this key, and the label's kind is an entry
// inside that map, not beside it.
const char* const labelMapKey = "label";
const char* const kindKey = "__descriptor_name__";

// The group of an editor without a dictionary.
const LabelGUIManager::Labels g_emptyLabels;

// Goes through unsigned char so that a byte above 0x7f is not sign-extended where char is signed:
// 0xE9 becomes 0x00E9. For characters up to 0xff this undoes labelKey, which lets keys be compared
// with wide names.
std::wstring widened(const std::string& narrow)
{
    std::wstring wide;
    wide.reserve(narrow.size());
    for (const char c : narrow)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Reads the kind back from the nested map where createLabel stores it. The result is empty when
// the map or the entry is absent. The qualified call names the base class's getParameterMap, so no
// override in a label class is used.
std::string labelKind(const LabelValidator& label)
{
    std::string kind;
    if (const ci::ParameterMap* params = ci::pparam(labelMapKey, label.ParameterMapAlgorithmValidator::getParameterMap()))
        ci::get_param(kindKey, *params, kind);
    return kind;
}

} // namespace label_editor_detail

using namespace label_editor_detail;

// Starts with one visible layer. The snapshot in the body needs the undo stack, the dictionary and
// the layer flags, so it has to follow the initialisers. No shared pointer owns the editor yet at
// that point, so the snapshot gets the raw this and must not rely on shared_from_this.
LabelGUIManager::LabelGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                 const boost::weak_ptr<ReportTagFactory>& reportTagFactory,
                                 const boost::shared_ptr<SimulationManager>& simulationManager,
                                 const boost::shared_ptr<Dictionary>& dictionary,
                                 const boost::shared_ptr<ci::geometry::Graph2DBase>& graph, int undoDepth)
    : Graph2DGUIManagerBase<double>(unitsManager), m_simulationManager(simulationManager),
      m_dictionary(dictionary), m_graph(graph), m_layersVisibility(1, true), m_reportTagFactory(reportTagFactory),
      m_labelScreenSettings(boost::make_shared<LabelScreenSettings>()),
      m_undoStack(boost::make_shared<UndoStack>(undoDepth))
{
    pushUndo();
}

LabelGUIManager::~LabelGUIManager() = default;

// False without a simulation manager, in which case createLabel uses the 2D descriptors.
bool LabelGUIManager::is3DLayout() const
{
    return m_simulationManager && m_simulationManager->isResults3D();
}

int LabelGUIManager::getUndoDepth() const
{
    return m_undoStack->getDepth();
}

// Callers get a reference to the group, not a copy, so a loop that files or removes entries must
// not iterate over it directly; removeAllLabels copies it first.
const LabelGUIManager::Labels& LabelGUIManager::getLabels() const
{
    if (!m_dictionary)
        return g_emptyLabels;
    return m_dictionary->getValidators(labelsGroup);
}

// Skips entries whose node has expired or is not a label. The returned shared pointers keep the
// labels alive for as long as the caller holds the vector, whatever happens to the group
// meanwhile.
std::vector<LabelGUIManager::LabelPtr> LabelGUIManager::liveLabels() const
{
    std::vector<LabelPtr> labels;
    for (const auto& entry : getLabels())
        if (auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
            labels.push_back(std::move(label));
    return labels;
}

// Lossy above 0xff: the character 0x0141 and the letter A (0x41) both give the byte 0x41. A name
// being free therefore does not mean that its key is free, and callers must test both.
std::string LabelGUIManager::labelKey(const std::wstring& name)
{
    std::string key;
    key.reserve(name.size());
    for (const wchar_t c : name)
        key.push_back(static_cast<char>(static_cast<unsigned char>(c & 0xff)));
    return key;
}

void LabelGUIManager::getNewLabelName(std::wstring& name) const
{
    getNewLabelName(name, m_dictionary);
}

// Counts up from the group's size until a name is free, and does not look below it. With the keys
// "label 0", "label 1" and "label 3" the search starts at 3, finds that taken and returns "label
// 4"; the gap at 2 stays.
void LabelGUIManager::getNewLabelName(std::wstring& name, const boost::shared_ptr<Dictionary>& dictionary)
{
    if (!dictionary)
        return;
    const Labels& labels = dictionary->getValidators(labelsGroup);
    const std::wstring stem = ci::Translation::getTranslation("label");
    for (std::size_t n = labels.size();; ++n)
    {
        const std::wstring candidate = stem + L" " + std::to_wstring(n);
        // Keys keep only the low byte of each character, so two names can
        // share a key: the candidate's own key must be free as well.
        bool clash = labels.count(labelKey(candidate)) != 0;
        // A candidate clashes with an entry's key, its node name or the name the label shows,
        // since these can differ. An expired entry still blocks its key.
        for (auto entry = labels.begin(); !clash && entry != labels.end(); ++entry)
        {
            if (widened(entry->first) == candidate)
                clash = true;
            else if (const auto node = entry->second.lock())
            {
                std::wstring shown;
                if (const auto* label = dynamic_cast<const LabelValidator*>(node.get()))
                    label->getName(shown);
                clash = widened(node->getName()) == candidate || shown == candidate;
            }
        }
        if (!clash)
        {
            name = candidate;
            return;
        }
    }
}

// Builds the label, lays fixed colours and flags over its kind's defaults, picks a layer, files
// the label and only then moves it into view. With pushUndoStep, pending edits are recorded before
// the checks, so that happens even when the result is null.
LabelGUIManager::LabelPtr LabelGUIManager::createLabel(const std::string& kind, bool pushUndoStep)
{
    dropFrameSnapPoints();
    if (pushUndoStep)
        pushPendingEdits();
    if (!m_dictionary)
        return {};
    std::wstring name;
    getNewLabelName(name);
    // Must run before either descriptor list is read below.
    LabelValidator::initDescriptors();
    const ci::DescriptorList& descriptors =
        is3DLayout() ? LabelValidator::m_3DDescriptors : LabelValidator::m_descriptors;
    const LabelPtr label = makeLabelOfKind(kind, name);
    ci::ParameterMap kindDefaults;
    // Both checks come before anything is filed or selected, so an unknown kind leaves the group
    // and the selection as they were.
    if (!label || !makeKindDefaults(kindDefaults, kind, descriptors))
        return {};
    if (auto* sample = dynamic_cast<WorldSampleLabelValidator*>(label.get()))
        sample->setSimulationManager(m_simulationManager);
    label->setUnitsManager(getUnitsManager());
    label->setReportTagFactory(m_reportTagFactory);
    // Gives the new label the view id that setViewID has handed to the existing ones, so that they
    // agree on the view.
    label->setAnimationKey(m_iViewID);

    ci::ParameterMap params = label->ParameterMapAlgorithmValidator::getParameterMap();
    // An alias of kindDefaults, not a copy: the assignments below override the kind's defaults key
    // by key and leave its other entries alone.
    ci::ParameterMap& labelMap = kindDefaults;
    if (kind == "__world_sample__")
    {
        labelMap["text"] = std::wstring();
        labelMap["name"] = name;
    }
    using vec4 = ci::math::vec4<float>;
    labelMap["foreground_color"] = vec4(0.0f, 0.0f, 0.0f, 1.0f);
    labelMap["background_active"] = true;
    labelMap["background_color"] = vec4(1.0f, 1.0f, 1.0f, 1.0f);
    labelMap["border_active"] = true;
    labelMap["border_color"] = vec4(0.5f, 0.5f, 0.5f, 1.0f);
    if (m_labelScreenSettings->m_report)
    {
        labelMap["anchor_to_report"] = true;
        labelMap["anchor_top"] = true;
    }
    // Loading gives every label an "auto_size" text ("xy" where it had none,
    // which reads the same); a new label has it from the start, so that a
    // saved and reopened project saves the same bytes again.
    if (!labelMap.count("auto_size"))
        labelMap["auto_size"] = std::string("xy");
    // labelKind reads this entry back, and cloneLabel and makePointsVisible depend on it. The next
    // line copies the map into params, so a setting added to labelMap after that would not reach
    // the label.
    labelMap[kindKey] = kind;
    params[labelMapKey] = labelMap;
    label->setParameterMap(params, true);

    // Picks the lowest visible layer: flags of hidden, visible, visible give layer 1. If no layer
    // is visible, layer 0 is switched on, so that the new label does not land on a hidden layer.
    int layer = 0;
    const auto visible = std::find(m_layersVisibility.begin(), m_layersVisibility.end(), true);
    if (visible != m_layersVisibility.end())
        layer = static_cast<int>(std::distance(m_layersVisibility.begin(), visible));
    else
    {
        // purgeUnusedLayers can leave no layers at all, and index 0 must exist before it is set.
        if (m_layersVisibility.empty())
            m_layersVisibility.push_back(true);
        m_layersVisibility[0] = true;
    }
    label->setLayer(layer);

    // Nothing has been filed since the name was chosen, so its key is still free here.
    m_dictionary->connect(label, labelsGroup, labelKey(name));

    if (kind != "__screen__" && m_camera)
    {
        const CameraView* view = m_camera->getCurrentView();
        ci::math::vec3<float> shift(static_cast<float>(view->center.x), static_cast<float>(view->center.y), 0.0f);
        if (m_labelScreenSettings->m_report)
        {
            // On a report the shift is measured from the report's origin: with the view centre at
            // (7, 5) and the origin at world (2, 1), the shift is (5, 4).
            ci::math::vec3<float> origin;
            m_labelScreenSettings->reportToWorld(ci::math::vec3<float>(0.0f, 0.0f, 0.0f), origin);
            shift = ci::math::vec3<float>(shift.x - origin.x, shift.y - origin.y, shift.z - origin.z);
        }
        // The index -1 stands for the label as a whole, where makePointsVisible passes 0 or 1 for
        // a single point. The first argument is the screen move, zero here.
        label->shiftPosition(ci::math::vec2<float>(0.0f, 0.0f), shift, -1, *m_labelScreenSettings);
        makePointsVisible(label);
    }

    // Set before pushUndo, because the snapshot records the selection too. The selection callback
    // is not called.
    m_selectedLabels = {label};
    if (pushUndoStep)
        pushUndo();
    return label;
}

// Takes 50 pixels as a world length w, so the separation looks the same at any zoom. Labels whose
// points are already apart, and kinds other than the two handled at the end, are left unchanged.
void LabelGUIManager::makePointsVisible(const LabelPtr& label)
{
    if (!label || !m_camera)
        return;
    const float w = static_cast<float>(m_camera->screenToWorld(50.0));
    // Before the canvas's first frame the camera has no scale yet.
    if (!std::isfinite(w) || w <= 0.0f)
        return;
    // The tolerance follows the zoom and equals 0.05 pixel: if 50 pixels span 2 world units,
    // points closer than 0.002 count as coincident.
    const float eps = 0.001f * w;
    // A point the label does not have stays at zero, so a label without world points gets distance
    // 0 and is then sorted out by its kind.
    ci::math::vec3<float> p0(0.0f, 0.0f, 0.0f);
    ci::math::vec3<float> p1(0.0f, 0.0f, 0.0f);
    if (label->getNumWorldPositions() > 0)
        label->getWorldPosition(0, p0, *m_labelScreenSettings);
    if (label->getNumWorldPositions() > 1)
        label->getWorldPosition(1, p1, *m_labelScreenSettings);
    const float dx = p1.x - p0.x;
    const float dy = p1.y - p0.y;
    const float dz = p1.z - p0.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    // Very small squares are taken as zero whatever the zoom: points 0.0003 apart give 9e-8 and
    // count as coincident.
    const float distance = squared < 1.1920929e-7f ? 0.0f : std::sqrt(squared);
    if (distance >= eps)
        return;
    const std::string kind = labelKind(*label);
    const ci::math::vec2<float> noScreenMove(0.0f, 0.0f);
    // A directed label moves just its point 0, which leaves a gap of w. A dimension label moves
    // both points in opposite directions, which leaves 2w, or 100 pixels.
    if (kind == "__world_directed__")
        label->shiftPosition(noScreenMove, ci::math::vec3<float>(-w, 0.0f, 0.0f), 0, *m_labelScreenSettings);
    else if (kind == "__world_dimension__")
    {
        label->shiftPosition(noScreenMove, ci::math::vec3<float>(-w, 0.0f, 0.0f), 0, *m_labelScreenSettings);
        label->shiftPosition(noScreenMove, ci::math::vec3<float>(w, 0.0f, 0.0f), 1, *m_labelScreenSettings);
    }
}

// Lets createLabel set up and file a label of the same kind, then replaces its parameters with
// those of the source, so the default colours and the centred position do not last. The copy keeps
// its own fresh key and is left as the selection.
LabelGUIManager::LabelPtr LabelGUIManager::cloneLabel(const LabelPtr& label, bool pushUndoStep)
{
    if (pushUndoStep)
        pushPendingEdits();
    if (!label)
        return {};
    // Passes false so that creating and copying form one undo step, not two.
    const LabelPtr copy = createLabel(labelKind(*label), false);
    if (!copy)
        return {};
    copy->setParameterMap(label->ParameterMapAlgorithmValidator::getParameterMap(), true);
    if (pushUndoStep)
        pushUndo();
    return copy;
}

// With a null label or no dictionary nothing is filed, but the selection is still emptied and the
// requested undo step still recorded.
void LabelGUIManager::addLabel(const LabelPtr& label, bool pushUndoStep)
{
    dropFrameSnapPoints();
    if (pushUndoStep)
        pushPendingEdits();
    if (m_dictionary && label)
    {
        std::wstring name;
        getNewLabelName(name);
        m_dictionary->connect(label, labelsGroup, labelKey(name));
    }
    m_selectedLabels.clear();
    if (pushUndoStep)
        pushUndo();
}

// Calling addLabel in a loop would scan the whole group for each label. Here the names are
// collected once, and the numbering has to stay in step with getNewLabelName so that both ways
// give equal names.
void LabelGUIManager::addLabels(const std::vector<LabelPtr>& labels, bool pushUndoStep)
{
    dropFrameSnapPoints();
    if (pushUndoStep)
        pushPendingEdits();
    if (m_dictionary)
    {
        // What getNewLabelName compares a candidate with, gathered once and
        // grown with every label filed.
        std::set<std::string> keys;
        std::set<std::wstring> taken;
        // Records the spellings that getNewLabelName compares: key, node name and shown name. An
        // expired node contributes its key alone.
        const auto note = [&](const std::string& key, const AlgorithmValidatorPtr& node)
        {
            keys.insert(key);
            taken.insert(widened(key));
            if (!node)
                return;
            taken.insert(widened(node->getName()));
            if (const auto* label = dynamic_cast<const LabelValidator*>(node.get()))
            {
                std::wstring shown;
                label->getName(shown);
                taken.insert(shown);
            }
        };
        for (const auto& entry : getLabels())
            note(entry.first, entry.second.lock());
        const std::wstring stem = ci::Translation::getTranslation("label");
        std::size_t n = getLabels().size();
        for (const LabelPtr& label : labels)
        {
            if (!label)
                continue;
            std::wstring candidate;
            for (;; ++n)
            {
                candidate = stem + L" " + std::to_wstring(n);
                if (!keys.count(labelKey(candidate)) && !taken.count(candidate))
                    break;
            }
            const std::string key = labelKey(candidate);
            m_dictionary->connect(label, labelsGroup, key);
            // Runs after connect, so it reads the names the label has once filed, and later
            // candidates avoid them.
            note(key, label);
            // Restarts at the group's new size, as a separate addLabel would, even if that is
            // lower than the next number. With keys 0, 1 and 5 filed, the new labels get 3, 4,
            // then 6 because 5 is taken, then 7.
            n = getLabels().size();
        }
    }
    m_selectedLabels.clear();
    if (pushUndoStep)
        pushUndo();
}

// Uses the label's own clone, so no defaults are applied and no position is shifted. The name is
// looked up anew for each copy, since the copy before it has just taken one. An undo step is
// recorded even for an empty selection.
void LabelGUIManager::cloneSelectedLabels()
{
    pushPendingEdits();
    if (m_dictionary)
        for (const LabelPtr& label : m_selectedLabels)
        {
            std::wstring name;
            getNewLabelName(name);
            m_dictionary->connect(label->clone(), labelsGroup, labelKey(name));
        }
    m_selectedLabels.clear();
    pushUndo();
}

// The selection holds shared pointers, so a label survives its removal from the group until the
// set is cleared after the loop.
void LabelGUIManager::removeSelectedLabels()
{
    pushPendingEdits();
    if (m_dictionary)
        for (const LabelPtr& label : m_selectedLabels)
            m_dictionary->disconnect(labelsGroup, label);
    // Cleared before pushUndo, so that the snapshot does not record removed labels as selected.
    m_selectedLabels.clear();
    pushUndo();
}

void LabelGUIManager::removeLabel(const LabelPtr& label, bool pushUndoStep)
{
    dropFrameSnapPoints();
    if (pushUndoStep)
        pushPendingEdits();
    if (m_dictionary && label)
    {
        const Labels& labels = getLabels();
        // The key cannot be worked out from the label, so the entry is found by comparing
        // pointers. A label that is not in the group is just dropped from the selection.
        const auto entry = std::find_if(labels.begin(), labels.end(),
                                        [&](const auto& e) { return e.second.lock() == label; });
        if (entry != labels.end())
        {
            // Copied because the reference into the entry would dangle once disconnect erases it.
            const std::string key = entry->first;
            m_dictionary->disconnect(labelsGroup, key);
        }
    }
    m_selectedLabels.erase(label);
    if (pushUndoStep)
        pushUndo();
}

void LabelGUIManager::removeAllLabels(bool pushUndoStep)
{
    dropFrameSnapPoints();
    if (pushUndoStep)
        pushPendingEdits();
    if (m_dictionary)
    {
        // A copy, since disconnecting changes the group and would invalidate an iterator into it.
        // It holds weak pointers and so keeps no label alive.
        const Labels labels = getLabels();
        for (const auto& entry : labels)
            m_dictionary->disconnect(labelsGroup, entry.first);
    }
    m_selectedLabels.clear();
    if (pushUndoStep)
        pushUndo();
}

// Sets the label's order to one above the highest found, counting from at least 0: with orders 0,
// 4 and 2, raising the last gives 5. A label already on top still goes up by one.
void LabelGUIManager::moveLabelUp(const LabelPtr& label)
{
    pushPendingEdits();
    if (!label)
        return;
    int top = 0;
    for (const LabelPtr& other : liveLabels())
        top = std::max(top, other->zOrder());
    // Covers a label that is not filed in the group, which the loop above does not see.
    top = std::max(top, label->zOrder());
    label->setLabelParam("z_order", top + 1);
    pushUndo();
}

// Passing false for markModified leaves an earlier mark standing; it does not clear it.
void LabelGUIManager::setLabelParams(const LabelPtr& label, const ci::ParameterMap& params, bool markModified)
{
    dropFrameSnapPoints();
    if (!label)
        return;
    label->setParameterMap(params, true);
    if (markModified)
        m_bModified = true;
}

void LabelGUIManager::invalidateLabels() const
{
    dropFrameSnapPoints();
    // Works on the nodes without casting them, so a node in the group that is not a label is
    // invalidated as well. The locked pointer keeps the node alive during the call.
    for (const auto& entry : getLabels())
        if (const auto label = entry.second.lock())
            label->invalidate();
}

// Without a dictionary the id is not stored either, and getViewID keeps its old value.
void LabelGUIManager::setViewID(int id)
{
    if (!m_dictionary)
        return;
    m_iViewID = id;
    for (const LabelPtr& label : liveLabels())
        label->setAnimationKey(id);
}

// An index outside the flags counts as hidden: with two layers, both -1 and 2 give false. The
// range is tested before the index is converted to unsigned.
bool LabelGUIManager::isLayerVisible(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(m_layersVisibility.size()) &&
           m_layersVisibility[static_cast<std::size_t>(layer)];
}

// The parameter key of a layer's name, "3" for layer 3. Reading and writing names both go through
// it and so stay in agreement.
void LabelGUIManager::getLayerBind(int layer, std::string& bind) const
{
    bind = std::to_string(layer);
}

// An empty stored name counts as none, so storing an empty string brings the numbered default
// back. An entry that has expired or is no parameter map is treated the same way.
bool LabelGUIManager::getLayerName(int layer, std::wstring& name) const
{
    if (layer < 0 || !m_dictionary)
        return false;
    std::string bind;
    getLayerBind(layer, bind);
    if (const auto store = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            m_dictionary->getValidator(labelsInfoGroup, layerNamesKey).lock()))
    {
        std::wstring stored;
        if (ci::get_param(bind.c_str(), store->getParameterMap(), stored) && !stored.empty())
        {
            name = stored;
            return true;
        }
    }
    name = ci::Translation::getTranslation("Layer") + L" " + std::to_wstring(layer);
    return false;
}

void LabelGUIManager::setLayerName(int layer, const std::wstring& name)
{
    if (layer < 0 || !m_dictionary)
        return;
    auto store = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        m_dictionary->getValidator(labelsInfoGroup, layerNamesKey).lock());
    // The node for the names is made when a layer is first named, and must be connected to the
    // dictionary for getLayerName to find it.
    if (!store)
    {
        store = boost::make_shared<ci::ParameterMapAlgorithmValidator>();
        m_dictionary->connect(store, labelsInfoGroup, layerNamesKey);
    }
    std::string bind;
    getLayerBind(layer, bind);
    store->setParam(bind, name);
}

// Works from old indices throughout. With four layers and labels on 0 and 2, removed is {1, 3},
// the label on 2 moves to 1, layer 1 takes the name of layer 2, and two flags remain. No undo step
// is recorded.
void LabelGUIManager::purgeUnusedLayers(std::vector<int>& removed)
{
    removed.clear();
    const std::vector<LabelPtr> labels = liveLabels();
    std::set<int> used;
    for (const LabelPtr& label : labels)
        used.insert(label->getLayer());
    const int count = static_cast<int>(m_layersVisibility.size());
    for (int i = 0; i < count; ++i)
        if (!used.count(i))
            removed.push_back(i);
    for (const LabelPtr& label : labels)
    {
        const int layer = label->getLayer();
        // The number of removed layers below this one is how far it moves down. The binary search
        // relies on removed being ascending, which the loop above ensures.
        const auto below = std::lower_bound(removed.begin(), removed.end(), layer);
        const int shift = static_cast<int>(std::distance(removed.begin(), below));
        if (shift > 0)
            label->setLayer(layer - shift);
    }
    if (removed.empty())
        return;
    // Goes from the highest removed index down, so that closing one gap does not shift the lower
    // indices still to be handled.
    for (auto j = removed.rbegin(); j != removed.rend(); ++j)
        for (int k = *j; k <= count - 2; ++k)
        {
            std::wstring name;
            // For an unnamed layer this yields the numbered default, which is then stored: the old
            // layer 2 is still called "Layer 2" after becoming layer 1.
            getLayerName(k + 1, name);
            setLayerName(k, name);
        }
    // Also runs from the top, since each erase shifts the flags behind it. When no label is left,
    // every flag goes and the vector ends up empty, which createLabel and clear allow for.
    for (auto j = removed.rbegin(); j != removed.rend(); ++j)
        m_layersVisibility.erase(m_layersVisibility.begin() + *j);
}

// The member is assigned before the callback runs, so a callback that asks getSelectedLabels sees
// the new set. The false says that this is not a double click.
void LabelGUIManager::setSelectionSet(const Selection& selection, bool notify)
{
    m_selectedLabels = selection;
    if (notify && m_labelSelectionCallback)
        m_labelSelectionCallback(m_selectedLabels, false);
}

// Captures the state as it stands at the call, so it belongs after a change, not before it.
void LabelGUIManager::pushUndo()
{
    m_undoStack->push(LabelGUIManagerUndoElement(this));
}

void LabelGUIManager::undo()
{
    dropFrameSnapPoints();
    // Edits not yet recorded are a step of their own: undo takes them back
    // first, and redo brings them again.
    pushPendingEdits();
    if (const LabelGUIManagerUndoElement* state = m_undoStack->undo())
    {
        // Assigning the snapshot to the editor's target is what puts the recorded state back. The
        // stack gives null when there is no step to take, and the editor then stays as it is.
        LabelGUIManagerUndoElement::target(this) = *state;
        invalidateRenderingData();
    }
}

// Unlike undo, this does not record pending edits first.
void LabelGUIManager::redo()
{
    dropFrameSnapPoints();
    if (const LabelGUIManagerUndoElement* state = m_undoStack->redo())
    {
        LabelGUIManagerUndoElement::target(this) = *state;
        invalidateRenderingData();
    }
}

bool LabelGUIManager::canUndo() const
{
    return m_undoStack->canUndo();
}

bool LabelGUIManager::canRedo() const
{
    return m_undoStack->canRedo();
}

// The push after clearing gives the history a starting state, as in the constructor; later undos
// lead back to it.
void LabelGUIManager::clearUndoStack()
{
    m_undoStack->clear();
    pushUndo();
}

// The fresh history comes last, so that its first snapshot shows the emptied selection and the
// reset layers and view.
void LabelGUIManager::clear()
{
    dropFrameSnapPoints();
    Graph2DGUIManagerBase<double>::clear();
    startOperation();
    m_iOperationMode = 0;
    m_iMoving = 0;
    m_iSubSelection = -1;
    m_pressPosition.clear();
    m_dragAnchor.clear();
    m_operationGUIPositions.clear();
    m_selectedLabels.clear();
    if (m_layersVisibility.empty())
        m_layersVisibility.push_back(true);
    // Keeps the first layer's flag as it was: hidden, visible becomes a single hidden layer. The
    // push above makes sure there is a flag to keep.
    m_layersVisibility.resize(1);
    m_iViewID = -1;
    clearUndoStack();
}

// Resets the mouse operation and the selection as clear does, but leaves layers, view id and undo
// history alone. The selection callback is not called.
void LabelGUIManager::stopOperations()
{
    startOperation();
    m_iOperationMode = 0;
    m_iMoving = 0;
    m_iSubSelection = -1;
    m_pressPosition.clear();
    m_dragAnchor.clear();
    m_operationGUIPositions.clear();
    m_selectedLabels.clear();
}

} // namespace Veltrin
