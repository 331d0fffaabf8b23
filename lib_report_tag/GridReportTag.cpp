// The grid tag's columns, options, cell texts, geometry and label drawing.

#include "GridReportTag.h"

#include "Translation.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include <GL/gl.h>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>

namespace Veltrin
{

namespace
{

// Widens char by char without decoding, which fits bind names in plain ASCII.
std::wstring widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Grows `sizes` to total `minimum` in proportion to each one; the amounts
// added go to `added`.
void stretch(std::vector<float>& sizes, float minimum, std::vector<float>& added)
{
    // Filled even when nothing is stretched, so a caller can read one amount per size without
    // checking.
    added.assign(sizes.size(), 0.0f);
    float total = 0.0f;
    for (const float s : sizes)
        total += s;
    // The test on the total prevents a division by zero below; written as a negation, it also
    // returns for NaN.
    if (sizes.empty() || !(total > 0.0f) || !(minimum > static_cast<float>(static_cast<int>(total))))
        return;
    const float extra = minimum - total;
    float sum = total;
    for (std::size_t k = 0; k < sizes.size(); ++k)
    {
        const float share = sizes[k] / total * extra;
        const bool last = k + 1 == sizes.size();
        // The last size takes whatever is left, so rounding in the shares does not leave the sum
        // off the minimum. Sizes 10 and 30 with a minimum of 60 have 20 to share: the first gets
        // 5, the last 60 - 45 = 15, giving 15 and 45.
        const float amount = last || minimum < sum + share ? minimum - sum : share;
        sizes[k] += amount;
        added[k] = amount;
        sum += amount;
    }
}

// Counts line feeds plus one, so an empty text still takes one line and "a\nb" takes two.
int lineCount(const wxString& text)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), wxUniChar('\n')));
}

} // namespace

// The three outputs are written just before true is returned; on false they keep the caller's
// values. The fourth component of the vector is not used.
bool gridCellColour(const ci::ParameterMap& column, const ci::ParameterMap& row, float& red, float& green,
                    float& blue)
{
    if (ci::descriptorText(column, "type") != "color")
        return false;
    const auto it = row.find(ci::descriptorText(column, "bind"));
    if (it == row.end())
        return false;
    // The pointer form of any_cast gives null for a value of another type, where the reference
    // form would throw.
    const auto* colour = boost::any_cast<ci::math::vec4<float>>(&it->second);
    if (colour == nullptr)
        return false;
    red = colour->x;
    green = colour->y;
    blue = colour->z;
    return true;
}

GridReportTag::GridReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::any& value,
                             const ci::ParameterMap& descriptor)
    : TextReportTag(parentTag, parentVariants, unitsManager, value, descriptor)
{
}

// Leaves m_cache null and the build counter at 0, so a copy lays out its own label at the first
// measuring or drawing.
GridReportTag::GridReportTag(const GridReportTag& other) : TextReportTag(other) {}

GridReportTag& GridReportTag::operator=(const GridReportTag& other)
{
    TextReportTag::operator=(other);
    // The old layout holds texts and sizes of the value just replaced, and renderGL would go on
    // drawing it at an unchanged scale.
    m_cache.reset();
    return *this;
}

GridReportTag::~GridReportTag() = default;

boost::shared_ptr<ReportTag> GridReportTag::clone() const
{
    return boost::make_shared<GridReportTag>(*this);
}

bool GridReportTag::renderable() const
{
    return true;
}

bool GridReportTag::replaceTextOnRender() const
{
    return false;
}

// A grid has no text of its own as a whole. Its cell texts come from the inherited overload that
// generateStringGrid calls.
void GridReportTag::getText(wxString& text, const ReportTagOptions& /*options*/) const
{
    text.clear();
}

// Replaces the list with the two row options followed by one switch per column of the descriptor,
// each bound to the column's own bind name.
void GridReportTag::getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool /*forReport*/) const
{
    descriptors.clear();
    const auto rowOption = [](const char* name, const char* bind, int defaultValue)
    {
        ci::ParameterMap d;
        d["name"] = std::wstring(ci::Translation::getTranslation(name));
        d["bind"] = std::string(bind);
        d["type"] = std::string("int");
        d["default"] = defaultValue;
        d["min"] = 1;
        d["max"] = 100000;
        return d;
    };
    descriptors.push_back(rowOption("Start row", "start_r", 1));
    descriptors.push_back(rowOption("End row", "end_r", 10000));
    const ci::ParameterMapVector columns("grid_cols", m_descriptor);
    for (int i = 0; i < columns.size(); ++i)
    {
        std::wstring name;
        ci::get_param("name", columns[i], name);
        ci::ParameterMap d;
        d["name"] = name;
        d["bind"] = ci::descriptorText(columns[i], "bind");
        d["type"] = std::string("bool");
        d["default"] = true;
        descriptors.push_back(d);
    }
}

// Runs over the options twice, first for the columns and then for the numbers. Starting from a
// fresh GridInfo means that an option left out keeps its default, whatever the caller passed in.
void GridReportTag::getGridInfo(const ReportTagOptions& options, GridInfo& info) const
{
    info = GridInfo();
    const ci::ParameterMapVector columns("grid_cols", m_descriptor);
    for (const auto& [name, value] : options)
    {
        for (int i = 0; i < columns.size(); ++i)
        {
            // A column is chosen by the option's value; the option's name plays no part. Columns
            // therefore come in the order of the options, not of the descriptor, and a bind named
            // twice gives the column twice. Values that match no bind are passed over.
            if (widen(ci::descriptorText(columns[i], "bind")) == value)
            {
                info.columns.push_back(columns[i]);
                break;
            }
        }
    }
    // An occurrence that names no column gets all of them, in the descriptor's order.
    if (info.columns.empty())
        for (int i = 0; i < columns.size(); ++i)
            info.columns.push_back(columns[i]);

    for (const auto& [name, value] : options)
    {
        int number = 0;
        if (name != L"border" && name != L"min_width" && name != L"start_r" && name != L"end_r")
            continue;
        // A value that is no number leaves the earlier setting in place. When an option is
        // repeated, its last readable value wins.
        if (!parseReportOptionInt(value, number))
            continue;
        // Out-of-range numbers are pulled to the nearest limit rather than refused: a border of 25
        // becomes 10 and one of -3 becomes 0, and a start row of 0 becomes 1.
        if (name == L"border")
            info.border = std::clamp(number, 0, 10);
        else if (name == L"min_width")
            info.minWidth = std::max(number, 1);
        else if (name == L"start_r")
            info.startRow = std::max(number, 1);
        else
            info.endRow = std::max(number, 1);
    }
}

// In an inverted grid each column of the descriptor becomes a grid row, with its header at the
// left and the data rows running to the right.
bool GridReportTag::isInverted() const
{
    return ci::descriptorText(m_descriptor, "control_type") == "inverted_grid";
}

ci::ParameterMapVector GridReportTag::rowsInRange(int startRow, int endRow) const
{
    ci::ParameterMapVector rows(getValue());
    // Rows count from 1 for the user and from 0 in the vector, so rows 2 to 4 become the range 1,
    // 4.
    rows.setRange(startRow - 1, endRow);
    return rows;
}

// Builds the grid as it will be shown, header included, so that measuring, drawing and the
// rich-text tables need the orientation just to tell headers and colour cells apart. Without data
// rows the result is empty, header and all.
void GridReportTag::generateStringGrid(const std::vector<ci::ParameterMap>& columns,
                                       const ci::ParameterMapVector& rows, GridCells& cells) const
{
    cells.clear();
    const int n = rows.size();
    if (n == 0)
        return;
    const bool inverted = isInverted();
    const int c = static_cast<int>(columns.size());
    // The header adds one to the number of data rows. Two columns and three data rows give 4 x 2
    // cells, or 2 x 4 when inverted.
    if (inverted)
        cells.assign(static_cast<std::size_t>(c), std::vector<wxString>(static_cast<std::size_t>(n + 1)));
    else
        cells.assign(static_cast<std::size_t>(n + 1), std::vector<wxString>(static_cast<std::size_t>(c)));

    // Hides the orientation from the loops below: data row 2 of column 1 is cells[3][1] in a plain
    // grid and cells[1][3] in an inverted one.
    const auto cell = [&](int dataRow, int column) -> wxString&
    {
        // Data row −1 is the header.
        return inverted ? cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(dataRow + 1)]
                        : cells[static_cast<std::size_t>(dataRow + 1)][static_cast<std::size_t>(column)];
    };
    for (int j = 0; j < c; ++j)
    {
        const ci::ParameterMap& column = columns[static_cast<std::size_t>(j)];
        std::wstring name;
        ci::get_param("name", column, name);
        std::wstring unit;
        ci::get_param("unit", column, unit);
        wxString header(name);
        if (!unit.empty())
        {
            // The header shows the unit currently chosen for the column's unit; without a units
            // manager the descriptor's own text is used.
            const std::wstring shown = m_unitsManager ? m_unitsManager->getCurrentUnit(unit) : unit;
            header << wxS(" [") << wxString(shown) << wxS("]");
        }
        cell(-1, j) = header;
        const std::string bind = ci::descriptorText(column, "bind");
        for (int r = 0; r < n; ++r)
        {
            const ci::ParameterMap& row = rows[r];
            const auto it = row.find(bind);
            // A row without this value leaves its cell empty, as does a value that getText cannot
            // turn into text. Empty cells matter later: they are the ones tested for a colour.
            if (it == row.end())
                continue;
            wxString text;
            if (getText(it->second, column, ReportTagOptions(), text, false))
                cell(r, j) = text;
        }
    }
}

// Works in the units of `measure`, which lets the label pass its bitmap font and the report its
// control. The first row sets the number of columns, and an empty grid gives three empty lists.
void GridReportTag::getGridGeometry(const GridCells& cells, float minWidth, float minHeight,
                                    const ReportTextMeasure& measure, float padding, GridGeometry& geometry)
{
    const std::size_t rowCount = cells.size();
    const std::size_t columnCount = cells.empty() ? 0 : cells.front().size();
    geometry.columnWidths.assign(columnCount, 0.0f);
    geometry.rowHeights.assign(rowCount, 0.0f);
    geometry.rowOffsets.assign(rowCount, 0.0f);
    for (std::size_t i = 0; i < rowCount; ++i)
    {
        for (std::size_t j = 0; j < cells[i].size() && j < columnCount; ++j)
        {
            float w = 0.0f;
            float h = 0.0f;
            measure(cells[i][j], w, h);
            // Takes the measured height as that of a single line: 12 for a text with one line feed
            // gives 24.
            h *= static_cast<float>(lineCount(cells[i][j]));
            // Leaves room beside the text, a tenth of its width or the padding on both sides,
            // whichever is larger. With a padding of 3, a width of 100 becomes 110 and one of 40
            // becomes 46.
            w += std::max(w / 10.0f, 2.0f * padding);
            geometry.columnWidths[j] = std::max(geometry.columnWidths[j], w);
            geometry.rowHeights[i] = std::max(geometry.rowHeights[i], h);
        }
    }
    std::vector<float> added;
    if (minWidth != -1.0f)
        stretch(geometry.columnWidths, minWidth, added);
    if (minHeight != -1.0f)
    {
        stretch(geometry.rowHeights, minHeight, added);
        // Half of the height a row gained moves its text down, keeping it centred in the taller
        // row: a gain of 10 gives an offset of 5. Without a minimum height the offsets stay 0.
        for (std::size_t i = 0; i < rowCount; ++i)
            geometry.rowOffsets[i] += added[i] / 2.0f;
    }
}

// Fills a fresh cache in dependent steps: options, cell texts, geometry, then the data derived for
// drawing. The callers store the cache in m_cache afterwards, so an exception in here leaves the
// previous layout in place.
void GridReportTag::initCache(const ReportTagOptions& options, const ReportTagFont& font, double scale,
                              float padding, float minWidth, float minHeight, GridCache& cache) const
{
    ++m_cacheBuilds;
    GridInfo info;
    getGridInfo(options, info);
    cache.columns = info.columns;
    cache.startRow = info.startRow;
    cache.endRow = info.endRow;
    // A label shows all rows when the range names a single row.
    ci::ParameterMapVector rows(getValue());
    if (info.startRow != info.endRow)
        rows.setRange(info.startRow - 1, info.endRow);
    generateStringGrid(cache.columns, rows, cache.cells);

    // The option is given for scale 1, while `minWidth` is already in scaled units. An option of
    // 200 at scale 2 asks for 400 and beats a caller's 300; when neither is set, the larger of the
    // two is still -1, meaning none.
    const float optionWidth =
        info.minWidth == -1 ? -1.0f : static_cast<float>(info.minWidth) * static_cast<float>(scale);
    GridGeometry geometry;
    getGridGeometry(cache.cells, std::max(minWidth, optionWidth), minHeight,
                    [&font, scale](const wxString& text, float& w, float& h)
                    { measureReportText(font, text, scale, w, h); },
                    padding, geometry);
    cache.columnWidths = std::move(geometry.columnWidths);
    cache.rowHeights = std::move(geometry.rowHeights);
    cache.rowOffsets = std::move(geometry.rowOffsets);
    cache.scale = scale;
    // Summed after any stretching, so width and height are those of the finished cells.
    cache.width = 0.0f;
    for (const float w : cache.columnWidths)
        cache.width += w;
    cache.height = 0.0f;
    for (const float h : cache.rowHeights)
        cache.height += h;

    cache.texts.clear();
    for (const auto& row : cache.cells)
    {
        std::vector<std::wstring> texts;
        texts.reserve(row.size());
        for (const wxString& text : row)
            texts.push_back(text.ToStdWstring());
        cache.texts.push_back(std::move(texts));
    }
    // Looks for colours among the empty cells outside the header; a cell with text gets no fill.
    cache.colourCells.clear();
    const bool inverted = isInverted();
    for (std::size_t i = 0; i < cache.cells.size(); ++i)
    {
        for (std::size_t j = 0; j < cache.cells[i].size(); ++j)
        {
            const bool header = inverted ? j == 0 : i == 0;
            if (header || !cache.cells[i][j].empty())
                continue;
            const std::size_t column = inverted ? i : j;
            // One less for the header, which has been skipped, so the index starts at 0. It fits
            // `rows` because the cells were built from the same range.
            const int dataRow = static_cast<int>(inverted ? j : i) - 1;
            GridColourCell fill;
            if (column < cache.columns.size() &&
                gridCellColour(cache.columns[column], rows[dataRow], fill.red, fill.green, fill.blue))
            {
                fill.row = static_cast<int>(i);
                fill.column = static_cast<int>(j);
                // Going through the byte and back gives the label the same 256 steps per channel
                // as the cell background in a report.
                fill.red = static_cast<float>(reportColourByte(fill.red)) / 255.0f;
                fill.green = static_cast<float>(reportColourByte(fill.green)) / 255.0f;
                fill.blue = static_cast<float>(reportColourByte(fill.blue)) / 255.0f;
                cache.colourCells.push_back(fill);
            }
        }
    }
}

// Width and height work both ways: they come in as the minimum to fill, with -1 for none, and go
// out as the size reached. Passing the returned size back at the same scale reuses the layout.
void GridReportTag::getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale,
                                  float padding, float extraHeight, float& width, float& height) const
{
    // Options, padding and the value are not compared here. A change in them is picked up when
    // m_bGLValid is false, or when the scale or the requested size differs.
    if (m_cache && m_bGLValid && m_cache->scale == scale && m_cache->width == width &&
        m_cache->height == height)
        return;
    auto cache = boost::make_shared<GridCache>();
    initCache(options, font, scale, padding, width, height, *cache);
    // Added to the total alone, not to any row. Since drawCache starts at the top, the extra space
    // lies below the cells.
    cache->height += extraHeight;
    m_cache = cache;
    const_cast<GridReportTag*>(this)->m_bGLValid = true;
    width = m_cache->width;
    height = m_cache->height;
}

void GridReportTag::renderGL(const ReportTagOptions& options, double /*currentTime*/, float x, float y,
                             float padding, const ReportTagFont& font, double scale) const
{
    if (!font)
        return;
    // A layout from getRenderSize at this scale is drawn as it is, stretched cells included.
    // Otherwise one is built here at its natural size.
    if (!m_cache || m_cache->scale != scale)
    {
        auto cache = boost::make_shared<GridCache>();
        initCache(options, font, scale, padding, -1.0f, -1.0f, *cache);
        m_cache = cache;
    }
    drawCache(*m_cache, font, scale, x, y, padding);
}

// Draws texts, then colour fills, then separator lines, the lines last so that fills do not cover
// them. Here y is the bottom of the label and rows run downwards from the top.
void GridReportTag::drawCache(const GridCache& cache, const ReportTagFont& font, double scale, float x, float y,
                              float padding) const
{
    const std::size_t rowCount = cache.texts.size();
    const std::size_t columnCount = cache.columnWidths.size();
    const float s = static_cast<float>(scale);
    const float top = y + cache.height;
    // Summed again because cache.height may include extra height, which the separator lines must
    // not span.
    float cellsHeight = 0.0f;
    for (const float h : cache.rowHeights)
        cellsHeight += h;
    float cellsWidth = 0.0f;
    for (const float w : cache.columnWidths)
        cellsWidth += w;

    const auto& fg = m_foregroundColor;
    glColor4f(fg.x, fg.y, fg.z, fg.w);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, font->getTexture());
    glBegin(GL_QUADS);
    float rowTop = top;
    for (std::size_t i = 0; i < rowCount; ++i)
    {
        float left = x;
        const auto& row = cache.texts[i];
        for (std::size_t j = 0; j < row.size() && j < columnCount; ++j)
        {
            // Columns advance even past an empty text, so the texts after it keep their places.
            if (!row[j].empty())
                font->draw(row[j], left + padding, rowTop - cache.rowOffsets[i], s);
            left += cache.columnWidths[j];
        }
        rowTop -= cache.rowHeights[i];
    }
    glEnd();
    glDisable(GL_BLEND);
    // The fills and lines are plain colours; with texturing left on they would be tinted by the
    // font's texture.
    glDisable(GL_TEXTURE_2D);

    if (!cache.colourCells.empty())
    {
        glBegin(GL_QUADS);
        for (const GridColourCell& fill : cache.colourCells)
        {
            float left = x;
            for (int j = 0; j < fill.column; ++j)
                left += cache.columnWidths[static_cast<std::size_t>(j)];
            float cellTop = top;
            for (int i = 0; i < fill.row; ++i)
                cellTop -= cache.rowHeights[static_cast<std::size_t>(i)];
            // Edges are cut to whole units from the running sum, not from each width, so
            // neighbours meet without a gap and match the separator lines. A cell from 10.4 with a
            // width of 20.3 covers 10 to 30, and the next starts at 30.
            const float l = static_cast<float>(static_cast<int>(left));
            const float r =
                static_cast<float>(static_cast<int>(left + cache.columnWidths[static_cast<std::size_t>(fill.column)]));
            const float t = static_cast<float>(static_cast<int>(cellTop));
            const float b =
                static_cast<float>(static_cast<int>(cellTop - cache.rowHeights[static_cast<std::size_t>(fill.row)]));
            glColor3f(fill.red, fill.green, fill.blue);
            glVertex2f(l, t);
            glVertex2f(l, b);
            glVertex2f(r, b);
            glVertex2f(r, t);
        }
        glEnd();
    }

    const auto& border = m_borderColor;
    glColor4f(border.x, border.y, border.z, border.w);
    glBegin(GL_LINES);
    // Lines separate cells and draw no outer frame: three columns get two lines, a single column
    // none. They run past the cells by the padding at both ends.
    if (columnCount >= 2)
    {
        float at = x;
        const float lineBottom = static_cast<float>(static_cast<int>(top - cellsHeight - padding));
        const float lineTop = static_cast<float>(static_cast<int>(top + padding));
        for (std::size_t k = 0; k + 1 < columnCount; ++k)
        {
            at += cache.columnWidths[k];
            const float lx = static_cast<float>(static_cast<int>(at));
            glVertex2f(lx, lineBottom);
            glVertex2f(lx, lineTop);
        }
    }
    if (rowCount >= 2)
    {
        float at = top;
        const float lineLeft = static_cast<float>(static_cast<int>(x - padding));
        const float lineRight = static_cast<float>(static_cast<int>(x + cellsWidth + padding));
        for (std::size_t k = 0; k + 1 < rowCount; ++k)
        {
            at -= cache.rowHeights[k];
            const float ly = static_cast<float>(static_cast<int>(at));
            glVertex2f(lineLeft, ly);
            glVertex2f(lineRight, ly);
        }
    }
    glEnd();
    // Leaves the foreground colour current, so later drawing does not inherit the border colour.
    glColor4f(fg.x, fg.y, fg.z, fg.w);
}

} // namespace Veltrin
