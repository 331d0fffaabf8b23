#pragma once

// The common root of the managers that keep a 2D graph ready for drawing
// (construction lines, areas, boundaries, elements). They cache what they
// build and rebuild it lazily: `clear` drops the cache and marks it out of
// date, `generate` rebuilds it when it is out of date.
//
// Managers are held by value or through shared pointers of their concrete
// type and never deleted through this root (its destructor is protected).

namespace ci::geometry
{

class Graph2DRenderingDataManagerBase
{
public:
    virtual void clear() = 0;
    virtual void generate() = 0;

protected:
    Graph2DRenderingDataManagerBase() = default;
    Graph2DRenderingDataManagerBase(const Graph2DRenderingDataManagerBase&) = default;
    Graph2DRenderingDataManagerBase& operator=(const Graph2DRenderingDataManagerBase&) = default;
    ~Graph2DRenderingDataManagerBase() = default;
};

} // namespace ci::geometry
