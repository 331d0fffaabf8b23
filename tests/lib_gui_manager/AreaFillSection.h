#pragma once

// A section for the filling tests of the area editor: a construction-lines
// graph, an areas graph and the groups-cycles validator wired as in the
// model pipeline (lines -> groups_cycles_sync -> pslg_fill -> areas), and the
// area editor over them, owned by a shared pointer.

#include "CyclicRenderingSupport.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace area_fill_test
{

using namespace cyclic_rendering_test;
using ci::geometry::AreasGUIManager;
using ci::geometry::LinesGraph2D;
using Sync = ci::geometry::AreasGroupsCyclesSyncValidator;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using Cycle = Areas::Cycle;
using Arch = Areas::Arch;
using Record = AreasGUIManager::cyclic_result_t;
using Kind = Record::OperationType;

inline Material named(const std::wstring& name, int type = Material::Standard, double thickness = 0.2)
{
    Material m;
    m.m_strName = name;
    m.m_type = static_cast<Material::Type>(type);
    m.m_dThickness = thickness;
    return m;
}

inline Material segment(const std::wstring& name, double thickness = 0.01)
{
    return named(name, Material::StandardSegment, thickness);
}

struct FillSection
{
    boost::shared_ptr<LinesGraph2D> lines = boost::make_shared<LinesGraph2D>(Vec(16, 16), true, true);
    boost::shared_ptr<Areas> areas = emptyGraph<Areas>();
    boost::shared_ptr<Holder> linesNode = boost::make_shared<Holder>("construction_lines", lines);
    boost::shared_ptr<Sync> sync = boost::make_shared<Sync>("groups_cycles_sync");
    boost::shared_ptr<Holder> fillNode = boost::make_shared<Holder>("pslg_fill", areas);
    boost::shared_ptr<Holder> areasNode = boost::make_shared<Holder>("areas", areas);
    boost::shared_ptr<AreasGUIManager> editor;
    int notified = 0;

    explicit FillSection(bool withValidator = true)
    {
        ci::AlgorithmValidator::connect(linesNode, sync, "lines", "groups_cycles_sync");
        ci::AlgorithmValidator::connect(sync, fillNode, "groups_cycles_sync", "pslg_fill");
        ci::AlgorithmValidator::connect(fillNode, areasNode, "pslg_fill", "areas");
        editor = boost::make_shared<AreasGUIManager>(
            nullptr, lines, areas, withValidator ? boost::weak_ptr<Sync>(sync) : boost::weak_ptr<Sync>(), 40);
        editor->addGraphChangeNotifier([this] { ++notified; });
    }

    // Construction lines, sharing nodes and lines as a cleaned drawing does.
    void line(const Vec& a, const Vec& b)
    {
        auto* from = lines->addNode(a, true, 1e-9);
        auto* to = lines->addNode(b, true, 1e-9);
        for (auto* existing : from->getOutArches())
            if (existing->getNode2() == to)
                return;
        for (auto* existing : from->getInArches())
            if (existing->getNode1() == to)
                return;
        lines->addArch(from, to);
    }
    void polygon(const std::vector<Vec>& corners)
    {
        for (std::size_t i = 0; i < corners.size(); ++i)
            line(corners[i], corners[(i + 1) % corners.size()]);
    }

    // An area placed directly in the areas graph and bound in the validator,
    // as the region fill step leaves it.
    Cycle* area(const std::list<Vec>& outline, const Material& material)
    {
        Cycle* cycle = areas->addCycle(outline, nullptr);
        EXPECT_NE(cycle, nullptr);
        if (cycle == nullptr)
            return nullptr;
        static_cast<Material&>(*cycle) = material;
        sync->newCycle(cycle->getID(), cycle->getUniqueID(), -1, false);
        return cycle;
    }
    // The region around p filled without undo, bound in the validator.
    Cycle* filled(const Vec& p, const Material& material)
    {
        Cycle* cycle = nullptr;
        EXPECT_TRUE(editor->floodFill(p, material, &cycle));
        if (cycle != nullptr)
            sync->newCycle(cycle->getID(), cycle->getUniqueID(), -1, false);
        return cycle;
    }

    // A press of the fill tool with the given current properties.
    bool press(const Vec& p, const Material& current, double tolerance = 0.05, double z = 0.0)
    {
        if (editor->getCurrentOperationMode() != AreasGUIManager::OperationFill)
            editor->startOperation(AreasGUIManager::OperationFill);
        // Only the press's own notifications count.
        const int before = notified;
        editor->setCurrentCycleProperties(current, false);
        notified = before;
        return editor->OnMouseLeftDown(Vec3(p.x, p.y, z), tolerance);
    }

    std::size_t records() const { return editor->getUndoStack().getStack().size(); }
    boost::shared_ptr<Record> lastRecord() const
    {
        const auto& stack = editor->getUndoStack().getStack();
        return stack.empty() ? nullptr : boost::dynamic_pointer_cast<Record>(stack.back());
    }
    bool bound(const Cycle* cycle) const
    {
        ci::geometry::AreasGroupCycleBind bind;
        return sync->getBindByCycle(cycle->getUniqueID(), bind);
    }
    // The areas of the graph by material name, in index order.
    std::vector<std::wstring> names() const
    {
        std::vector<std::wstring> out;
        for (const Cycle* cycle : areas->getCycles())
            out.push_back(cycle->m_strName);
        return out;
    }
};

// The first area of the graph with the given material name, or null.
inline Cycle* areaNamed(const FillSection& s, const std::wstring& name)
{
    for (Cycle* cycle : s.areas->getCycles())
        if (cycle != nullptr && cycle->m_strName == name)
            return cycle;
    return nullptr;
}

// The kinds of a batch record's children, in order.
inline std::vector<int> childKinds(const Record& batch)
{
    std::vector<int> kinds;
    for (const auto& child : batch.getChildren())
        kinds.push_back(static_cast<int>(child->getOperationType()));
    return kinds;
}

template <int N> inline boost::shared_ptr<Record> child(const Record& batch)
{
    auto it = batch.getChildren().begin();
    std::advance(it, N);
    return boost::dynamic_pointer_cast<Record>(*it);
}

// The last child of the given kind, or null.
inline boost::shared_ptr<Record> lastChildOfKind(const Record& batch, Kind kind)
{
    boost::shared_ptr<Record> found;
    for (const auto& c : batch.getChildren())
        if (c->getOperationType() == kind)
            found = boost::dynamic_pointer_cast<Record>(c);
    return found;
}

inline std::vector<int> uniqueIds(const std::vector<Cycle*>& cycles)
{
    std::vector<int> ids;
    for (const Cycle* cycle : cycles)
        ids.push_back(cycle->getUniqueID());
    return ids;
}

} // namespace area_fill_test
