#pragma once

#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviFieldNotice/FieldNotice.h"

#include <optional>
#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemBaseFrame.h"

#include "parameter/ParameterMap.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

class wxGridEvent;

namespace ci
{
class UnitsManager;
}

namespace ci::heat_conduction_2d
{
class ISO15099GlazingSystem;
class Material;
} // namespace ci::heat_conduction_2d

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The ISO 15099 glazing system calculator: the global values of a multi-pane
// glazing in a parameter panel and its panes and gaps in a grid, with the
// equivalent conductivity of every gap solved again at each change. "Click
// to fill" on a row hands a standard material with the pane's or the gap's
// conductivity to the material callback.
//
// The frame edits its own copy of the system; its owner reads it back
// through getGlazingSystem(). Closing the window only hides it.
class TorviISO15099GlazingSystemFrame : public TorviISO15099GlazingSystemBaseFrame
{
public:
    using MaterialCallback = boost::function<void(const ci::heat_conduction_2d::Material&)>;

    // Records of a window database, as a reader fills them.
    struct GlazingSystemRecord
    {
        int id = 0;
        std::wstring name;
        float height = 0.0f;    // mm
        float tilt = 0.0f;      // degrees
        std::vector<int> panes; // positions in the glass list, one per pane
        std::vector<int> gapIds;
        std::vector<int> gaps;        // one entry per gap
        std::vector<float> gapWidths; // m, one per gap
    };
    struct GlassRecord
    {
        int id = 0;
        std::wstring name;
        float thickness = 0.0f; // m
        float ta = 0.0f;
        float e1 = 0.0f;
        float e2 = 0.0f;
        float conductivity = 0.0f; // W/mK
    };
    struct GapRecord
    {
        int id = 0;
        std::wstring name;
    };

    // `system` may be empty (the default double glazing is edited then); a
    // given one is copied and its lists brought to the lengths its layer
    // count needs. `databasePath` is kept and handed back.
    TorviISO15099GlazingSystemFrame(
        wxWindow* parent, const boost::shared_ptr<ci::heat_conduction_2d::ISO15099GlazingSystem>& system,
        const boost::shared_ptr<ci::UnitsManager>& unitsManager,
        const boost::shared_ptr<TorviGraphicLayout>& layout, const std::wstring& databasePath,
        const MaterialCallback& materialCallback);
    ~TorviISO15099GlazingSystemFrame() override;

    // The parameter panel's descriptors, built once with the texts of the
    // language then in force; the height carries no unit here (the frame
    // gives it the current display unit of "mm").
    static const std::vector<ci::ParameterMap>& getParamDescriptors();

    const boost::shared_ptr<ci::heat_conduction_2d::ISO15099GlazingSystem>& getGlazingSystem() const
    {
        return m_glazingSystem;
    }
    const std::wstring& getDatabasePath() const { return m_strDatabasePath; }
    // The equivalent conductivities of the last solve, one per gap; empty
    // when that solve failed.
    const std::vector<double>& getGapResults() const { return m_gapResults; }
    int getFillColumn() const { return m_iFillCol; }
    int getBrowseColumn() const { return m_iBrowseCol; }
    bool isDatabaseLoaded() const { return m_bDatabaseLoaded; }

    // The database lists, for a reader of window databases.
    std::vector<GlazingSystemRecord>& getGlazingSystemRecords() { return m_glazingSystemRecords; }
    std::vector<GlassRecord>& getGlassRecords() { return m_glassRecords; }
    std::vector<GapRecord>& getGapRecords() { return m_gapRecords; }

    // The panel's values applied to the system, then panel and grid rebuilt.
    void parameterChanged();
    void updateGlobalControls();
    void changeGlazingNumLayers(int panes);
    void generateInputGrid();
    void generateInputGridRows();

    // Reads the window database at the database path into the lists. This
    // build reads no database format: the lists stay as they are.
    void loadWindowDatabase(bool reload);
    // The glazing system list: the chosen record replaces the whole system.
    void pickGlazingSystem();
    // The glass list for the pane shown in grid row `row`.
    void pickGlassForPane(int row);
    void updateGlazingSystem(const GlazingSystemRecord& record);
    void updateGlassLayer(int pane, const GlassRecord& record);
    void updateGapLayer(int gap, const GapRecord& record, float width);
    // Shows the window at `first` the first time and where it was last
    // afterwards, held there while a window manager places it.
    void showAt(const wxRect& first);

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnLoadDatabase(wxCommandEvent& event) override;
    void OnBrowse(wxCommandEvent& event) override;
    void OnInputGridCellLeftClick(wxGridEvent& event) override;
    void OnInputGridCellChange(wxGridEvent& event);

private:
    ci::wx::PlacementHold m_placement{*this};
    std::vector<ci::ParameterMap> descriptorsForCurrentUnits() const;
    std::wstring currentUnitsSet() const;
    ci::ParameterMap globalParameters() const;
    // The system's global values written into the panel, with its
    // descriptors set anew (for the height's unit) when asked.
    void showGlobalValues(bool withDescriptors);
    // The panel shown again when the unit set is no longer the one its
    // height was shown in.
    void followHeightUnit();
    // A height read from the panel, in metres.
    double heightFromPanel(double shown) const;
    // The gas mixture of gap `gap` edited in the choice dialog, then the
    // system solved and shown again.
    void editGapMixture(int gap);
    void solve();
    // A typed number cell that was not taken as it stands ("abc": the value
    // it held comes back; "1,5": the number at its start): the notice waits
    // for the rebuild, which shows the value, then marks the cell.
    void noteTypedCell(int row, int col, const wxString& typed, bool read);
    void markPendingCell();

    GridCellMark m_cellMark;
    struct PendingNotice
    {
        int row = -1;
        int col = -1;
        FieldNotice notice;
        wxString unit;
    };
    std::optional<PendingNotice> m_pendingNotice;

    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;
    boost::shared_ptr<ci::heat_conduction_2d::ISO15099GlazingSystem> m_glazingSystem;
    std::vector<double> m_gapResults;
    bool m_bRebuilding = false;
    std::vector<GlazingSystemRecord> m_glazingSystemRecords;
    std::map<int, int> m_glazingSystemRecordIndex;
    std::vector<GlassRecord> m_glassRecords;
    std::map<int, int> m_glassRecordIndex;
    std::vector<GapRecord> m_gapRecords;
    std::map<int, int> m_gapRecordIndex;
    int m_iBrowseCol = -1;
    int m_iFillCol = -1;
    std::wstring m_strDatabasePath;
    bool m_bDatabaseLoaded = false;
    MaterialCallback m_materialCallback;
    std::wstring m_strHeightUnit;
    // The unit set the panel's height is shown in.
    std::wstring m_strShownUnitsSet;
};

} // namespace TorviKastelworksWidgets
