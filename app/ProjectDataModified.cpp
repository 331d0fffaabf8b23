// The modified state of the project. Edits leave marks (the nodes' dirty
// flags, the document's own flag, the report window's edits); a mark alone
// does not make the project modified, since an edit can be undone and some
// code marks what it only may have changed. Only when there is a mark is the
// state compared with the saved one: the digest of the archive and report a
// save would write, read with the valid flags the steps had when the project
// was saved, so that a step that is merely due for recomputation compares
// equal. Recomputing, simulating and showing results leave no mark.

#include "ProjectData.h"
#include "StateFingerprint.h"

#include "ValidatorGraphInst.h"
#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/ConstructionAxes.h"

#include <ostream>
#include <utility>
#include <vector>

namespace Veltrin
{

struct ProjectData::SavedState
{
    std::uint64_t digest = 0;
    ci::AlgorithmValidator::ValidFlags validFlags;
};

namespace
{

// The marks of every node and of the construction axes, put back however the scope is left.
class MarksRestorer
{
public:
    explicit MarksRestorer(const ProjectData::ValidatorGraph2D& graph)
        : m_nodes(ci::AlgorithmValidator::collectDownstream(graph.getRootNodes()))
    {
        for (int s = 0; s < graph.getNumConstructionLinesValidators(); ++s)
            if (const auto axes = graph.getConstructionAxes(s))
                m_axes.emplace_back(axes, axes->isDirty());
    }
    ~MarksRestorer()
    {
        m_nodes.restore();
        for (const auto& [axes, dirty] : m_axes)
            axes->setDirty(dirty);
    }
    MarksRestorer(const MarksRestorer&) = delete;
    MarksRestorer& operator=(const MarksRestorer&) = delete;

private:
    ci::AlgorithmValidator::UpstreamFlags m_nodes;
    std::vector<std::pair<boost::shared_ptr<ProjectData::ValidatorGraph2D::Axes>, bool>> m_axes;
};

} // namespace

bool ProjectData::hasEdits() const
{
    return m_bDirty || m_validatorGraph->isDirty() || (m_reportEditedFunction && m_reportEditedFunction());
}

bool ProjectData::isDirty() const
{
    if (!hasEdits())
        return false;
    if (!m_savedState)
        return true;
    try
    {
        return stateDigest(true) != m_savedState->digest;
    }
    catch (const std::exception&)
    {
        // What cannot be written cannot be told apart from the saved state.
        return true;
    }
}

void ProjectData::makeDirty()
{
    m_bDirty = true;
}

void ProjectData::makeUndirty()
{
    m_bDirty = false;
    m_validatorGraph->makeUndirty();
    try
    {
        rememberSavedState(stateDigest(false));
    }
    catch (const std::exception&)
    {
        m_savedState.reset();
    }
}

void ProjectData::keepComputedSteps()
{
    if (!m_savedState || hasEdits() || !m_savedState->validFlags.anyValidatedSince())
        return;
    try
    {
        rememberSavedState(stateDigest(false));
    }
    catch (const std::exception&)
    {
        // The state kept stays the one to compare with.
    }
}

bool ProjectData::backToSavedState()
{
    if (!m_savedState || !hasEdits() || !m_savedState->validFlags.noneComputedSince())
        return false;
    try
    {
        if (stateDigest(true) != m_savedState->digest)
            return false;
    }
    catch (const std::exception&)
    {
        return false;
    }
    // Every step holds what it held in the saved state, computed data included.
    m_savedState->validFlags.restore();
    m_bDirty = false;
    m_validatorGraph->makeUndirty();
    return true;
}

bool ProjectData::holdsSavedResults(const boost::shared_ptr<ci::AlgorithmValidator>& node) const
{
    if (!node || !m_savedState)
        return false;
    bool validWhenSaved = false;
    withMarksKept(
        [&]
        {
            m_savedState->validFlags.restore();
            validWhenSaved = node->isHierarichyValid();
        });
    if (!validWhenSaved)
        return false;
    try
    {
        return stateDigest(true) == m_savedState->digest;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void ProjectData::withMarksKept(const boost::function<void()>& work) const
{
    const MarksRestorer marks(*m_validatorGraph);
    work();
}

std::uint64_t ProjectData::stateDigest(bool withSavedValidFlags) const
{
    StateFingerprint digest;
    withMarksKept(
        [&]
        {
            if (withSavedValidFlags && m_savedState)
                m_savedState->validFlags.restore();
            std::ostream out(&digest);
            writeArchive(out);
            saveReportCallback(out);
        });
    return digest.digest();
}

void ProjectData::rememberSavedState(std::uint64_t digest) const
{
    auto state = std::make_shared<SavedState>();
    state->digest = digest;
    state->validFlags = ci::AlgorithmValidator::ValidFlags(
        ci::AlgorithmValidator::collectDownstream(m_validatorGraph->getRootNodes()));
    m_savedState = std::move(state);
}

} // namespace Veltrin
