#include "AwkwardDomains.h"

#include <cstdio>
#include <string>
#include <vector>

namespace triangle_test
{
namespace
{

// The unit square's corners, returned in order.
std::vector<int> addUnitSquare(PlanarGraph& g)
{
    return {g.addPoint(0, 0), g.addPoint(1, 0), g.addPoint(1, 1), g.addPoint(0, 1)};
}

} // namespace

Domain parallelSegmentsInSquare(double gap)
{
    Domain d;
    char name[64];
    std::snprintf(name, sizeof name, "ParallelSegments%.0eApart", gap);
    d.name = name;
    for (char& c : d.name)
        if (c == '-' || c == '+')
            c = c == '-' ? 'm' : 'p';
    PlanarGraph& g = d.graph;
    g.addLoop(addUnitSquare(g));
    const int a = g.addPoint(0.25, 0.5), b = g.addPoint(0.75, 0.5);
    const int c = g.addPoint(0.25, 0.5 + gap), e = g.addPoint(0.75, 0.5 + gap);
    g.addSegment(a, b);
    g.addSegment(c, e);
    d.area = 1.0;
    d.region = [](double, double) { return 0; };
    return d;
}

Domain sliver()
{
    Domain d;
    d.name = "Sliver1mBy1um";
    PlanarGraph& g = d.graph;
    g.addLoop({g.addPoint(0, 0), g.addPoint(1, 0), g.addPoint(1, 1e-6), g.addPoint(0, 1e-6)});
    d.area = 1e-6;
    d.region = [](double, double) { return 0; };
    return d;
}

Domain segmentEndingNearAnother()
{
    Domain d;
    d.name = "SegmentEnding1em9FromAnother";
    PlanarGraph& g = d.graph;
    const std::vector<int> square = addUnitSquare(g);
    g.addLoop(square);
    const int left = g.addPoint(0, 0.5), right = g.addPoint(1, 0.5);
    g.addSegment(left, right);
    g.addSegment(g.addPoint(0.5, 0.2), g.addPoint(0.5, 0.5 - 1e-9));
    d.area = 1.0;
    d.region = [](double, double) { return 0; };
    return d;
}

Domain manyNearPairs()
{
    Domain d;
    d.name = "FiftyPairs2em4Apart";
    PlanarGraph& g = d.graph;
    g.addLoop(addUnitSquare(g));
    for (int k = 0; k < 50; ++k)
    {
        const double y = 0.01 + 0.0196 * k;
        g.addSegment(g.addPoint(0.05, y), g.addPoint(0.95, y));
        g.addSegment(g.addPoint(0.05, y + 2e-4), g.addPoint(0.95, y + 2e-4));
    }
    d.area = 1.0;
    d.region = [](double, double) { return 0; };
    return d;
}

Domain squareWithHundredHoles()
{
    Domain d;
    d.name = "SquareWithHundredHoles";
    PlanarGraph& g = d.graph;
    g.addLoop(addUnitSquare(g));
    const double side = 0.05;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
        {
            const double x = 0.025 + 0.1 * i;
            const double y = 0.025 + 0.1 * j;
            g.addLoop({g.addPoint(x, y), g.addPoint(x + side, y), g.addPoint(x + side, y + side),
                       g.addPoint(x, y + side)});
            g.addHole(x + side / 2, y + side / 2);
        }
    d.area = 1.0 - 100 * side * side;
    d.region = [](double, double) { return 0; };
    return d;
}

} // namespace triangle_test
