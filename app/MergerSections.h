#pragma once

// The merger's private parts shared by its implementation files: the shift
// tracker that the lines editor's callbacks reach, and the nodes of the two
// sections that one merge works on.

#include "Merger.h"

#include "Graph2DBoundaryInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

namespace Veltrin
{

struct Merger::ShiftTracker
{
    ci::math::vec2<double> shift{0.0, 0.0};
    bool track = true;
    WarningCallback warning;

    void shifted(const ci::math::vec2<double>& displacement);
    void selectionChanged();
};

// Fetched once per merge; every pointer is checked before anything changes.
struct Merger::Sections
{
    using GraphNode = boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>;
    using Dictionary = boost::shared_ptr<ci::DictionaryAlgorithmValidator>;
    using Sync = boost::shared_ptr<ci::geometry::AreasGroupsCyclesSyncValidator>;
    using ParametersNode = boost::shared_ptr<ci::ParameterMapAlgorithmValidator>;
    using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;

    int targetSection = 0;
    int sourceSection = 0;
    GraphNode targetLines;
    NodePtr targetPSLG;
    NodePtr targetPSLGFill;
    GraphNode targetAreas;
    GraphNode sourceAreas;
    Sync targetSync;
    Sync sourceSync;
    GraphNode targetBoundary;
    GraphNode sourceBoundary;
    NodePtr targetPSLGBoundary;
    Dictionary targetDictionary;
    Dictionary sourceDictionary;
    ParametersNode targetGlobal;
    ParametersNode sourceGlobal;

    boost::shared_ptr<ci::geometry::AreasGraph2D> targetAreasGraph() const;
    boost::shared_ptr<ci::geometry::AreasGraph2D> sourceAreasGraph() const;
    boost::shared_ptr<ci::geometry::BoundaryGraph2D> targetBoundaryGraph() const;
    boost::shared_ptr<ci::geometry::BoundaryGraph2D> sourceBoundaryGraph() const;
};

// The parameter-map node filed under (group, name), or null when the entry is
// missing, expired or of another kind.
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
parametersEntry(const ci::DictionaryAlgorithmValidator& dictionary, const char* group, const char* name);

} // namespace Veltrin
