#pragma once

#include "wxTorviConstructionMaterialsPanel/MaterialPanelRules.h"

#include <string>
#include <vector>

namespace ci::test
{

// One case of the property rows: a material's kind and boxes with the
// panel's layout switches and feature toggles, and the rows shown top to
// bottom. The same table checks the plain function and the real panel.
struct MaterialRowCase
{
    const char* name;
    TorviKastelworksWidgets::MaterialRowSwitches switches;
    std::vector<std::string> rows;
};

const std::vector<MaterialRowCase>& materialRowCases();

} // namespace ci::test
