/*
 * Rebuilds the boundary solvers from the editor's current data and passes their outcome to the
 * boundary panel. A rebuild runs slot by slot through buildSolver and stops at the first failure
 * that counts. A failure goes to handleSolverFailure, which may set a main couple and start the
 * whole rebuild again; otherwise showSolverResults fills the panel. The solver list
 * m_boundarySolvers is the shared state: its index is the slot number, and an empty list means
 * that there are no results to show.
 */
#pragma once

// Member definitions of TorviBoundaryBridge: the rebuild of the three
// boundary solvers, the automatic main couple, the group names and the "Used
// Boundaries" table. Included only by the instantiation unit.

#include "wxTorviBoundaryPanel/torvi_boundary_bridge_def.h"

#include "wxTorviParamsPanel/TorviParamsScrolledDlg.h"

#include "heat_conduction_2d/algorithm_validator/UsedBoundariesAlgorithmValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/ClimaticZoneNotChosen.h"

#include <array>
#include <stdexcept>

namespace TorviKastelworksWidgets
{

namespace boundary_bridge_detail
{

struct SolverSlot
{
    // Handed to the solver untranslated, whereas displayName is translated first.
    const char* variant;
    const char* displayName;
};

// The slots of the bridge's solvers, in this order.
inline const std::array<SolverSlot, 3>& solverSlots()
{
    // The order matters: slot 0 is the solver whose failure is always reported, whose groups are
    // shown and which stands alone in the short "Used Boundaries" table.
    static const std::array<SolverSlot, 3> slots{
        {{"flows", "Flows"}, {"dew", "Surf. cond."}, {"mold", "Mold"}}};
    return slots;
}

// Couples keep the solver's order, and repeats stay in; showSolverResults merges the lists of the
// solvers afterwards.
inline std::vector<boundary_references::IdPair>
couplesInUse(const ci::heat_conduction_2d::BoundarySolver& solver)
{
    std::vector<boundary_references::IdPair> couples;
    for (const ci::ParameterMap& couple : solver.getPrecomputedCouples())
        couples.emplace_back(ci::iparam("internal_id", couple), ci::iparam("external_id", couple));
    return couples;
}

} // namespace boundary_bridge_detail

template <class G> void TorviBoundaryBridge<G>::updateBoundarySolvers()
{
    BoundaryEditor* e = editor();
    if (!e)
        return;
    // Clears the text of the previous run first, since buildSolver only writes to the output when
    // a solver has a warning.
    m_boundaryPanel->updateOutput(wxEmptyString);
    std::vector<ci::ParameterMap> boundaries;
    getBoundaries(boundaries);
    // One entry per slot, so that buildSolver can assign by index, also after a failed run has
    // emptied the list.
    m_boundarySolvers.resize(boundary_bridge_detail::solverSlots().size());
    std::string failure;
    bool failed = false;
    for (std::size_t slot = 0; slot < m_boundarySolvers.size() && !failed; ++slot)
        failed = !buildSolver(slot, boundaries, failure);
    // True means the failure is dealt with and the panel must be left as it is; a nested rebuild
    // may already have filled it. False comes with an emptied solver list, so the call below then
    // clears the groups.
    if (failed && handleSolverFailure(failure))
        return;
    showSolverResults();
}

// Returns false only for a failure that has to stop the rebuild. A failure in slot 1 or 2 while
// both mould and Glaser are off is swallowed and counts as success, so the next slot is still
// built. Needs an editor and a list already sized to the slots.
template <class G>
bool TorviBoundaryBridge<G>::buildSolver(std::size_t slot, const std::vector<ci::ParameterMap>& boundaries,
                                         std::string& failure)
{
    using ci::heat_conduction_2d::BoundarySolver;
    const boundary_bridge_detail::SolverSlot& s = boundary_bridge_detail::solverSlots()[slot];
    const BoundaryEditor& e = *editor();
    try
    {
        auto solver = boost::make_shared<BoundarySolver>(
            ci::ParameterMap(), boundaries, e.getBoundaryCoupling(), e.getBoundaryGrouping(),
            e.getBoundaryTiming(), m_climaticCountries,
            [this](int i, int j) { return connectedBoundaries(i, j); },
            [this](int i) { return usedBoundary(i); }, s.variant,
            ci::Translation::getTranslation(s.displayName), false);
        // Stored before precompute, which may throw: handleSolverFailure asks the stored solvers
        // whether a main couple is missing, and could not ask this one if it were assigned
        // afterwards.
        m_boundarySolvers[slot] = solver;
        solver->precompute();
        if (!solver->getWarning().empty())
            m_boundaryPanel->updateOutput(wxString(solver->getWarning()));
    }
    catch (const ci::heat_conduction_2d::ClimaticZoneNotChosen&)
    {
        // The user is still to choose the zone: the output stays empty.
        if (slot == 0 || m_boundaryPanel->isMoldEnabled() || m_boundaryPanel->isGlaserEnabled())
        {
            failure.clear();
            return false;
        }
    }
    catch (const std::runtime_error& error)
    {
        // Condensation and mould only matter while one of their features is on.
        if (slot == 0 || m_boundaryPanel->isMoldEnabled() || m_boundaryPanel->isGlaserEnabled())
        {
            failure = error.what();
            return false;
        }
    }
    return true;
}

// Looks for a solver that lacks its main couple. The first one found decides: its detected couple
// is written to the editor and everything is rebuilt, or, if detection finds none, the message
// just stays on the panel. Without such a solver the list is emptied and the result is false.
template <class G> bool TorviBoundaryBridge<G>::handleSolverFailure(const std::string& failure)
{
    m_boundaryPanel->updateOutput(wxString::FromUTF8(failure));
    for (const auto& solver : m_boundarySolvers)
    {
        if (!solver || !solver->requireMainIntExtCouple())
            continue;
        int internal = -1;
        int external = -1;
        if (solver->detectMainIntExtCouple(internal, external))
        {
            // The coupling must be set before the rebuild, because buildSolver reads it from the
            // editor again.
            editor()->setBoundaryCoupling(boundary_references::couplingWithMainCouple(
                editor()->getBoundaryCoupling(), internal, external));
            updateBoundaryCoupling();
            updateBoundarySolvers();
            boundary_bridge_detail::warn(ci::Translation::getTranslation(
                                             "Main internal/external couple has automatically been detected. "
                                             "Please check coupling settings."),
                                         m_boundaryPanel);
        }
        // The loop has to end here: the nested rebuild may have replaced or emptied the list it
        // walks.
        return true;
    }
    m_boundarySolvers.clear();
    return false;
}

template <class G> void TorviBoundaryBridge<G>::showSolverResults()
{
    if (m_boundarySolvers.empty())
    {
        m_boundaryPanel->updateBoundaryGroups({}, {}, {});
        return;
    }
    std::vector<std::wstring> names;
    getBoundaryNames(names);
    std::vector<std::vector<boundary_references::IdPair>> perSolver;
    // Entries may be null, as a slot whose solver could not be constructed has nothing stored.
    for (const auto& solver : m_boundarySolvers)
        if (solver)
            perSolver.push_back(boundary_bridge_detail::couplesInUse(*solver));
    m_boundaryPanel->updateBoundaryUsedCouples(boundary_references::mergedCouples(perSolver), names);
    // A named empty list, so that the reference below has something that lives until the end of
    // the method.
    const std::vector<std::vector<int>> noGroups;
    const auto& groups = m_boundarySolvers.front() ? m_boundarySolvers.front()->getGroups() : noGroups;
    std::vector<std::wstring> groupNames;
    getBoundaryGroupNames(groups, groupNames);
    m_boundaryPanel->updateBoundaryGroups(groups, names, groupNames);
}

template <class G>
void TorviBoundaryBridge<G>::getBoundaryGroupNames(const std::vector<std::vector<int>>& groups,
                                                   std::vector<std::wstring>& names) const
{
    std::vector<std::wstring> labels;
    if (const BoundaryEditor* e = editor())
        for (int i = 0; i < e->getNumBoundaries(); ++i)
        {
            // Declared inside the loop so that each boundary starts with an empty label. One label
            // is pushed per boundary, which keeps the position in the list equal to the boundary's
            // index.
            std::wstring label;
            ci::get_param("group", e->getBoundary(i), label);
            labels.push_back(label);
        }
    names = boundary_references::groupNames(groups, labels);
}

template <class G> void TorviBoundaryBridge<G>::showUsedBoundaries(bool allVariants) const
{
    SolverList solvers;
    if (allVariants)
        solvers = m_boundarySolvers;
    else if (!m_boundarySolvers.empty())
        solvers.push_back(m_boundarySolvers.front());
    // The table has to outlive the dialog, which is built from its descriptors and parameters;
    // both live until ShowModal returns.
    auto table = boost::make_shared<ci::heat_conduction_2d::UsedBoundariesAlgorithmValidator<G>>(
        "used_boundaries", solvers, m_globalParametersValidator);
    table->validate();
    ParamDescriptorGUIStyle style;
    style.border = 5;
    style.subPanelsBorder = 5;
    style.centerHorizontal = true;
    TorviParamsScrolledDlg dialog(m_boundaryPanel->GetParent(), table->getDescriptors(),
                                  table->getParameterMap(),
                                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX, style,
                                  wxEmptyString, m_unitsManager, m_boundaryPanel->getGraphicLayout(), {});
    const int font = TorviGraphicLayout::getFontSize(m_boundaryPanel);
    // Sized by the font, so that it grows with the text: a font size of 10 gives 400 x 300.
    dialog.SetSize(wxSize(40 * font, 30 * font));
    dialog.SetTitle(boundary_bridge_detail::tr("Used Boundaries"));
    dialog.ShowModal();
}

} // namespace TorviKastelworksWidgets
