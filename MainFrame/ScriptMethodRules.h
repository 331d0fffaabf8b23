#pragma once

// Why a method of the scripts' MainFrame object cannot do what its call
// names: a material, a boundary condition, a variant, a key, an index or a
// file that does not exist, or a required key that is missing. Each rule
// gives the reason in the words the console shows (UTF-8, in the user's
// language), or nothing when the call can go ahead; the facade then answers
// False and writes the reason after the method's name. Plain functions over
// the call's values, so that the tests check them as tables.

#include "parameter/ParameterMap.h"

#include <optional>
#include <string>
#include <vector>

namespace Veltrin::script_methods
{

// The keys of a material map that setMaterialByName applies, in the order the
// material reads them: "name" (text) first, then the numbers.
const std::vector<std::string>& materialKeys();

// A material map without a text "name", with a key the material does not
// read, or with a property that is not a number.
std::optional<std::string> materialRefusal(const ci::ParameterMap& material);

// No area of the section carries `name`; `used` are the names the areas carry.
std::string unusedMaterialRefusal(const std::wstring& name, const std::vector<std::wstring>& used);

// An id that names no boundary condition of the `count` there are.
std::optional<std::string> boundaryIdRefusal(int id, int count);

// A variant that boundary conditions do not have, or values with a key the
// variant does not hold (`condition` is the condition the values go into), or
// with a text where the variant holds a number and the other way round.
std::optional<std::string> boundaryVariantRefusal(const ci::ParameterMap& condition,
                                                  const std::string& variant, const ci::ParameterMap& values);

// A heat-flow hint other than -1 (none) to 3.
std::optional<std::string> flowHintRefusal(int hint);

// A reserved value index other than 0 to 3.
std::optional<std::string> reservedValueRefusal(int index);

// A section index that names none of the `count` sections.
std::optional<std::string> sectionRefusal(int index, int count);

// The current indices of the window name no editor for the call (no section,
// elements group, areas set or boundary editor).
std::string noEditorRefusal();

// A call from a thread that the script started: only the script's own
// thread may reach the window.
std::string threadRefusal();

// A simulation that ended without results; `failure` is the reason the
// window gives (UTF-8), empty when it gives none.
std::string simulationRefusal(const std::string& failure);

// No temperature at (x, y): the point lies outside the model, or there are
// no results.
std::string noTemperatureRefusal(double x, double y);

// The window refused to close.
std::string closeRefusal();

// No report could be made or shown.
std::string reportRefusal();

// An elements-group kind that the program does not offer.
std::string groupKindRefusal(const std::string& kind);

// No boundary edge within `tolerance` of (x, y) took condition `id`: there is
// none there, or (`strip` false) it carries that condition already.
std::string unassignedBoundaryRefusal(double x, double y, double tolerance, int id, bool strip);

// A file that could not be read: `tried` are the paths tried, in order;
// `exists` whether any of them is a file.
std::string unreadFileRefusal(const std::vector<std::wstring>& tried, bool exists);

// A file that could not be written; `folderExists` whether its folder exists.
std::string unwrittenFileRefusal(const std::wstring& path, bool folderExists);

} // namespace Veltrin::script_methods
