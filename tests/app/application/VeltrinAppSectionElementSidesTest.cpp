// Road test of the side names of a section element's lengths: the slab on an outer wall ("Ceiling 1")
// generated from the Edit menu with its defaults and simulated. Its two double ψ elements carry an
// internal and an external length each, and the canvas writes each length with its side ("Li:", "Le:")
// where it used to write "L1:" and "L2:", which did not say which was which: the slab's element keeps
// its external length (1000 mm, from the wall's outer face to the inner cut) first, the wall's its
// internal one (up the inner face to the slab's underside). The run's "Advanced ..." popup names the
// rows of the same lengths and their U·l by side ("Internal length (Li)", "UxLi", ...), bound to the
// numbered keys of stored reports, each showing the length the element's output gives for its side.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "BridgeGeneratorDlgDriving.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "RenderingContext.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace veltrin_app_section_element_sides_test
{
using namespace veltrin_app_test;
using namespace Veltrin::test::bridge_dialog;
namespace
{

// The texts the canvas placed in its last frame whose text starts with `prefix`.
std::vector<std::wstring> placedStartingWith(Veltrin::GLCanvas& canvas, const std::wstring& prefix)
{
    paint(canvas);
    std::vector<std::wstring> found;
    for (const std::wstring& text : canvas.getTextData()->placedLabels.texts())
        if (text.compare(0, prefix.size(), prefix) == 0)
            found.push_back(text);
    return found;
}

// The results of the first elements group's element `index` of the first run, as the results panel
// holds them.
const ci::ParameterMap* elementResults(Veltrin::MainFrame& frame, int index)
{
    const ci::ParameterMap& results = frame.getCurrentSimulatorValidator()->getParameterMap();
    const ci::ParameterMap* run = nullptr;
    const ci::ParameterMap* advanced = nullptr;
    const ci::ParameterMap* group = nullptr;
    const ci::ParameterMap* element = nullptr;
    if (ci::get_param("simulation_1", results, run) && ci::get_param("advanced_results", *run, advanced) &&
        ci::get_param("elements_1", *advanced, group) &&
        ci::get_param(("element_" + std::to_string(index)).c_str(), *group, element))
        return element;
    return nullptr;
}

// Every shown label below `root` with the text of the nearest shown field to its right on its
// row (empty without one): a result row's name and the value it shows.
std::multimap<std::wstring, std::wstring> rowsBelow(wxWindow& root)
{
    std::multimap<std::wstring, std::wstring> rows;
    const std::vector<wxTextCtrl*> fields = windowsBelow<wxTextCtrl>(root);
    for (wxStaticText* label : windowsBelow<wxStaticText>(root))
    {
        if (!label->IsShownOnScreen())
            continue;
        const wxRect at = label->GetScreenRect();
        const wxTextCtrl* nearest = nullptr;
        for (const wxTextCtrl* field : fields)
        {
            const wxRect box = field->GetScreenRect();
            const int middle = box.y + box.height / 2;
            if (!field->IsShownOnScreen() || box.x < at.GetRight() || middle < at.y || middle > at.GetBottom())
                continue;
            if (nearest == nullptr || box.x < nearest->GetScreenRect().x)
                nearest = field;
        }
        rows.emplace(label->GetLabel().ToStdWstring(),
                     nearest ? nearest->GetValue().ToStdWstring() : std::wstring());
    }
    return rows;
}

// A result row's value as the page writes it ("%.4f").
std::wstring decimals(double value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.4f", value);
    return text;
}

// The length text the canvas writes for `metres` (the display's "%.2f mm").
std::wstring lengthText(const wchar_t* side, double metres)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%ls%.2f mm", side, metres * 1000.0);
    return text;
}

TEST(VeltrinAppSectionElementSidesTest, TheGeneratedSlabOnAWallNamesEveryLengthByItsSide)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            frame.SetSize(0, 0, 1600, 1000);
            ci::test::processPendingEvents();
            // Edit > "Generate bridge...", "Ceiling 1" with its defaults, OK; then "Simulate".
            openTheBridgeGenerator(frame, dialogs,
                                   [](Veltrin::BridgeGeneratorDlg& dialog)
                                   {
                                       ASSERT_TRUE(chooseNodeType(dialog, "__ceiling1__"));
                                       press(*dialog.getOkButton());
                                   });
            ASSERT_GT(arches(frame), 0u);
            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());

            // The elements' results: which length is internal, which external, in metres.
            std::vector<std::wstring> expected;
            for (int index = 0; index < 2; ++index)
            {
                const ci::ParameterMap* element = elementResults(frame, index);
                ASSERT_NE(element, nullptr) << "element " << index;
                const double internal = ci::dparam("length_internal", *element);
                const double external = ci::dparam("length_external", *element);
                ASSERT_GT(internal, 0.0);
                ASSERT_GT(external, 0.0);
                EXPECT_NE(internal, external);
                expected.push_back(lengthText(L"Li:", internal));
                expected.push_back(lengthText(L"Le:", external));
            }
            // The slab's external length runs from the wall's outer face to the inner cut: the
            // detail's 1.0 m.
            EXPECT_NE(std::find(expected.begin(), expected.end(), L"Le:1000.00 mm"), expected.end());

            // The canvas writes each length with its side, and no numbered length any more.
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            std::vector<std::wstring> written = placedStartingWith(canvas, L"L");
            std::sort(written.begin(), written.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(written, expected);

            // The run's "Advanced ..." popup, its "Elements" page: each element's page names its
            // lengths and their U·l by side, each row with the value the output gives that side.
            TorviKastelworksWidgets::ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_NE(advanced, nullptr);
            ASSERT_TRUE(advanced->m_pSubDlg);
            wxWindow& popup = *advanced->m_pSubDlg.get();
            wxAuiNotebook* pages = nullptr;
            wxAuiNotebook* elements = nullptr;
            for (wxAuiNotebook* book : windowsBelow<wxAuiNotebook>(popup))
                for (std::size_t i = 0; i < book->GetPageCount(); ++i)
                {
                    if (book->GetPageText(i) == "Elements")
                        pages = book;
                    if (book->GetPageText(i) == "Section element")
                        elements = book;
                }
            ASSERT_TRUE(pages && elements);
            choosePage(*pages, "Elements");
            ASSERT_EQ(elements->GetPageCount(), 2u);
            for (int index = 0; index < 2; ++index)
            {
                SCOPED_TRACE(testing::Message() << "element " << index);
                elements->SetSelection(static_cast<std::size_t>(index));
                ci::test::processPendingEvents();
                const ci::ParameterMap& element = *elementResults(frame, index);
                const std::multimap<std::wstring, std::wstring> rows = rowsBelow(popup);
                const std::pair<const wchar_t*, const char*> sides[] = {{L"Internal length (Li)", "length_internal"},
                                                                        {L"UxLi", "l2d_internal"},
                                                                        {L"External length (Le)", "length_external"},
                                                                        {L"UxLe", "l2d_external"}};
                for (const auto& [name, key] : sides)
                {
                    ASSERT_EQ(rows.count(name), 1u) << name;
                    EXPECT_EQ(rows.find(name)->second, decimals(ci::dparam(key, element))) << name;
                }
                for (const wchar_t* numbered : {L"Length 1 (L1)", L"Length 2 (L2)", L"UxL 1", L"UxL 2"})
                    EXPECT_EQ(rows.count(numbered), 0u) << numbered;
            }
        });
}

} // namespace
} // namespace veltrin_app_section_element_sides_test
