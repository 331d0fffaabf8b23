/*
 * Walks the tree of shown windows and collects one line of text for each layout fault, measured in
 * pixels from the real widgets. layoutProblems starts the walk and checkBelow recurses through it,
 * running the checks for single windows on each child and the overlap checks on the children of
 * one parent. The checks share nothing but the list of problems, which they append to, so one run
 * reports many faults instead of stopping at the first. Sizes must be settled beforehand, which
 * resizeAndLayOut does.
 */
#include "LayoutCheck.h"

#include "GuiTestEnvironment.h"

#include <wx/anybutton.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <sstream>

namespace ci::test
{

namespace
{

// Gives the class, the quoted window name and, when there is one, the label, as in: wxButton
// "button" 'OK'.
std::string describe(const wxWindow& window)
{
    std::ostringstream text;
    text << wxString(window.GetClassInfo()->GetClassName()).utf8_string() << " \"" << window.GetName().utf8_string() << "\"";
    const wxString label = window.GetLabel();
    if (!label.empty())
        text << " '" << label.utf8_string() << "'";
    return text.str();
}

std::string rectText(const wxRect& r)
{
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return text.str();
}

// The classes whose text is cut when they get too narrow. wxAnyButton is the common base of the
// button classes, so bitmap and toggle buttons count as well.
bool isLabelled(const wxWindow& window)
{
    return dynamic_cast<const wxStaticText*>(&window) || dynamic_cast<const wxCheckBox*>(&window) ||
           dynamic_cast<const wxRadioButton*>(&window) || dynamic_cast<const wxAnyButton*>(&window);
}

bool ellipsizes(const wxWindow& window)
{
    // HasFlag is true when one of the three bits is set. The class is tested first because the
    // same style bits mean other things in other window classes.
    return dynamic_cast<const wxStaticText*>(&window) &&
           window.HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END);
}

// Inside a scrolled window a child may reach below the visible part; never
// beyond its right edge, which would hide it sideways.
void checkPlacement(const wxWindow& parent, const wxWindow& child, std::vector<std::string>& problems)
{
    const wxSize client = parent.GetClientSize();
    const wxRect rect = child.GetRect();
    // wxGrid is a scroll helper too, but its children are its own label and cell windows, which
    // stay inside its client area while the contents scroll. It is therefore held to the strict
    // rule.
    const bool scrolled = dynamic_cast<const wxScrollHelperBase*>(&parent) != nullptr &&
                          dynamic_cast<const wxGrid*>(&parent) == nullptr;
    // GetRight and GetBottom give the last pixel inside the rectangle, hence >=. In a client area
    // 100 wide, a child at x 0 with width 100 ends at 99 and passes; with width 101 it ends at 100
    // and is reported.
    const bool outside = rect.x < 0 || rect.GetRight() >= client.x ||
                         (!scrolled && (rect.y < 0 || rect.GetBottom() >= client.y));
    if (outside)
        problems.push_back(describe(child) + " at " + rectText(rect) + " leaves the client area " +
                           std::to_string(client.x) + " x " + std::to_string(client.y) + " of " +
                           describe(parent));
}

// The width the toolkit's own widget needs for its padding, border and
// content: a maximum size can hold the best size below it.
int nativeMinimumWidth(const wxWindow& window)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    // Without a native widget the answer is 0, which leaves the best width unchanged in
    // checkBestWidth.
    if (widget == nullptr)
        return 0;
    int minimum = 0;
    int natural = 0;
    gtk_widget_get_preferred_width(widget, &minimum, &natural);
    return minimum;
}

void checkBestWidth(const wxWindow& window, std::vector<std::string>& problems)
{
    if (!isLabelled(window) || ellipsizes(window))
        return;
    int best = window.GetBestSize().x;
    // Only buttons are held to the native minimum as well; the larger width counts. With a best
    // width of 80 and a minimum of 92, a button 85 wide is reported.
    if (dynamic_cast<const wxAnyButton*>(&window))
        best = std::max(best, nativeMinimumWidth(window));
    if (window.GetSize().x < best)
        problems.push_back(describe(window) + " is " + std::to_string(window.GetSize().x) +
                           " pixels wide, narrower than its best width " + std::to_string(best));
}

// A one-line field shows its whole text when the text fits the field's text
// area: what reaches beyond it is cut off for a user who only reads it.
void checkFieldText(const wxWindow& window, std::vector<std::string>& problems)
{
    const auto* field = dynamic_cast<const wxTextCtrl*>(&window);
    if (field == nullptr || field->IsMultiLine() || field->GetValue().empty())
        return;
    auto* widget = static_cast<GtkWidget*>(field->GetHandle());
    // Only a mapped entry is measured, since its text area has no meaningful size before it is on
    // screen.
    if (widget == nullptr || !GTK_IS_ENTRY(widget) || !gtk_widget_get_mapped(widget))
        return;
    GdkRectangle area{};
    gtk_entry_get_text_area(GTK_ENTRY(widget), &area);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(widget)), &width, &height);
    // An empty text area is no evidence of a cut. Text exactly as wide as the area passes.
    if (area.width > 0 && width > area.width)
        problems.push_back(describe(window) + " cuts its text '" + field->GetValue().utf8_string() +
                           "': it needs " + std::to_string(width) + " pixels, the field shows " +
                           std::to_string(area.width));
}

void checkSiblings(const std::vector<const wxWindow*>& labelled, std::vector<std::string>& problems)
{
    // Starting j at i + 1 compares each pair once and no window with itself. The rectangles are
    // relative to the parent, so the list may hold children of one parent only.
    for (std::size_t i = 0; i < labelled.size(); ++i)
        for (std::size_t j = i + 1; j < labelled.size(); ++j)
            if (labelled[i]->GetRect().Intersects(labelled[j]->GetRect()))
                problems.push_back(describe(*labelled[i]) + " at " + rectText(labelled[i]->GetRect()) +
                                   " overlaps " + describe(*labelled[j]) + " at " +
                                   rectText(labelled[j]->GetRect()));
}

// The tab row's drawing, which the tab control keeps to itself.
struct TabDrawing : wxAuiTabCtrl
{
    // Render is protected, and a derived class may take its address through its own name. The
    // pointer's type belongs to the base class, so it can be called on an ordinary tab control and
    // no TabDrawing object is needed.
    static auto render() { return &TabDrawing::Render; }
};

// The tab rectangles are those of the last drawing: the tab row is drawn
// off screen first, so that they are the current ones.
void checkTabs(wxAuiTabCtrl& tabs, std::vector<std::string>& problems)
{
    const wxSize size = tabs.GetClientSize();
    // A bitmap cannot have a zero side, and a tab row without area draws no tabs.
    if (size.x <= 0 || size.y <= 0)
        return;
    // Tabs left out of this drawing (scrolled off) keep no rectangle.
    for (std::size_t i = 0; i < tabs.GetPages().GetCount(); ++i)
        tabs.GetPages()[i].rect = wxRect();
    wxBitmap bitmap(size);
    {
        // Render stores each drawn tab's rectangle in its page; the picture itself is thrown away.
        wxMemoryDC dc(bitmap);
        (tabs.*TabDrawing::render())(&dc, &tabs);
    }
    const wxAuiNotebookPageArray& pages = tabs.GetPages();
    std::vector<const wxAuiNotebookPage*> drawn;
    for (std::size_t i = 0; i < pages.GetCount(); ++i)
        if (pages[i].rect.width > 0 && pages[i].rect.x < size.x)
            drawn.push_back(&pages[i]);
    // The pages are in drawing order, so comparing neighbours is enough. A tab at x 0 with width
    // 80 ends at 79: a next tab at 80 passes, one at 79 overlaps.
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
        if (drawn[i]->rect.GetRight() >= drawn[i + 1]->rect.x && drawn[i + 1]->rect.x < size.x)
            problems.push_back("the tab '" + drawn[i]->caption.utf8_string() + "' at " + rectText(drawn[i]->rect) +
                               " overlaps the tab '" + drawn[i + 1]->caption.utf8_string() + "' at " +
                               rectText(drawn[i + 1]->rect));
}

void checkGrid(wxGrid& grid, std::vector<std::string>& problems)
{
    const int margin = 4;
    // One device context measures row and column labels alike, because both use the grid's label
    // font.
    wxClientDC dc(grid.GetGridRowLabelWindow());
    dc.SetFont(grid.GetLabelFont());
    // A label size of 0 means that the labels are hidden, so there is nothing to fit. The same
    // holds for the column labels below.
    if (grid.GetRowLabelSize() > 0)
        for (int row = 0; row < grid.GetNumberRows(); ++row)
        {
            const wxString label = grid.GetRowLabelValue(row);
            const int width = dc.GetTextExtent(label).x + margin;
            if (width > grid.GetRowLabelSize())
                problems.push_back("the row label '" + label.utf8_string() + "' of " + describe(grid) + " needs " +
                                   std::to_string(width) + " pixels; the labels have " +
                                   std::to_string(grid.GetRowLabelSize()));
        }
    if (grid.GetColLabelSize() > 0)
        for (int column = 0; column < grid.GetNumberCols(); ++column)
        {
            const wxString label = grid.GetColLabelValue(column);
            const int width = dc.GetTextExtent(label).x + margin;
            // A column of width 0 is hidden and is let off. Otherwise a label of 57 pixels needs
            // 61 with the margin, so a column of 60 is reported.
            if (grid.GetColSize(column) > 0 && width > grid.GetColSize(column))
                problems.push_back("the column label '" + label.utf8_string() + "' of " + describe(grid) +
                                   " needs " + std::to_string(width) + " pixels; the column has " +
                                   std::to_string(grid.GetColSize(column)));
        }
}

void checkTopLevel(const wxTopLevelWindow& top, std::vector<std::string>& problems)
{
    const int index = wxDisplay::GetFromWindow(&top);
    // GetFromWindow gives -1 for a window on no display; max turns that into display 0, so there
    // is an area to compare with.
    const wxRect area = wxDisplay(static_cast<unsigned int>(std::max(index, 0))).GetClientArea();
    const wxRect rect = top.GetRect();
    if (!area.Contains(rect))
        problems.push_back(describe(top) + " at " + rectText(rect) + " leaves the display's client area " +
                           rectText(area));
    // A title bar holds an icon and three buttons beside the title, each
    // at least 16 pixels wide.
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.MakeBold();
    const int title = top.GetTextExtent(top.GetTitle()).x;
    wxClientDC dc(const_cast<wxTopLevelWindow*>(&top));
    dc.SetFont(bold);
    // The title is measured in the window's own font and in the bold default font, and the wider
    // result counts. A title of 200 pixels needs 200 + 64 = 264.
    const int needed = std::max(title, dc.GetTextExtent(top.GetTitle()).x) + 4 * 16;
    if (!top.GetTitle().empty() && rect.width < needed)
        problems.push_back(describe(top) + " is " + std::to_string(rect.width) +
                           " pixels wide: its title needs " + std::to_string(needed));
}

// Two windows that sizers place side by side never overlap: an overlap is a
// column squeezed below its content (a row drawn over the rows above it).
void checkSizedSiblings(const std::vector<const wxWindow*>& sized, std::vector<std::string>& problems)
{
    for (std::size_t i = 0; i < sized.size(); ++i)
        for (std::size_t j = i + 1; j < sized.size(); ++j)
        {
            const wxRect a = sized[i]->GetRect();
            const wxRect b = sized[j]->GetRect();
            // A window without width or height covers nothing. Two labelled windows in sizers that
            // overlap are reported here and by checkSiblings, so the number of lines can exceed
            // the number of faults.
            if (a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.Intersects(b))
                problems.push_back(describe(*sized[i]) + " at " + rectText(a) + " is drawn over by " +
                                   describe(*sized[j]) + " at " + rectText(b));
        }
}

void checkBelow(wxWindow& parent, std::vector<std::string>& problems)
{
    // Both lists are made anew for each parent, which keeps their rectangles in one coordinate
    // system.
    std::vector<const wxWindow*> labelled;
    std::vector<const wxWindow*> sized;
    for (wxWindow* child : parent.GetChildren())
    {
        // Skipping a hidden child skips everything below it. A top-level child, such as a dialog,
        // is positioned on the screen and not in this parent.
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        checkPlacement(parent, *child, problems);
        checkBestWidth(*child, problems);
        checkFieldText(*child, problems);
        if (isLabelled(*child))
            labelled.push_back(child);
        // A static box frames the siblings its sizer holds.
        if (child->GetContainingSizer() != nullptr && dynamic_cast<const wxStaticBox*>(child) == nullptr)
            sized.push_back(child);
        if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child))
            checkTabs(*tabs, problems);
        if (auto* grid = dynamic_cast<wxGrid*>(child))
            checkGrid(*grid, problems);
        checkBelow(*child, problems);
    }
    // The overlap checks need the complete lists, so they run after the loop.
    checkSiblings(labelled, problems);
    checkSizedSiblings(sized, problems);
}

} // namespace

std::vector<std::string> layoutProblems(wxWindow& top)
{
    std::vector<std::string> problems;
    // A window that is not shown is itself a problem and ends the check. Otherwise the walk could
    // find no shown children and laidOutInFull would pass without having checked anything.
    if (!top.IsShownOnScreen())
    {
        problems.push_back(describe(top) + " is not shown");
        return problems;
    }
    // A panel passed as `top` skips the display and title checks; its children are checked all the
    // same.
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(&top))
        checkTopLevel(*window, problems);
    checkBelow(top, problems);
    return problems;
}

::testing::AssertionResult laidOutInFull(wxWindow& top)
{
    const std::vector<std::string> problems = layoutProblems(top);
    if (problems.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << problems.size() << " layout problem(s) in " << describe(top) << ":";
    for (const std::string& problem : problems)
        failure << "\n  " << problem;
    return failure;
}

int shownToolTips()
{
    int shown = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next)
    {
        auto* window = GTK_WINDOW(item->data);
        // A tool tip window can exist while hidden, so only mapped ones count.
        if (gtk_widget_get_mapped(GTK_WIDGET(window)) &&
            gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_TOOLTIP)
            ++shown;
    }
    // The list belongs to the caller but the windows in it do not, so only the list is freed.
    g_list_free(windows);
    return shown;
}

void resizeAndLayOut(wxWindow& top, int width, int height)
{
    const int index = wxDisplay::GetFromWindow(&top);
    const wxRect area = wxDisplay(static_cast<unsigned int>(std::max(index, 0))).GetClientArea();
    // Moving the window to the corner of the display's client area gives it the most room. A width
    // of 3000 on an area 1920 wide becomes 1920, so tests must not assume that they got the size
    // they asked for.
    top.SetSize(area.x, area.y, std::min(width, area.width), std::min(height, area.height));
    // Called explicitly because setting a size the window already has need not trigger a layout.
    top.Layout();
    processPendingEvents();
}

} // namespace ci::test
