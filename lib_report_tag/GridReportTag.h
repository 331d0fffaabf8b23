#pragma once

// The tag of a table-valued parameter ("grid"): its rows written as rich-text
// tables of at most five grid rows, and drawn as cells with separator lines
// inside a drawing label. Cell texts come from the text tag's value-to-text
// rule without units; the units go into the header.

#include "ReportTagLayout.h"
#include "TextReportTag.h"

#include "parameter/ParameterMapVector.h"

#include <wx/string.h>

#include <vector>

class wxFont;
class wxRichTextAttr;

namespace Veltrin
{

// The columns and options of one occurrence.
struct GridInfo
{
    std::vector<ci::ParameterMap> columns;
    int border = 1;
    int minWidth = -1;
    int startRow = 0;
    int endRow = 10000;
};

using GridCells = std::vector<std::vector<wxString>>;

struct GridGeometry
{
    std::vector<float> columnWidths;
    std::vector<float> rowHeights;
    std::vector<float> rowOffsets;
};

// A filled cell of a colour column in a drawn label.
struct GridColourCell
{
    int row = 0;
    int column = 0;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

// The layout of a label drawing; rebuilt only when its scale or its
// measuring request changes.
struct GridCache
{
    std::vector<ci::ParameterMap> columns;
    GridCells cells;
    std::vector<float> columnWidths;
    std::vector<float> rowHeights;
    std::vector<float> rowOffsets;
    double scale = 0.0;
    float width = 0.0f;
    float height = 0.0f;
    int startRow = 0;
    int endRow = 0;
    // Derived once for the drawing: the cell texts as the font takes them and
    // the colour cells.
    std::vector<std::vector<std::wstring>> texts;
    std::vector<GridColourCell> colourCells;
};

class GridReportTag : public TextReportTag
{
public:
    GridReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                  const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::any& value,
                  const ci::ParameterMap& descriptor);
    GridReportTag(const GridReportTag& other);
    GridReportTag& operator=(const GridReportTag& other);
    ~GridReportTag() override;

    boost::shared_ptr<ReportTag> clone() const override;
    void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const override;
    bool renderable() const override;
    void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float padding,
                  const ReportTagFont& font, double scale) const override;
    void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                       float extraHeight, float& width, float& height) const override;
    void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const override;
    bool replaceTextOnRender() const override;
    void getText(wxString& text, const ReportTagOptions& options) const override;
    using TextReportTag::getText;

    void getGridInfo(const ReportTagOptions& options, GridInfo& info) const;
    bool isInverted() const;
    void generateStringGrid(const std::vector<ci::ParameterMap>& columns, const ci::ParameterMapVector& rows,
                            GridCells& cells) const;
    // Column widths, row heights and text offsets of `cells`; a minimum of −1
    // is none.
    static void getGridGeometry(const GridCells& cells, float minWidth, float minHeight,
                                const ReportTextMeasure& measure, float padding, GridGeometry& geometry);
    // The rows of the value from `startRow` to `endRow` counted from 1.
    ci::ParameterMapVector rowsInRange(int startRow, int endRow) const;
    // The tables of the rows; the number of tables written.
    int writeGridTables(const std::vector<ci::ParameterMap>& columns, const ci::ParameterMapVector& rows,
                        const wxRichTextAttr& style, wxRichTextCtrl* control, int border, int minWidth) const;
    void initCache(const ReportTagOptions& options, const ReportTagFont& font, double scale, float padding,
                   float minWidth, float minHeight, GridCache& cache) const;

    // The current label layout; null before the first measuring or drawing.
    const GridCache* getCache() const { return m_cache.get(); }
    // How often the label layout was built (for the tests of the cache).
    int getCacheBuilds() const { return m_cacheBuilds; }

private:
    void drawCache(const GridCache& cache, const ReportTagFont& font, double scale, float x, float y,
                   float padding) const;

    mutable boost::shared_ptr<GridCache> m_cache;
    mutable int m_cacheBuilds = 0;
};

// The colour of a colour cell: the row's value under the column's bind when the
// column's "type" is "color"; false otherwise.
bool gridCellColour(const ci::ParameterMap& column, const ci::ParameterMap& row, float& red, float& green,
                    float& blue);

} // namespace Veltrin
