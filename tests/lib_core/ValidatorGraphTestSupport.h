/*
 * Supplies graphs that run without a real simulation and turns them into bytes and text that can
 * be compared. Project passes its task, context and images to each OpenGraph it makes, and the
 * task notes the context whenever the simulator node runs it. For a round trip,
 * initValueSerializer comes first, because parameter maps hold values of varying type; then
 * saveGraph writes the bytes, loadGraph fills another graph from them, and summary describes both.
 * Saving and loading both leave out the archive header, so the two must keep the same flag.
 */
#pragma once

// Validator graphs for the tests: a graph with the project's tasks, context
// and image library stood in by recording doubles, saving and reading through
// both input archives, and a readable summary of a graph's nodes, edges and
// values for comparing two graphs.

#include "ValidatorGraphInst.h"

#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Graph2DMergeAlgorithmValidatorInst.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "UsedMaterialsAlgorithmValidatorInst.h"

#include "BoostLeakPause.h"
#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"

#include "algorithm_validator/AlgorithmValidatorIterator.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "any_serialization/AnySerialization.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SimulatorInterface.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "image/ImageLibrary.h"
#include "interface/Task.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace validator_graph_test
{

using ci::AlgorithmValidator;
using ci::ParameterMap;
using ci::heat_conduction_2d::ValidatorGraph2D;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using Vec = ci::math::vec2<double>;

// Records the context of every run.
class RecordingTask : public ci::i_task_t
{
public:
    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        (void)iid;
        (void)out;
        // No interface is offered, and out stays as the caller set it.
        return false;
    }
    bool doWork(const boost::shared_ptr<ci::i_unknown_t>& context, const ParameterMap&,
                const ci::DescriptorList&, ParameterMap&, ci::DescriptorList&, ProgressCallback,
                std::string&) override
    {
        // Storing the shared pointer keeps the context alive and lets a test compare identity as
        // well as the number and order of runs.
        contexts.push_back(context);
        return true;
    }
    std::vector<boost::shared_ptr<ci::i_unknown_t>> contexts;
};

// shared_from_this works only on an object already owned by a shared pointer, so this class has to
// be created through make_shared, as StubContext does.
class StubSimulator : public ci::heat_conduction_2d::i_simulator_t,
                      public boost::enable_shared_from_this<StubSimulator>
{
public:
    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        // out is untyped, so the interface id is the only promise about what it points to. For
        // this id it must be a boost shared pointer to i_simulator_t; for another id nothing is
        // written.
        if (iid != ci::heat_conduction_2d::iid_simulator)
            return false;
        *static_cast<boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t>*>(out) = shared_from_this();
        return true;
    }
    // The getters empty the output instead of leaving it alone, so content from a caller's earlier
    // query cannot pass for an answer.
    void getGeometryInfo(std::vector<ParameterMap>& geometries) const override { geometries.clear(); }

    void getSpecialElementsInfo(int, std::vector<ParameterMap>& out) const override { out.clear(); }
    void getFillInfo(int, std::vector<ParameterMap>& out) const override { out.clear(); }
    void getBoundaryInfo(int, int, std::vector<ParameterMap>& out) const override { out.clear(); }
    void getBoundaryConditions(int, int, int, std::vector<ParameterMap>& out) const override { out.clear(); }
    void getSimulationSettings(int, int, int, ParameterMap& out) const override { out.clear(); }
    void getSettings(int, int, int, const std::string&, ParameterMap& out) const override { out.clear(); }
    void getBoundaryTiming(int, int, int, ParameterMap& out) const override { out.clear(); }
    bool simulate(int, int, int, const std::vector<int>&, const std::vector<ParameterMap>&,
                  const ParameterMap&, ParameterMap&, ci::DescriptorList&,
                  ci::heat_conduction_2d::SimulatorProgressFunction) override
    {
        // No run ever succeeds, so a test that needs a result cannot pass by accident on the
        // constant samples below.
        return false;
    }
    double sampleTemperature(double, double) const override { return 0.0; }
    double sampleTemperature(double, double, double) const override { return 0.0; }
    double sampleFlow(double, double) const override { return 0.0; }
    double sampleFlow(double, double, double) const override { return 0.0; }
};

// The project's simulation context: it hands out the section's simulator.
class StubContext : public ci::i_unknown_t
{
public:
    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        // The context has no interface of its own: it answers just what the simulator answers, and
        // the pointer handed out is the simulator's.
        return simulator->query_interface(iid, out);
    }

private:
    // Created once with the context, so repeated queries reach the same simulator.
    boost::shared_ptr<StubSimulator> simulator = boost::make_shared<StubSimulator>();
};

// A graph whose stored members the tests may reach, to build archives that
// older versions or damage would leave.
class OpenGraph : public ValidatorGraph2D
{
public:
    using ValidatorGraph2D::constructionAxes;
    using ValidatorGraph2D::constructionLinesValidators;
    using ValidatorGraph2D::dictionaryValidators;
    using ValidatorGraph2D::elementsGroupsValidators;
    using ValidatorGraph2D::globalParametersValidators;
    using ValidatorGraph2D::SimulatorValidator;
    using ValidatorGraph2D::startSize;
    using ValidatorGraph2D::ValidatorGraph2D;
};

// What a project hands its graph.
struct Project
{
    // Graphs made from one Project share this task, so the runs of all of them are recorded in one
    // list. A test that counts runs should use a Project of its own.
    boost::shared_ptr<RecordingTask> task = boost::make_shared<RecordingTask>();
    boost::shared_ptr<ci::i_unknown_t> context = boost::make_shared<StubContext>();
    boost::shared_ptr<ci::image::ImageLibrary> images = boost::make_shared<ci::image::ImageLibrary>();
    Vec startSize{2, 3};

    // The caller owns the graph, while task, context and images stay shared with the Project.
    // Passing false leaves the graph as constructed, for tests that call clear themselves or load
    // into it.
    std::unique_ptr<OpenGraph> graph(bool withSection = true) const
    {
        auto made = std::make_unique<OpenGraph>(startSize, ValidatorGraph2D::Tasks{task}, context, images);
        if (withSection)
            made->clear(true);
        return made;
    }
};

inline void initValueSerializer()
{
    // One call for each archive type in use: the output archive for saving, and the plain and the
    // checked input archive for the two ways of loading.
    ci::AnySerializer<boost::archive::binary_oarchive>::init();
    ci::AnySerializer<boost::archive::binary_iarchive>::init();
    ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
}

inline std::string saveGraph(const ValidatorGraph2D& graph)
{
    std::ostringstream stream(std::ios::binary);
    {
        // The inner block destroys the archive before the stream is read, so whatever it still
        // writes at its end is part of the returned bytes.
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        archive << graph;
    }
    return stream.str();
}

// Reads through the checked archive unless the test names another, such as the plain binary one.
// Exceptions from reading pass through to the caller, so a test can expect them for damaged bytes.
template <class Archive = ci::serialization::CheckedBinaryIArchive>
void loadGraph(const std::string& bytes, ValidatorGraph2D& graph)
{
    std::istringstream stream(bytes, std::ios::binary);
    Archive archive(stream, boost::archive::no_header);
    archive >> graph;
}

// Gives an empty pointer both for an empty node and for a node of another class, so a test asserts
// on the result once.
template <class Node> boost::shared_ptr<Node> as(const NodePtr& node)
{
    return boost::dynamic_pointer_cast<Node>(node);
}

// The reference points into the group's own graph, so writing through it edits the group, and it
// is valid only as long as that graph lives. The group must exist, since the cast is used without
// a check.
inline ParameterMap& groupParameters(const ValidatorGraph2D& graph, int section, int group)
{
    return as<ci::geometry::Graph2DAlgorithmValidator>(graph.getElementsGroupValidator(section, group))
        ->getGraph()
        ->getParameterMap();
}

inline boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryOf(const ValidatorGraph2D& graph,
                                                                        int section = 0)
{
    return as<ci::DictionaryAlgorithmValidator>(graph.getDictionaryValidator(section, 0, 0));
}

// Looks in section 0 only. The result is empty if nothing is filed there or if the node is not a
// parameter map node.
inline boost::shared_ptr<ci::ParameterMapAlgorithmValidator> slot(const ValidatorGraph2D& graph,
                                                                  const char* key, const char* subKey)
{
    return as<ci::ParameterMapAlgorithmValidator>(dictionaryOf(graph)->getValidator(key, subKey).lock());
}

// Every node reachable downstream of the roots, as a text naming the node,
// its class, its outputs and inputs by node index and bind name, its
// parameter map (through the value serializer) and its graph's size. Two
// graphs with equal summaries have the same nodes, edges and values.
inline std::string summary(const ValidatorGraph2D& graph)
{
    // The order of the roots decides the numbering, so it has to be the same for every graph:
    // first the three main nodes of each section, then the groups, then the simulator.
    std::vector<NodePtr> roots;
    for (int s = 0; s < graph.getNumConstructionLinesValidators(); ++s)
    {
        roots.push_back(graph.getGlobalParametersValidator(s));
        roots.push_back(graph.getConstructionLinesValidator(s));
        roots.push_back(graph.getDictionaryValidator(s, 0, 0));
    }
    for (int s = 0; s < graph.getNumConstructionLinesValidators(); ++s)
        for (int k = 0; k < graph.getNumElementsGroupValidators(s); ++k)
            roots.push_back(graph.getElementsGroupValidator(s, k));
    // Usually reached already through a section; listing it as well keeps it in the text of a
    // graph that has no sections.
    roots.push_back(graph.getSimulatorValidator());

    std::map<const AlgorithmValidator*, int> index;
    std::vector<NodePtr> order;
    for (std::size_t i = 0; i < roots.size(); ++i)
    {
        // A depth-first walk with its own stack. The numbering carries on from one root to the
        // next, and a root that was already reached adds nothing.
        std::vector<NodePtr> pending{roots[i]};
        while (!pending.empty())
        {
            NodePtr node = pending.back();
            pending.pop_back();
            // Nodes are marked when taken off the stack, so one with several inputs may wait there
            // more than once; the later copies are dropped here. This also ends the walk if the
            // edges form a loop.
            if (!node || index.count(node.get()))
                continue;
            index[node.get()] = static_cast<int>(order.size());
            order.push_back(node);
            const auto& outputs = node->getOutValidators();
            // Pushed in reverse because the stack returns the last one first: outputs A, B go in
            // as B, A, and A is numbered before B.
            for (auto it = outputs.rbegin(); it != outputs.rend(); ++it)
                pending.push_back(*it);
        }
    }

    // Graph objects are numbered in the order they are met, since addresses differ between two
    // equal graphs. Two nodes that print the same number share one object, so sharing lost in a
    // round trip changes the text.
    std::map<const void*, int> documents;
    std::ostringstream text;
    for (const auto& node : order)
    {
        text << index[node.get()] << ' ' << node->getName() << " [" << typeid(*node).name() << "] out:";
        for (const auto& output : node->getOutValidators())
            text << ' ' << (index.count(output.get()) ? index[output.get()] : -1);
        text << " in:";
        // An input prints -1 if it has expired or if no root leads to it, so a dangling edge still
        // shows in the text.
        for (const auto& input : node->getInValidators())
        {
            const NodePtr locked = input.lock();
            text << ' ' << (locked && index.count(locked.get()) ? index[locked.get()] : -1);
        }
        for (const auto& bind : node->getOutBindMap())
            text << " >" << bind.first << '=' << bind.second;
        for (const auto& bind : node->getInBindMap())
            text << " <" << bind.first << '=' << bind.second;
        if (const auto parameters = as<ci::ParameterMapAlgorithmValidator>(node))
        {
            std::ostringstream bytes(std::ios::binary);
            {
                boost::archive::binary_oarchive archive(bytes, boost::archive::no_header);
                archive << parameters->getParameterMap();
            }
            // The map is reduced to a hash of its serialized bytes. Standard hashes need not agree
            // between runs of a program, so summaries are for comparison within one run and not
            // for storing as expected text.
            text << " map:" << std::hash<std::string>()(bytes.str());
        }
        if (const auto holder = as<ci::geometry::Graph2DAlgorithmValidator>(node))
        {
            const auto document = holder->getGraph();
            // emplace leaves a known object's number alone. Two different graphs get 0 and 1;
            // meeting the first again offers 2, but the entry keeps 0.
            const auto known = documents.emplace(document.get(), static_cast<int>(documents.size())).first;
            text << " graph:" << known->second << (document ? typeid(*document).name() : "none");
        }
        if (const auto dictionary = as<ci::DictionaryAlgorithmValidator>(node))
        {
            // Only these three keys are written, so a node filed under another key needs that key
            // added here before a difference in it can show.
            for (const char* key : {"algorithm_parameters", "settings", "boundaries"})
                for (const auto& entry : dictionary->getValidators(key))
                {
                    const NodePtr filed = entry.second.lock();
                    text << ' ' << key << '/' << entry.first << '='
                         << (filed && index.count(filed.get()) ? index[filed.get()] : -1);
                }
        }
        text << '\n';
    }
    return text.str();
}

} // namespace validator_graph_test
