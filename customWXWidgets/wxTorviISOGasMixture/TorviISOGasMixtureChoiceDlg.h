#pragma once

#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlgBase.h"

#include "heat_conduction_2d/GasType.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace TorviKastelworksWidgets
{

class TorviComboPopup;
class TorviGraphicLayout;

// The fill gas of a glazing gap or a gas material composed as pure gases with
// their volume percentages. The dialog edits its own copy of the mixture;
// after OK the opener reads it with getMixture(). Whatever is typed, the
// percentages go on adding up to 100 %, the last gas taking the remainder.
class TorviISOGasMixtureChoiceDlg : public TorviISOGasMixtureChoiceDlgBase
{
public:
    using GasMixture = ci::heat_conduction_2d::GasMixtureComponents;

    // `layout` may be null: the dialog then keeps the toolkit's look.
    TorviISOGasMixtureChoiceDlg(wxWindow* parent, const GasMixture& mixture,
                                const boost::shared_ptr<TorviGraphicLayout>& layout);
    ~TorviISOGasMixtureChoiceDlg() override;

    // The mixture as the grid shows it: gases by their names, fractions at
    // three decimals of a percent, not normalised again. A percentage cell
    // without a number keeps the fraction held for that gas.
    const GasMixture& getMixture() const;

    // The gas menu takes the colour lightened by 110.
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

    // Keeps the fractions adding up to 1: one gas gets all of it; otherwise,
    // in list order, a gas that takes the running total above 1 gives up the
    // excess, and the last gas gets what the others leave. An empty mixture
    // stays empty.
    static void fixPercentages(GasMixture& mixture);
    // The names the gas menu offers: Air, Argon, Krypton, Xenon.
    static std::vector<wxString> getGasChoices();

    // The gas menu opened at `gridPosition` (the grid's client coordinates,
    // labels included, as its cell events report them) for the selected row.
    void showGasMenu(const wxPoint& gridPosition);
    // Gas `index` of getGasChoices() for the selected row; nothing when that
    // row is outside the grid.
    void onGasMenuFunc(int index);

    TorviComboPopup* getGasMenu() const { return m_pGasMenu; }
    int getSelectedRow() const { return m_iSelectedRow; }
    // The mark of the last percentage the grid did not take as typed.
    const GridCellMark& getCellMark() const { return m_cellMark; }

protected:
    void OnGasNumber(wxSpinEvent& event) override;
    void OnGridCellChange(wxGridEvent& event) override;
    void OnGridCellLeftClick(wxGridEvent& event) override;

private:
    void generateGrid();
    // Marks row's percentage cell when `typed` was not taken as it stands.
    void noteTypedPercentage(int row, const wxString& typed);

    // getMixture() brings the copy up to date with the grid.
    mutable GasMixture m_mixture;
    bool m_bUpdating = false;
    int m_iSelectedRow = -1;
    TorviComboPopup* m_pGasMenu = nullptr;
    GridCellMark m_cellMark;
    wxColour m_warningColour;
};

} // namespace TorviKastelworksWidgets
