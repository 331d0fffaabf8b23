// The parameter table of the increased surface resistance step.

#include "Translation.h"
#include "geometry/graph2D/algorithm_validator/BoundaryIncreasedResistanceValidator.h"
#include "parameter/Descriptors.h"

#include <string>

namespace ci::geometry
{

namespace
{
// Builds one descriptor. The label is translated here, when the row is made, while bind and type
// are stored as std::string rather than as char pointers.
ParameterMap row(const char* name, const char* bind, const char* type, const boost::any& value)
{
    ParameterMap d;
    d["name"] = ci::Translation::getTranslation(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    d["default"] = value;
    return d;
}

DescriptorList buildTable()
{
    DescriptorList table;
    // The C++ type of each default has to agree with the type name beside it: a bool for "bool",
    // an int for "int".
    table.push_back(row("Internal boundary active", "active", "bool", false));
    table.push_back(row("Disable on internal boundary if rsb", "disable_with_rsb", "bool", true));
    table.push_back(row("Internal cavities active", "int_cav_active", "bool", false));
    table.push_back(row("External cavities active", "ex_active", "bool", false));
    // The six int defaults are the distinct numbers 0 to 5, but not in row order: the internal
    // closures row has 3 and the external row after it 2.
    table.push_back(row("Internal boundary to increase", "boundary_to_increase", "int", 0));
    table.push_back(row("Internal increased boundary", "increased_boundary", "int", 1));
    table.push_back(row("Internal closures increased boundary", "internal_closures_increased_boundary", "int", 3));
    table.push_back(row("External boundary to increase", "external_boundary_to_increase", "int", 2));
    table.push_back(row("External closures increased boundary", "external_closures_increased_boundary", "int", 4));
    table.push_back(row("r.s.b. increased boundary", "rsb_increased_boundary", "int", 5));
    // The default is the stored value "high" of the third choice, not its label "High".
    ParameterMap tolerance = row("Tolerance", "tolerance", "choice", std::string("high"));
    // The labels are stored as they stand.
    tolerance["choices"] = ChoiceList{{L"Low", "low"}, {L"Medium", "medium"}, {L"High", "high"}};
    table.push_back(tolerance);
    return table;
}
} // namespace

DescriptorList& getBoundaryIncreasedResistanceDescriptors()
{
    // Built on the first call, so the labels keep the translation in force then. Callers share
    // this one modifiable table, and a change made through the reference is seen by later calls.
    static DescriptorList table = buildTable();
    return table;
}

} // namespace ci::geometry
