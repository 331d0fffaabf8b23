#pragma once

// A 3D boundary editor as the 3D editor generator makes it: on the mesh of a
// real boundary copy step (sections extruded by the real boundary mesh
// extrusion step), with a project dictionary holding `conditions` conditions
// "c0", "c1", ... (condition i coloured colourOf(i)), undo depth 40 and
// invalidateUI registered as the copy step's validation notifier. Faces are
// picked as the canvas picks them: the rendering data generates, and the
// picking id of the chosen face is handed to the editor.

#include "BoundaryMeshTestSupport.h"
#include "Graph2DBoundaryGUIManagerInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace boundary_mesh_test
{

using Editor = ci::geometry::BoundaryGraphExtrusionGUIManager;
using Mesh = Editor::Mesh;
using RenderingData = ci::geometry::BoundaryGraphExtrusionRenderingDataManager;
using Material = ci::heat_conduction_2d::Material;
using Vec3 = ci::math::vec3<double>;
using Colour = ci::math::vec4<float>;

inline Colour colourOf(int condition)
{
    return Colour(0.1f * static_cast<float>(condition + 1), 0.5f, 1.0f - 0.1f * static_cast<float>(condition),
                  1.0f);
}

// Two boxes side by side: the 1 m square cut at x = 0.4 into areas "A" and
// "B" (area A of material type `typeA`), extruded by 0.3 m.
inline boost::shared_ptr<ci::test3d::BoundaryGraph> twoBoxes(Material::Type typeA = Material::Standard)
{
    auto graph = ci::test3d::twoAreaSection();
    for (auto* cycle : graph->getCycles())
        if (cycle->m_strName == L"A")
            cycle->m_type = typeA;
    return graph;
}

class Scene
{
public:
    explicit Scene(const boost::shared_ptr<ci::test3d::BoundaryGraph>& section = twoBoxes(),
                   int conditions = 3, int depth = 40, double extrusion = 0.3)
        : pipeline({section})
    {
        pipeline.setStack({{0, extrusion}});
        EXPECT_TRUE(pipeline.copy->validate());
        ci::ParameterMap defaults;
        ci::heat_conduction_2d::Boundary::makeDefault(defaults);
        using ci::heat_conduction_2d::Boundary;
        editor = boost::make_shared<Editor>(boost::shared_ptr<ci::UnitsManager>(), pipeline.copy->mesh,
                                            dictionary, defaults, Boundary::getParamDescriptors(),
                                            Boundary::getCouplingParamDescriptors(),
                                            Boundary::getGroupingParamDescriptors(), depth);
        for (int i = 0; i < conditions; ++i)
        {
            editor->addBoundary(L"c" + std::to_wstring(i));
            ci::ParameterMap map = editor->getBoundary(i);
            ci::set_param("color", map, colourOf(i));
            editor->setBoundary(i, map);
        }
        const boost::weak_ptr<Editor> weak = editor;
        pipeline.copy->setValidationNotifier(
            [weak]
            {
                if (const auto e = weak.lock())
                    e->invalidateUI();
            });
    }

    Mesh& mesh() const { return *pipeline.copy->mesh; }
    const RenderingData& data() const { return *editor->getBoundaryRenderingDataManager(); }

    // Regenerates the extrusion with a new depth, as a change of the stack does.
    void reextrude(double extrusion)
    {
        pipeline.setStack({{0, extrusion}});
        EXPECT_TRUE(pipeline.copy->validate());
    }

    bool takesConditions(int t) const
    {
        return ci::geometry::isTriangleBoundary(mesh().triangles[static_cast<std::size_t>(t)], t,
                                                mesh().edges, mesh().volumes);
    }
    Vec3 normalOf(int t) const
    {
        const auto& n = mesh().triangles[static_cast<std::size_t>(t)].node_indices;
        const auto& p = mesh().positions;
        Vec3 c = (p[static_cast<std::size_t>(n[1])] - p[static_cast<std::size_t>(n[0])])
                     .cross(p[static_cast<std::size_t>(n[2])] - p[static_cast<std::size_t>(n[0])]);
        return c / std::sqrt(c.dot(c));
    }
    Vec3 centroidOf(int t) const
    {
        const auto& n = mesh().triangles[static_cast<std::size_t>(t)].node_indices;
        const auto& p = mesh().positions;
        return (p[static_cast<std::size_t>(n[0])] + p[static_cast<std::size_t>(n[1])] +
                p[static_cast<std::size_t>(n[2])]) /
               3.0;
    }
    // The triangles for which `pick` holds, in index order.
    std::vector<int> faces(const std::function<bool(int)>& pick) const
    {
        std::vector<int> found;
        for (std::size_t t = 0; t < mesh().triangles.size(); ++t)
            if (pick(static_cast<int>(t)))
                found.push_back(static_cast<int>(t));
        return found;
    }
    // The boundary faces whose outward normal is `direction` and whose
    // centroid satisfies `where`.
    std::vector<int> side(const Vec3& direction, const std::function<bool(const Vec3&)>& where = {}) const
    {
        return faces(
            [&](int t) {
                return takesConditions(t) && normalOf(t).dot(direction) > 0.999 &&
                       (!where || where(centroidOf(t)));
            });
    }
    int idOf(int t) const { return mesh().triangles[static_cast<std::size_t>(t)].data.boundary_id; }
    std::vector<int> ids(const std::vector<int>& triangles) const
    {
        std::vector<int> out;
        for (const int t : triangles)
            out.push_back(idOf(t));
        return out;
    }
    std::vector<int> allIDs() const
    {
        std::vector<int> out;
        for (const auto& triangle : mesh().triangles)
            out.push_back(triangle.data.boundary_id);
        return out;
    }
    void setIDs(const std::vector<int>& triangles, int id)
    {
        for (const int t : triangles)
            mesh().triangles[static_cast<std::size_t>(t)].data.boundary_id = id;
        editor->invalidateRenderingData();
        editor->getBoundaryMorphology()->reset();
    }

    // The first picking id of the triangle in the present generation.
    int pickingIDOf(int t, bool unassignedOnly = false) const
    {
        data().generate(unassignedOnly);
        for (const auto& entry : data().getPickingMap())
        {
            const auto& volume = mesh().volumes[static_cast<std::size_t>(entry.second.first)];
            if (volume.indices[static_cast<std::size_t>(entry.second.second)] == t)
                return static_cast<int>(entry.first);
        }
        return -1;
    }
    // The canvas's hand-over before a press: generate, read, set the ids.
    void pick(const std::vector<int>& triangles)
    {
        std::vector<int> picked;
        for (const int t : triangles)
            picked.push_back(pickingIDOf(t));
        editor->setPickedTriangleIDs(picked);
    }
    bool click(int t, Editor::OperationMode mode = Editor::OperationAssign)
    {
        editor->startOperation(mode);
        pick({t});
        return editor->OnMouseLeftDown(Vec3(), 0.0);
    }

    ci::test3d::BoundaryMeshPipeline pipeline;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    boost::shared_ptr<Editor> editor;
};

} // namespace boundary_mesh_test
