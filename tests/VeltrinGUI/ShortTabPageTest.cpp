#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"
#include "LinesPanelBase.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace veltrin_gui_test;

std::string nameOf(const wxWindow& window)
{
    return std::string(wxString(window.GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
           std::string(window.GetLabel().utf8_str()) + "\"";
}

std::vector<wxWindow*> shownChildren(const wxWindow& page)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : page.GetChildren())
        if (child->IsShown())
            shown.push_back(child);
    return shown;
}

// Every shown control of the page has at least the height it needs (the
// toolkit draws a squeezed control at that height all the same, over its
// neighbours) and no two of them overlap.
void expectNaturalLayout(const wxWindow& page)
{
    const std::vector<wxWindow*> shown = shownChildren(page);
    for (const wxWindow* child : shown)
        EXPECT_GE(child->GetSize().y, child->GetEffectiveMinSize().y) << nameOf(*child) << " is squeezed";
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->GetRect().Intersects(shown[j]->GetRect()))
                << nameOf(*shown[i]) << " overlaps " << nameOf(*shown[j]);
}

// The last shown control, scrolled to, lies wholly inside the page.
void expectLastControlScrollsIntoView(wxWindow& page)
{
    auto* scrolled = dynamic_cast<wxScrollHelper*>(&page);
    ASSERT_NE(scrolled, nullptr) << "the page cannot scroll";
    scrolled->Scroll(-1, page.GetScrollRange(wxVERTICAL));
    ci::test::processPendingEvents();
    const wxWindow* last = shownChildren(page).back();
    const wxRect placed = last->GetRect();
    EXPECT_GE(placed.GetTop(), 0) << nameOf(*last);
    EXPECT_LE(placed.GetBottom(), page.GetClientSize().y - 1) << nameOf(*last);
}

struct FormCase
{
    const char* name;
    std::function<wxWindow*(wxWindow*)> make;
};

void PrintTo(const FormCase& form, std::ostream* out)
{
    *out << form.name;
}

// A tab form as a page of a notebook like the main window's, in a window
// that is given a height of its own.
class ShortTabPageTest : public HostedFormTest, public ::testing::WithParamInterface<FormCase>
{
protected:
    ShortTabPageTest() : HostedFormTest({}) {}

    void SetUp() override
    {
        HostedFormTest::SetUp();
        notebook = new wxAuiNotebook(host, wxID_ANY);
        page = GetParam().make(notebook);
        notebook->AddPage(page, "page");
        natural = page->GetSizer()->GetMinSize().y;
    }

    // The window's height with the page `pageHeight` pixels high.
    void givePageHeight(int pageHeight)
    {
        host->Layout();
        ci::test::processPendingEvents();
        const int chrome = host->GetClientSize().y - page->GetClientSize().y;
        host->SetClientSize(wxSize(360, pageHeight + chrome));
        host->Layout();
        ci::test::processPendingEvents();
    }

    wxAuiNotebook* notebook = nullptr;
    wxWindow* page = nullptr;
    int natural = 0;
};

TEST_P(ShortTabPageTest, AShortPageKeepsTheLayoutAndScrollsToTheLastControl)
{
    givePageHeight(natural * 2 / 3);
    ASSERT_LT(page->GetClientSize().y, natural);
    expectNaturalLayout(*page);
    expectLastControlScrollsIntoView(*page);
    expectNaturalLayout(*page);

    // Controls shown later, as the tabs do for their features, are laid out
    // and reachable as well.
    for (wxWindow* child : page->GetChildren())
        child->Show();
    page->Layout();
    ci::test::processPendingEvents();
    expectNaturalLayout(*page);
    expectLastControlScrollsIntoView(*page);
}

TEST_P(ShortTabPageTest, APageTallEnoughDoesNotScroll)
{
    givePageHeight(natural + 40);
    expectNaturalLayout(*page);
    EXPECT_EQ(page->GetVirtualSize().y, page->GetClientSize().y);
    if (page->HasScrollbar(wxVERTICAL))
    {
        EXPECT_LE(page->GetScrollRange(wxVERTICAL), page->GetScrollThumb(wxVERTICAL));
    }
}

template <class Form> FormCase formCase(const char* name)
{
    return {name, [](wxWindow* parent) -> wxWindow* {
                return new Form(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, -1), Form::defaultStyle);
            }};
}

INSTANTIATE_TEST_SUITE_P(TabForms, ShortTabPageTest,
                         ::testing::Values(formCase<Veltrin::LinesPanelBase>("Lines")),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

} // namespace
