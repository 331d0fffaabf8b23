// The 3D boundary editor on the boundary mesh of three stacked sections of the
// wall-floor junction, made by the real extrusion and boundary copy steps:
// subdivision 20 by default (122,880 triangles, its outer surface holding
// 10,000 connected faces; at 17, 104,448 triangles, the largest connected
// patch has 8,756). In one run:
// - the memory of the 40 snapshots of the undo history after 45 clicks,
//   beside what 40 whole-mesh copies would take;
// - the generation of the rendering data against a plain pass that writes
//   the same vertex arrays from the mesh (no boundary test, no colour lookup);
// - a strip over 10,000 faces and its undo (each alone and with the
//   regeneration that the next frame makes), against one frame of the real
//   canvas drawing that mesh in view mode 4 (llvmpipe under Xvfb).
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' boundary_assignment_bench [subdivision]

#include <GL/glew.h>

#include "../common/ToolkitMain.h"
#include "../common/WallFloorJunctionDrawing.h"

#include "GLCanvas.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "MeshInst.h"
#include "NullEditor.h"
#include "Settings.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"
#include "rendering/GLPicking.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

namespace
{

namespace geo = ci::geometry;
using Editor = geo::BoundaryGraphExtrusionGUIManager;
using Mesh = Editor::Mesh;
using Vec3 = ci::math::vec3<double>;
using Colour = ci::math::vec4<float>;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Best of `runs`, in milliseconds; `prepare` runs untimed before each.
double best(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {})
{
    double fastest = 1e300;
    for (int r = 0; r < runs; ++r)
    {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        work();
        fastest = std::min(fastest, since(start));
    }
    return fastest;
}

struct Pipeline
{
    boost::shared_ptr<geo::GraphExtrusionValidator> stack = boost::make_shared<geo::GraphExtrusionValidator>(
        "graph_extrusion", boost::make_shared<geo::GraphExtrusionInput>(),
        boost::make_shared<geo::GraphExtrusion>());
    boost::shared_ptr<geo::BoundaryGraphExtrusionValidator> extrusion =
        boost::make_shared<geo::BoundaryGraphExtrusionValidator>("boundary_graph_extrusion");
    boost::shared_ptr<geo::BoundaryCopyGraphExtrusionValidator> copy =
        boost::make_shared<geo::BoundaryCopyGraphExtrusionValidator>("boundary_copy_graph_extrusion");
    boost::shared_ptr<geo::Graph2DAlgorithmValidator> holder;

    Pipeline(const boost::shared_ptr<geo::BoundaryGraph2D>& section, int subs)
        : holder(boost::make_shared<geo::Graph2DAlgorithmValidator>("boundary", section))
    {
        ci::AlgorithmValidator::connect(stack, extrusion, "graph_extrusion", "boundary_graph_extrusion");
        ci::AlgorithmValidator::connect(holder, extrusion);
        ci::AlgorithmValidator::connect(extrusion, copy, "boundary_graph_extrusion",
                                        "boundary_copy_graph_extrusion");
        auto& input = *stack->getGraphExtrusionInput();
        for (int i = 0; i < 3; ++i)
            input.insertGraphID(0, i);
        for (int i = 0; i < input.size(); ++i)
        {
            ci::ParameterMap params = input.getGraphParams(i);
            params["extrusion"] = 0.3;
            params["subs"] = subs;
            input.setGraphParams(i, params);
        }
        stack->invalidate();
        if (!copy->validate())
        {
            std::fprintf(stderr, "the boundary mesh could not be built\n");
            std::exit(2);
        }
    }
};

// The arrays the rendering data writes, filled from the mesh in the plainest way.
struct PlainArrays
{
    std::vector<std::vector<Vec3>> positions, normals;
    std::vector<std::vector<Colour>> colours, picking;
    std::vector<std::vector<unsigned int>> indices, shadedIndices;
    std::vector<std::vector<ci::math::vec2<double>>> uv;
    std::vector<Vec3> shadedPositions;
};

void plainPass(const Mesh& mesh, PlainArrays& out)
{
    const std::size_t volumes = mesh.volumes.size();
    out = PlainArrays();
    out.positions.resize(volumes);
    out.normals.resize(volumes);
    out.colours.resize(volumes);
    out.picking.resize(volumes);
    out.indices.resize(volumes);
    out.shadedIndices.resize(volumes);
    out.uv.resize(volumes);
    std::vector<std::vector<Vec3>> shaded(volumes);
    unsigned int counter = 0;
    for (std::size_t v = 0; v < volumes; ++v)
    {
        const std::size_t n = 3 * mesh.volumes[v].indices.size();
        for (auto* list : {&out.positions[v], &out.normals[v], &shaded[v]})
            list->reserve(n);
        out.colours[v].reserve(n);
        out.picking[v].reserve(n);
        out.indices[v].reserve(n);
        out.shadedIndices[v].reserve(n);
        out.uv[v].reserve(n);
        for (const int t : mesh.volumes[v].indices)
        {
            const auto& nodes = mesh.triangles[static_cast<std::size_t>(t)].node_indices;
            const Vec3& p0 = mesh.positions[static_cast<std::size_t>(nodes[0])];
            Vec3 normal = (mesh.positions[static_cast<std::size_t>(nodes[1])] - p0)
                              .cross(mesh.positions[static_cast<std::size_t>(nodes[2])] - p0);
            normal = normal / std::sqrt(normal.dot(normal));
            Colour picking(0, 0, 0, 1);
            ci::rendering::toGLPickingColor(counter++, picking);
            for (const int node : nodes)
            {
                const Vec3& p = mesh.positions[static_cast<std::size_t>(node)];
                out.indices[v].push_back(static_cast<unsigned int>(out.positions[v].size()));
                out.positions[v].push_back(p);
                out.colours[v].push_back(Colour(1, 1, 1, 0.6f));
                out.picking[v].push_back(picking);
                out.shadedIndices[v].push_back(static_cast<unsigned int>(shaded[v].size()));
                shaded[v].push_back(p);
                out.normals[v].push_back(normal);
                out.uv[v].push_back({p.x, p.y});
            }
        }
    }
}

std::size_t meshBytes(const Mesh& mesh)
{
    std::size_t bytes = mesh.positions.capacity() * sizeof(Vec3);
    for (const auto& t : mesh.triangles)
        bytes += sizeof(t) +
                 (t.edge_indices.capacity() + t.node_indices.capacity() + t.volume_indices.capacity()) *
                     sizeof(int);
    for (const auto& e : mesh.edges)
        bytes += sizeof(e) + e.triangles.capacity() * sizeof(int) + e.triangles_orientation.capacity() / 8;
    for (const auto& n : mesh.nodes)
        bytes += sizeof(n) +
                 (n.edge_indices.capacity() + n.triangle_indices.capacity() + n.volume_indices.capacity()) *
                     sizeof(int);
    for (const auto& v : mesh.volumes)
        bytes += sizeof(v) + v.indices.capacity() * sizeof(int);
    return bytes;
}

// Up to `count` edge-connected faces that take conditions, from `seed`.
std::vector<int> region(const Mesh& mesh, int seed, std::size_t count)
{
    std::vector<char> seen(mesh.triangles.size(), 0);
    std::deque<int> queue{seed};
    seen[static_cast<std::size_t>(seed)] = 1;
    std::vector<int> found;
    while (!queue.empty() && found.size() < count)
    {
        const int t = queue.front();
        queue.pop_front();
        if (!geo::isTriangleBoundary(mesh.triangles[static_cast<std::size_t>(t)], t, mesh.edges,
                                     mesh.volumes))
            continue;
        found.push_back(t);
        for (const int e : mesh.triangles[static_cast<std::size_t>(t)].edge_indices)
            for (const int u : mesh.edges[static_cast<std::size_t>(e)].triangles)
                if (!seen[static_cast<std::size_t>(u)])
                {
                    seen[static_cast<std::size_t>(u)] = 1;
                    queue.push_back(u);
                }
    }
    return found;
}

int pickingIDOf(const Editor& editor, int t)
{
    const auto data = editor.getBoundaryRenderingDataManager();
    data->generate(false);
    for (const auto& entry : data->getPickingMap())
        if (editor.getMesh()
                ->volumes[static_cast<std::size_t>(entry.second.first)]
                .indices[static_cast<std::size_t>(entry.second.second)] == t)
            return static_cast<int>(entry.first);
    return -1;
}

int run(int subs)
{
    Pipeline pipeline(bench_common::junctionBoundaryGraph(), subs);
    const boost::shared_ptr<Mesh> mesh = pipeline.copy->mesh;
    auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    ci::ParameterMap defaults;
    ci::heat_conduction_2d::Boundary::makeDefault(defaults);
    using ci::heat_conduction_2d::Boundary;
    auto editor = boost::make_shared<Editor>(
        nullptr, mesh, dictionary, defaults, Boundary::getParamDescriptors(),
        Boundary::getCouplingParamDescriptors(), Boundary::getGroupingParamDescriptors(), 40);
    for (int i = 0; i < 3; ++i)
        editor->addBoundary(L"c" + std::to_wstring(i));
    pipeline.copy->setValidationNotifier([editor] { editor->invalidateUI(); });
    std::printf("boundary mesh: %zu triangles, %zu volumes, %zu positions\n", mesh->triangles.size(),
                mesh->volumes.size(), mesh->positions.size());

    // 1. The undo history after 45 clicks.
    int seed = -1;
    for (std::size_t t = 0; t < mesh->triangles.size() && seed < 0; ++t)
        if (geo::isTriangleBoundary(mesh->triangles[t], static_cast<int>(t), mesh->edges, mesh->volumes))
            seed = static_cast<int>(t);
    editor->startOperation(Editor::OperationAssign);
    editor->setPickedTriangleIDs({pickingIDOf(*editor, seed)});
    for (int i = 0; i < 45; ++i)
        editor->assignBoundary(i % 2, true);
    std::size_t snapshotBytes = 0;
    for (const auto& snapshot : editor->getUndoStack().getStack())
        snapshotBytes += snapshot.capacity() * sizeof(int) + sizeof(snapshot) + 2 * sizeof(void*);
    const double wholeMesh = static_cast<double>(meshBytes(*mesh)) * 40.0;
    std::printf("undo history: %zu snapshots, %.2f MB (target under 50 MB); 40 whole-mesh copies: %.0f MB\n",
                editor->getUndoStack().getStack().size(), static_cast<double>(snapshotBytes) / 1e6,
                wholeMesh / 1e6);

    // 2. Generation against the plain pass.
    const auto data = editor->getBoundaryRenderingDataManager();
    PlainArrays plain;
    // Alternated rounds, the best of each side: the machine is shared.
    double generation = 1e300;
    double reference = 1e300;
    for (int round = 0; round < 5; ++round)
    {
        generation =
            std::min(generation, best(
                                     3, [&] { data->generate(false); }, [&] { data->invalidate(); }));
        reference = std::min(reference, best(3, [&] { plainPass(*mesh, plain); }));
    }
    std::printf("generation %.1f ms, plain pass %.1f ms: %.2fx (target at most 3x)\n", generation, reference,
                generation / reference);

    // 3. The canvas frame of that mesh, the strip and its undo.
    wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "3D boundary", wxPoint(0, 0), wxSize(1000, 700));
    namespace TKW = TorviKastelworksWidgets;
    Veltrin::GLCanvas* canvas =
        Veltrin::GLCanvas::create(frame, wxID_ANY, TKW::kGLDoubleBuffer, 24, 0, wxDefaultPosition,
                                  wxSize(960, 640), 0, "Torvi GL Canvas");
    auto settings = boost::make_shared<Veltrin::Settings>();
    canvas->setSettings(settings);
    canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);
    int frames = 0;
    canvas->setRenderCallback([&frames] { ++frames; });
    const auto none = boost::make_shared<gui_manager_test::NullEditor>();
    canvas->setConstructionLinesEditor(none);
    canvas->setGraphExtrusionEditor(none);
    canvas->setElementsGroupsEditor(none);
    canvas->setAreasEditor(none);
    canvas->setBoundaryEditor(editor);
    frame->Show();
    const auto paint = [&]
    {
        const int before = frames;
        for (int i = 0; i < 2000 && frames == before; ++i)
        {
            canvas->Refresh(false);
            canvas->Update();
            wxTheApp->Yield(true);
            if (frames == before)
                wxMilliSleep(1);
        }
    };
    paint();
    canvas->setViewMode(Veltrin::ViewBoundary, false);
    canvas->enable3DView(true, false);
    canvas->zoomExtent(false, 1.0, false);
    paint();
    paint();
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::vector<double> frameTimes;
    for (int i = 0; i < 15; ++i)
    {
        const auto start = Clock::now();
        paint();
        frameTimes.push_back(since(start));
    }
    std::sort(frameTimes.begin(), frameTimes.end());
    const double frameMs = frameTimes[frameTimes.size() / 2];

    // A region of 10,000 faces carrying condition 1, everything else 0; the
    // strip gives the region condition 2.
    for (auto& triangle : mesh->triangles)
        triangle.data.boundary_id = 0;
    // The seed of the largest such region among a spread of candidates.
    std::vector<int> faces;
    for (std::size_t t = 0; t < mesh->triangles.size() && faces.size() < 10000; t += 997)
    {
        std::vector<int> candidate = region(*mesh, static_cast<int>(t), 10000);
        if (candidate.size() > faces.size())
        {
            faces = std::move(candidate);
            seed = static_cast<int>(t);
        }
    }
    for (const int t : faces)
        mesh->triangles[static_cast<std::size_t>(t)].data.boundary_id = 1;
    editor->clearUndoStack();
    editor->invalidateRenderingData();
    editor->getBoundaryMorphology()->reset();
    editor->getBoundaryMorphology()->validate();
    editor->setPickedTriangleIDs({pickingIDOf(*editor, seed)});
    editor->startOperation(Editor::OperationAssignStrip);
    editor->setPickedTriangleIDs({pickingIDOf(*editor, seed)});
    double strip = 1e300;
    double undo = 1e300;
    double stripFrame = 1e300;
    double undoFrame = 1e300;
    for (int r = 0; r < 5; ++r)
    {
        auto start = Clock::now();
        if (!editor->assignBoundaryStrip(2, true, false))
        {
            std::fprintf(stderr, "the strip changed nothing\n");
            return 3;
        }
        strip = std::min(strip, since(start));
        data->generate(false);
        stripFrame = std::min(stripFrame, since(start));
        start = Clock::now();
        editor->undo();
        undo = std::min(undo, since(start));
        data->generate(false);
        undoFrame = std::min(undoFrame, since(start));
        editor->getBoundaryMorphology()->validate();
        editor->setPickedTriangleIDs({pickingIDOf(*editor, seed)});
    }
    std::printf("canvas frame of the mesh (median of 15): %.1f ms\n", frameMs);
    std::printf("strip over %zu faces: %.2f ms (%.2fx the frame); with the regeneration: %.1f ms (%.2fx)\n",
                faces.size(), strip, strip / frameMs, stripFrame, stripFrame / frameMs);
    std::printf("undo: %.2f ms (%.2fx the frame); with the regeneration: %.1f ms (%.2fx)\n", undo,
                undo / frameMs, undoFrame, undoFrame / frameMs);
    frame->Destroy();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int subs = argc > 1 ? std::atoi(argv[1]) : 20;
    return bench::runWithToolkit(argv, [subs] { return run(subs); });
}
