#pragma once

// Where the ISO 15099 glazing window's system goes back to. The window is
// made for one areas set and edits that set's system; the main window writes
// the result back before the unsaved-changes question and before every save.
// These rules decide the target set and whether a write changes anything,
// without a window; the main window applies them and the tests check them as
// tables.

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <functional>
#include <optional>

namespace ci
{
class AlgorithmValidator;
}

namespace ci::heat_conduction_2d
{
class ISO15099GlazingSystem;
}

namespace Veltrin
{

// The areas set a glazing window was made for: its section and areas indices
// at that moment and its areas node, which the origin does not keep alive.
struct GlazingOrigin
{
    int section = -1;
    int areas = -1;
    boost::weak_ptr<ci::AlgorithmValidator> node;
};

struct AreasSetIndex
{
    int section = 0;
    int areas = 0;

    bool operator==(const AreasSetIndex& other) const
    {
        return section == other.section && areas == other.areas;
    }
};

// The project's areas sets as the rules see them: the number of sections,
// the number of areas sets of a section and the areas node of a set (null
// past the end).
struct AreasSetsView
{
    std::function<int()> sections;
    std::function<int(int section)> areasSets;
    std::function<boost::shared_ptr<ci::AlgorithmValidator>(int section, int areas)> node;
};

// The set the window's system is written to: the origin's indices while they
// still hold its node; where that node stands now when sets before it were
// removed; none when the node is no longer one of the project's areas sets
// (its set was removed, or another project was read) or the window was made
// without one. Another set's system is never written.
std::optional<AreasSetIndex> glazingWriteBackTarget(const GlazingOrigin& origin, const AreasSetsView& sets);

// Field by field, the doubles compared exactly: a system read back from a
// project file equals the one written.
bool sameGlazingSystem(const ci::heat_conduction_2d::ISO15099GlazingSystem& a,
                       const ci::heat_conduction_2d::ISO15099GlazingSystem& b);

// Whether storing `edited` changes what the set holds. A set without a stored
// system (`stored` null) is edited as the default double glazing, so the
// unchanged default changes nothing.
bool glazingSystemChanges(const ci::heat_conduction_2d::ISO15099GlazingSystem* stored,
                          const ci::heat_conduction_2d::ISO15099GlazingSystem& edited);

} // namespace Veltrin
