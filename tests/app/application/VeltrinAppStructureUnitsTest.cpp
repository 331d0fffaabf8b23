// The 3D Structure tab of a user whose settings name the US units: before any level is added its
// lengths read in inches, not in millimetres.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrame3D.h"
#include "MainFrameIds.h"
#include "NB3DPanel.h"
#include "Settings.h"
#include "VeltrinApp.h"

#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <wx/stattext.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrin_app_structure_units_test
{
using namespace veltrin_app_test;
namespace
{

// The texts of the unit labels of the tab's parameter panels, as they show.
std::vector<std::wstring> shownTexts(wxWindow& panel)
{
    std::vector<std::wstring> texts;
    for (wxStaticText* label : windowsBelow<wxStaticText>(panel))
        if (label->IsShown())
            texts.push_back(label->GetLabel().ToStdWstring());
    return texts;
}

TEST(VeltrinAppStructureUnitsTest, TheStructureTabShowsTheUnitsOfTheSettingsBeforeAnyLevel)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    {
        // A user whose settings name the US units.
        const std::filesystem::path file = user.configFolder("veltrin_application_tests") / "settings.bin";
        std::filesystem::create_directories(file.parent_path());
        Veltrin::Settings settings;
        (*ci::pparam("localization", settings.m_parameters))["units"] = std::wstring(L"US");
        ASSERT_EQ(settings.save(file.wstring()), 1);
    }
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            auto* frame3D = dynamic_cast<Veltrin::MainFrame3D*>(&frame);
            ASSERT_NE(frame3D, nullptr);
            ASSERT_EQ(frame.getUnitsManager()->getCurrentUnitsSet(), L"US");
            const std::wstring inches = frame.getUnitsManager()->getCurrentUnit(L"mm");
            ASSERT_NE(inches, L"mm");
            selectPage(frame, Veltrin::ID_3D_STRUCTURE_PANEL);
            settle();
            Veltrin::NB3DPanel& structure = *frame3D->get3DPanel();
            const std::vector<std::wstring> texts = shownTexts(structure);
            std::wstring all;
            for (const std::wstring& text : texts)
                all += L"|" + text;
            bool millimetres = false;
            bool inchesShown = false;
            for (const std::wstring& text : texts)
            {
                millimetres = millimetres || text == L"mm" || text.find(L"[mm]") != std::wstring::npos;
                inchesShown = inchesShown || text == inches || text.find(L"[" + inches + L"]") != std::wstring::npos;
            }
            EXPECT_FALSE(millimetres) << "a length reads in mm: " << wxString(all).utf8_string();
            EXPECT_TRUE(inchesShown) << "no length reads in " << wxString(inches).utf8_string() << ": "
                                     << wxString(all).utf8_string();
        });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace veltrin_app_structure_units_test
