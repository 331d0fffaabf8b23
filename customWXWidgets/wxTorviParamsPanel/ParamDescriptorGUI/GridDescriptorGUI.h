#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/GridRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <vector>

class wxGrid;
class wxGridEvent;
class wxStaticText;

namespace ci
{
class ParameterMapVector;
}

namespace TorviKastelworksWidgets
{

// A read-only table: the parameter holds a list of maps, one per row, and the
// descriptor's "grid_cols" describe the columns. With "sorting_col" a click on
// a header sorts the shown rows by that column (again: the other direction);
// the stored table keeps its order. Nothing in the table is editable.
class GridDescriptorGUI : public ParamDescriptorGUI
{
public:
    GridDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                      const ButtonCallback& buttonCallback,
                      const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice);

    // Keeps a list of parameter maps or of values holding them; anything else
    // becomes the "default" list (empty without one).
    void checkValue(boost::any& value) const override;
    // Shows the table. A table equal to the shown one (under the column
    // descriptors) leaves the grid, and the user's sort, as they are.
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    void enableInputs(bool enable) override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;

    wxGrid* getGrid() const { return m_pGrid; }
    wxStaticText* getLabel() const { return m_pLabel; }
    // Entry k: the table row shown in grid row k.
    const std::vector<int>& getShownOrder() const { return m_order; }

protected:
    void setColumn(int column, const ci::ParameterMap& descriptor);
    // Shows the rows in the order of the grid's sorting column, whole rows
    // with their colours; the table order without one.
    void sort();
    void OnGridColSort(wxGridEvent& event);

private:
    // Equal under the column descriptors, row by row.
    bool sameTable(const ci::ParameterMapVector& shown, const ci::ParameterMapVector& table) const;

    wxGrid* m_pGrid = nullptr;
    wxStaticText* m_pLabel = nullptr;
    std::vector<ci::ParameterMap> m_columns;
    std::vector<std::string> m_columnBinds;
    // The cells of the table, row by row in the table's order.
    std::vector<std::vector<GridCell>> m_cells;
    std::vector<int> m_order;
};

} // namespace TorviKastelworksWidgets
