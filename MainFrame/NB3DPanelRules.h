#pragma once

// The rules of the 3D structure tab that need no window: how a level reads in
// the list, where a new level goes, when a level can move, and which level
// parameters the tab refuses.

#include "parameter/ParameterMap.h"

#include <string>

namespace ci
{
class UnitsManager;
}

namespace Veltrin
{

// "name (100mm)": the extrusion (metres) in the current unit of millimetre
// lengths, rounded to whole units, the unit right after the number. Without
// a units manager the value is shown in millimetres.
std::wstring levelListLabel(const std::wstring& sectionName, double extrusion, const ci::UnitsManager* units);

// "extrusion" of a level's parameters, 0 when absent; "visible", true when absent.
double levelExtrusion(const ci::ParameterMap& levelParams);
bool levelVisible(const ci::ParameterMap& levelParams);

// After the one selected level, else after the last one.
int levelInsertPosition(int singleSelection, int count);
bool canMoveLevelUp(int singleSelection);
bool canMoveLevelDown(int singleSelection, int count);

// Why the tab does not store these level parameters ("Extrusion must be
// greater than zero." for an extrusion of 0 or less); empty when it does.
std::wstring levelParamsRefusal(const ci::ParameterMap& levelParams);

} // namespace Veltrin
