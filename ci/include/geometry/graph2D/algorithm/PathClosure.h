#pragma once

// Closures of a boundary path: straight segments that close the mouth of a
// groove, the neck of a void or a pocket, typed as a cavity or an opening
// under the chosen cavity rule. This header holds the records, how two
// closures of one path relate, the peeling of conflicting candidates and the
// nesting of the survivors into a tree. The search itself is in
// PathClosureSearch.h.

#include <cmath>
#include <cstdint>
#include <list>
#include <vector>

namespace ci::geometry
{

// The cavity rule of boundary detection: which standard types the closures.
enum class CyclicHolesISOAlgorithm : int
{
    None = 0,
    ISO10077_2Rsb2012 = 1,
    Simplified10077_2Rsb2012 = 2,
    ISO10077_2Radiosity = 3,
    ISO10077_2Unventilated = 4,
    ISO10077_2RadiosityUnventilated = 5,
    ISO6946 = 6,
    ISO15099 = 7,
    Simplified10077_2 = 8,
    ISO10077_2 = 9,
};

// The rules under which a cavity nested in an unventilated one always goes,
// and under which hole paths get no closure search.
inline bool isSimplifiedCavityRule(CyclicHolesISOAlgorithm rule)
{
    return rule == CyclicHolesISOAlgorithm::Simplified10077_2Rsb2012 || rule == CyclicHolesISOAlgorithm::ISO15099 ||
           rule == CyclicHolesISOAlgorithm::Simplified10077_2;
}

// The stored form of a closure: the nodes it joins, its type and the closures
// nested in it.
struct PathClosureSimple
{
    std::uint32_t start_node = 0;
    std::uint32_t end_node = 0;
    std::int32_t type = 0;
    std::list<PathClosureSimple> closures;

    bool operator==(const PathClosureSimple& o) const
    {
        return start_node == o.start_node && end_node == o.end_node && type == o.type && closures == o.closures;
    }
    bool operator!=(const PathClosureSimple& o) const { return !(*this == o); }

    // Archive form (PathClosureSerialization.h).
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

// Type groups of closures.
struct PathClosureTypes
{
    enum Type : int
    {
        UnventilatedCavity = 0,
        RadiosityUnventilatedCavity = 1,
        AlternativeUnventilatedCavity = 2,
        AirLayer6946 = 3,
        SlightlyVentilatedCavity = 4,
        SlightlyVentilatedOpening = 5,
        RsbSlightlyVentilatedOpening = 6,
        ReservedOpening = 7,
        RsbOpening = 8,
        UnventilatedCavity15099 = 9,
        SlightlyVentilatedCavity15099 = 10,
    };

    static bool isOpening(int type) { return type >= 5 && type <= 8; }
    static bool isUnventilated(int type) { return (type >= 0 && type <= 3) || type == 9; }
    static bool isSlightlyVentilated(int type) { return type == 4 || type > 9; }
};

template <class Node> struct PathClosure;

// Bookkeeping of one closure while the hierarchy is built.
template <class Node> struct ClosureHierarchyUserData
{
    PathClosure<Node>* parent = nullptr;
    std::vector<PathClosure<Node>*> nestedClosures;
};

// One closure found along a path. Arch indexes refer to the path vector the
// search was given.
template <class Node> struct PathClosure : PathClosureTypes
{
    int startArch = 0;
    int endArch = 0;
    Node* startNode = nullptr;
    Node* endNode = nullptr;
    int type = RadiosityUnventilatedCavity;
    double startPosition = 0;
    double endPosition = 0;
    double length = 0;
    double effectiveLength = 0;
    double pathLength = 0;
    bool nested = false;
    ClosureHierarchyUserData<Node>* userData = nullptr;
    std::list<PathClosure> children;
    // Where the scan met the candidate (start index, partner index, candidate
    // kind): orders closures at equal positions as one worker would deliver
    // them, whichever worker found them.
    int scanStart = 0;
    int scanPartner = 0;
    int scanKind = 0;

    bool operator<(const PathClosure& o) const
    {
        if (startArch != o.startArch)
            return startArch < o.startArch;
        return startPosition < o.startPosition;
    }

    // The Part's order followed by the scan origin; a total order for the
    // closures of one search.
    static bool lessWithOrigin(const PathClosure& l, const PathClosure& r)
    {
        if (l < r)
            return true;
        if (r < l)
            return false;
        if (l.scanStart != r.scanStart)
            return l.scanStart < r.scanStart;
        if (l.scanPartner != r.scanPartner)
            return l.scanPartner < r.scanPartner;
        return l.scanKind < r.scanKind;
    }

    // How l and r relate along the path: nested when l lies inside r; dropL or
    // dropR when they conflict and that one has to go. Reads only the arch
    // lengths of the path.
    template <class Path>
    static void compare(const PathClosure& l, const PathClosure& r, const Path& path, bool& isNested, bool& dropL,
                        bool& dropR, double tol);

    void makeUserDataNull()
    {
        userData = nullptr;
        for (auto& child : children)
            child.makeUserDataNull();
    }

    void generateSimple(PathClosureSimple& simple) const
    {
        simple.start_node = startNode != nullptr ? static_cast<std::uint32_t>(startNode->getID()) : 0u;
        simple.end_node = endNode != nullptr ? static_cast<std::uint32_t>(endNode->getID()) : 0u;
        simple.type = type;
        simple.closures.clear();
        for (const auto& child : children)
        {
            simple.closures.emplace_back();
            child.generateSimple(simple.closures.back());
        }
    }
};

template <class Node>
template <class Path>
void PathClosure<Node>::compare(const PathClosure& l, const PathClosure& r, const Path& path, bool& isNested,
                                bool& dropL, bool& dropR, double tol)
{
    isNested = dropL = dropR = false;
    const int n = static_cast<int>(path.size());
    const auto prev = [n](int i) { return (i > 0 ? i : n) - 1; };
    const auto next = [n](int i) { return i + 1 < n ? i + 1 : 0; };
    const auto archLength = [&path](int i) { return path[static_cast<std::size_t>(i)]->length; };

    const int a0 = l.startArch, a1 = l.endArch, b0 = r.startArch, b1 = r.endArch;
    const double s0 = l.startPosition, s1 = l.endPosition, u0 = r.startPosition, u1 = r.endPosition;
    const bool lWraps = a0 > a1;
    const bool rWraps = b0 > b1;

    enum Relation
    {
        Inside,
        Apart,
        Crossing
    };
    Relation relation = Apart;
    if (!rWraps && !lWraps)
    {
        if (a0 >= b0 && a1 <= b1)
            relation = Inside;
        else if ((a0 < b0 && b0 <= a1 && a1 <= b1) || (b0 <= a0 && a0 <= b1 && b1 < a1))
            relation = Crossing;
    }
    else if (!rWraps && lWraps)
    {
        if ((b0 <= a0 && a0 <= b1) || (b0 <= a1 && a1 <= b1))
            relation = Crossing;
    }
    else if (rWraps && !lWraps)
    {
        if (a0 >= b0 || a1 <= b1)
            relation = Inside;
        else if (a1 >= b0)
            relation = Crossing;
        else if (a0 > b1)
            relation = Apart;
        else
            relation = Crossing;
    }
    else
    {
        if (a0 >= b0 && a1 <= b1)
            relation = Inside;
        else if (a0 < b0 && a1 > b1)
            relation = Apart;
        else
            relation = Crossing;
    }

    bool conflict = false;
    if (relation != Crossing)
    {
        if (s0 <= tol && s1 >= archLength(a1) - tol && u0 <= tol && u1 >= archLength(b1) - tol && b1 == prev(a0) &&
            b0 == next(a1))
        {
            dropL = true;
            return;
        }
        if (relation == Apart)
            return;
        const double d0 = std::abs(s0 - u0);
        const double d1 = std::abs(s1 - u1);
        if (a0 == b0 && a1 != b1)
        {
            if (s0 > u0 - tol)
                isNested = true;
            else
                conflict = true;
        }
        else if (a1 == b1 && a0 != b0)
        {
            if (s1 < u1 + tol)
                isNested = true;
            else
                conflict = true;
        }
        else if (a0 != b0 && a1 != b1)
            isNested = true;
        else if (d0 < tol && d1 < tol)
        {
            isNested = true;
            conflict = true;
        }
        else if (d0 < tol)
            isNested = u1 > s1;
        else if (d1 < tol)
            isNested = s0 > u0;
        else if (s0 > u0 && u1 > s1)
            isNested = true;
        else
            conflict = true;
    }
    else
    {
        if (a0 == b0)
            conflict = !(u0 - tol > s0);
        else if (a1 == b1)
            conflict = !(s1 > u1 + tol);
        else if (a1 == b0)
            conflict = !(u0 - tol > s1);
        else if (a0 == b1)
            conflict = !(s0 > u1 + tol);
        else
            conflict = true;
    }

    if (conflict)
    {
        if (r.type < l.type || (r.type == l.type && r.pathLength > l.pathLength))
            dropL = true;
        else
            dropR = true;
    }
}

// Peels a sorted closure list in place: of two conflicting closures the one
// compare names goes; a closure nested in another goes when the pair makes no
// separate cavity (see the rules in the body).
template <class Node, class Path>
void removeInvalidClosures(std::list<PathClosure<Node>>& closures, const Path& path, CyclicHolesISOAlgorithm algorithm,
                           double tol, double minDifference)
{
    using Closure = PathClosure<Node>;
    for (auto l = closures.begin(); l != closures.end();)
    {
        bool removedL = false;
        for (auto r = closures.begin(); r != closures.end();)
        {
            if (r == l)
            {
                ++r;
                continue;
            }
            bool isNested = false, dropL = false, dropR = false;
            Closure::compare(*l, *r, path, isNested, dropL, dropR, tol);
            if (dropL)
            {
                removedL = true;
                break;
            }
            if (dropR)
            {
                r = closures.erase(r);
                continue;
            }
            if (isNested)
            {
                bool removeL = false;
                if (Closure::isOpening(l->type))
                    removeL = !Closure::isOpening(r->type);
                else if (Closure::isUnventilated(r->type))
                {
                    if (Closure::isSlightlyVentilated(l->type) || isSimplifiedCavityRule(algorithm))
                        removeL = true;
                    else
                    {
                        const double delta = r->pathLength - l->pathLength;
                        removeL = delta < minDifference ||
                                  (0.25 * delta) * (0.25 * delta) < 0.99 * minDifference * minDifference;
                    }
                }
                else if (Closure::isSlightlyVentilated(r->type))
                    removeL = Closure::isSlightlyVentilated(l->type);
                if (removeL)
                {
                    removedL = true;
                    break;
                }
            }
            ++r;
        }
        if (removedL)
            l = closures.erase(l);
        else
            ++l;
    }
}

// Copies, recursively, the closures nested in a closure into its children.
template <class Node> void addChildClosures(PathClosure<Node>& closure)
{
    for (PathClosure<Node>* nestedClosure : closure.userData->nestedClosures)
    {
        addChildClosures(*nestedClosure);
        closure.children.push_back(*nestedClosure);
    }
}

// Nests every closure under the innermost closure of a cavity type that
// encloses it; on return the list holds the top-level closures only.
template <class Node, class Path>
void removeUnnecessaryClosures(std::list<PathClosure<Node>>& closures, const Path& path, double tol)
{
    using Closure = PathClosure<Node>;
    std::vector<ClosureHierarchyUserData<Node>> records(closures.size());
    std::size_t k = 0;
    for (auto& closure : closures)
        closure.userData = &records[k++];

    for (auto& a : closures)
    {
        Closure* b = nullptr;
        for (auto& c : closures)
        {
            if (&c == &a || Closure::isOpening(c.type))
                continue;
            bool isNested = false, dropL = false, dropR = false;
            Closure::compare(a, c, path, isNested, dropL, dropR, tol);
            if (!isNested)
                continue;
            if (b == nullptr)
                b = &c;
            else
            {
                Closure::compare(c, *b, path, isNested, dropL, dropR, tol);
                if (isNested)
                    b = &c;
            }
        }
        if (b != nullptr)
        {
            a.nested = true;
            b->userData->nestedClosures.push_back(&a);
            a.userData->parent = b;
        }
    }

    for (auto& closure : closures)
        if (closure.userData->parent == nullptr)
            addChildClosures(closure);
    closures.remove_if([](const Closure& c) { return c.userData->parent != nullptr; });
    for (auto& closure : closures)
        closure.makeUserDataNull();
}

} // namespace ci::geometry
