// The template chooser and the transformation dialog as real windows under Xvfb: the chooser over a
// template tree the test builds (real PNG previews), clicks and motion delivered to the windows
// themselves; the transformation dialog over the 2D transformer's descriptors.

#include "TemplateDlg.h"
#include "TransformationDlg.h"

#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "ProcessLog.h"
#include "Settings.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "KeyboardInput.h"
#include "../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "MainFrameTestSupport.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"

#include <boost/filesystem.hpp>
#include <boost/filesystem/fstream.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/scrolwin.h>

namespace
{

namespace bfs = boost::filesystem;
using namespace Veltrin;

// A folder of templates on disk that lives as long as the object. The random part of its name
// keeps test runs from meeting in the same folder.
class Tree
{
public:
    Tree() : m_root(bfs::temp_directory_path() / bfs::unique_path("chooser-%%%%-%%%%"))
    {
        // Writing the previews and reading them back both need the PNG handler. The handler list
        // belongs to the whole process, so the handler is added just once; wxImage then owns it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
    ~Tree()
    {
        // The form with an error code does not throw, which a destructor must not do.
        boost::system::error_code ignored;
        bfs::remove_all(m_root, ignored);
    }
    const bfs::path& root() const { return m_root; }
    bfs::path folder(const std::string& category) const
    {
        // Categories lie below two fixed folder levels. Missing parents are created, and asking
        // for an existing category does no harm.
        const bfs::path f = m_root / "PallidorPro" / "en_US" / category;
        bfs::create_directories(f);
        return f;
    }
    static void write(const bfs::path& file, const std::string& text)
    {
        // Binary mode keeps line ends exactly as given on any platform.
        bfs::ofstream out(file, std::ios::binary);
        out << text;
    }
    // A template with a real PNG preview of `size`.
    static void add(const bfs::path& folder, const std::string& name, const std::string& info,
                    const wxSize& size = wxSize(40, 30))
    {
        // A template is a set of files with the same stem: the project, its picture and, if info
        // is not empty, a text file beside them.
        write(folder / (name + ".plq"), "project");
        wxImage picture(size);
        picture.SetRGB(wxRect(size), 40, 120, 200);
        picture.SaveFile(wxString((folder / (name + ".png")).string()), wxBITMAP_TYPE_PNG);
        if (!info.empty())
            write(folder / (name + ".txt"), info);
    }

private:
    bfs::path m_root;
};

// Builds settings for the two things these tests vary. An empty file name leaves the stored one
// alone. Without a startup value the key is removed, so the dialog also meets settings that do not
// have it.
boost::shared_ptr<Settings> settings(const std::wstring& templateFile = std::wstring(),
                                     std::optional<bool> atStartup = std::nullopt)
{
    auto s = boost::make_shared<Settings>();
    if (!templateFile.empty())
        (*ci::pparam("template", s->m_parameters))["file_name"] = templateFile;
    ci::ParameterMap& gui = *ci::pparam("gui", s->m_parameters);
    if (atStartup)
        gui["startup_template_selection"] = *atStartup;
    else
        gui.erase("startup_template_selection");
    return s;
}

// Offers two categories: Walls with three usable templates and one whose picture cannot be read,
// and Floors with a single one. The dialogs are built inside the tests, after the files are
// written.
class TemplateDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_parent = new wxFrame(nullptr, wxID_ANY, "parent");
        const bfs::path walls = m_tree.folder("Walls");
        // Info lines are a key and a value split by a comma, and a key such as report may come
        // more than once.
        Tree::add(walls, "a", "title,First\norder,1\nreport,A\nreport,B\n");
        // The doubled backslash puts a backslash and the letter n into the file, not a line break.
        // This template is the default although it is second in order, which tells "default" apart
        // from "first".
        Tree::add(walls, "b", "title,Corner\\nInsulated\norder,2\ndefault,1\n");
        Tree::add(walls, "c", "order,3\n");
        // Has the right file names, but the picture is plain text, so the chooser leaves it out of
        // the list.
        Tree::write(walls / "d.plq", "project");
        Tree::write(walls / "d.png", "not a picture");
        const bfs::path floors = m_tree.folder("Floors");
        // Empty info writes no text file, so a template without one is covered too.
        Tree::add(floors, "f", "");
    }
    void TearDown() override { m_parent->Destroy(); }

    Tree m_tree;
    wxFrame* m_parent = nullptr;
};

TEST_F(TemplateDlgTest, AClickOnAPreviewOrATitleChoosesThatTemplate)
{
    // Preview and title have their own id ranges, and adding the index in the list gives the item.
    // Both must act alike.
    for (const int id : {kTemplatePreviewId, kTemplateTitleId})
    {
        TemplateDlg dialog(m_parent, settings(), m_tree.root());
        ASSERT_EQ(dialog.categoryCount(), 2u);
        EXPECT_EQ(dialog.folderChoice()->GetString(0), "Floors");
        // Floors comes first in the list, so Walls is entry 1.
        dialog.folderChoice()->SetSelection(1);
        // Setting the selection sends no event, so the choice is announced by hand; without it the
        // first category would stay listed.
        wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.folderChoice()->GetId());
        dialog.folderChoice()->GetEventHandler()->ProcessEvent(chosen);
        ASSERT_EQ(dialog.listedTemplates().size(), 3u) << "d's preview is not a PNG";
        // ShowModal() returns only when the dialog ends. The click is therefore prepared
        // beforehand and carried out while the dialog is up, where choosing a template closes it.
        ci::test::ModalDialogAnswers answers;
        answers.whileShown(
            [&](wxDialog&)
            {
                wxWindow* item = dialog.previewWindow()->FindWindow(id + 2);
                ASSERT_NE(item, nullptr);
                ci::test::sendMouse(*item, wxEVT_LEFT_DOWN, wxPoint(2, 2));
            });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        // Index 2 is the template with order 3. The default is b, so getting c shows that the
        // click decided.
        EXPECT_EQ(dialog.getTemplatePath().filename(), "c.plq") << "the third listed, not the default";
        EXPECT_TRUE(dialog.getTemplateReports().empty());
        EXPECT_FALSE(dialog.m_bLoadProject);
    }
}

TEST_F(TemplateDlgTest, TheFirstTemplateHandsBackItsReports)
{
    TemplateDlg dialog(m_parent, settings(), m_tree.root());
    dialog.folderChoice()->SetSelection(1);
    wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.folderChoice()->GetId());
    dialog.folderChoice()->GetEventHandler()->ProcessEvent(chosen);
    ci::test::ModalDialogAnswers answers;
    answers.whileShown(
        [&](wxDialog&)
        {
            // This click hits the item's panel itself, beside its preview and title, and must
            // choose as well. Index 0 is the template with order 1.
            ci::test::sendMouse(*dialog.previewWindow()->FindWindow(kTemplatePanelId), wxEVT_LEFT_DOWN,
                                wxPoint(1, 1));
        });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.getTemplatePath().filename(), "a.plq");
    // Both report lines come back, in the order of the file.
    EXPECT_EQ(dialog.getTemplateReports(), (std::vector<wxString>{"A", "B"}));
}

TEST_F(TemplateDlgTest, ClosingChoosesNothingAndLoadDefaultTemplateTheCategoryDefault)
{
    // Finds the button by its label among the dialog's direct children, so a changed label would
    // leave the dialog unanswered.
    const auto pressLoadDefault = [](wxDialog& dialog)
    {
        for (wxWindow* child : dialog.GetChildren())
            if (auto* button = dynamic_cast<wxButton*>(child);
                button && button->GetLabel() == "Load default template")
            {
                ci::test::pressButton(*button, false);
            }
    };
    // Whatever the settings name: the close box (Escape) chooses nothing, the button the category's default.
    for (const std::wstring& named : {std::wstring(), std::wstring(L"/somewhere/own.plq")})
    {
        {
            // The startup value false is passed in here and is expected back from
            // getShowAtStartup() after closing.
            TemplateDlg dialog(m_parent, settings(named, false), m_tree.root());
            dialog.folderChoice()->SetSelection(1);
            wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.folderChoice()->GetId());
            dialog.folderChoice()->GetEventHandler()->ProcessEvent(chosen);
            ci::test::ModalDialogAnswers answers;
            // Queued before ShowModal(), which would otherwise wait for a user.
            answers.answer(wxID_CANCEL);
            EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
            // A template named in the settings must not come back as a choice when the dialog is
            // closed.
            EXPECT_TRUE(dialog.getTemplatePath().empty()) << wxString(named);
            EXPECT_FALSE(dialog.getShowAtStartup());
        }
        {
            TemplateDlg dialog(m_parent, settings(named, true), m_tree.root());
            dialog.folderChoice()->SetSelection(1);
            wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.folderChoice()->GetId());
            dialog.folderChoice()->GetEventHandler()->ProcessEvent(chosen);
            ci::test::ModalDialogAnswers answers;
            answers.whileShown(pressLoadDefault);
            EXPECT_EQ(dialog.ShowModal(), wxID_OK);
            // Neither the first template, a, nor the file named in the settings wins; b carries
            // the default mark.
            EXPECT_EQ(dialog.getTemplatePath().filename(), "b.plq") << wxString(named);
            EXPECT_FALSE(dialog.m_bLoadProject);
        }
    }
}

TEST_F(TemplateDlgTest, LoadProjectSetsItsFlagAndCancels)
{
    TemplateDlg dialog(m_parent, settings(), m_tree.root());
    ci::test::ModalDialogAnswers answers;
    answers.whileShown(
        [&](wxDialog&)
        {
            for (wxWindow* child : dialog.GetChildren())
                if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == "Load project")
                    ci::test::pressButton(*button, false);
        });
    // The result is the same as for closing, so a caller has to look at m_bLoadProject to tell the
    // two apart.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(dialog.m_bLoadProject);
}

TEST_F(TemplateDlgTest, TheHoveredItemIsLighter)
{
    TemplateDlg dialog(m_parent, settings(), m_tree.root());
    dialog.folderChoice()->SetSelection(1);
    wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.folderChoice()->GetId());
    dialog.folderChoice()->GetEventHandler()->ProcessEvent(chosen);
    // Adding 1 picks the second item, the one expected to be lighter below.
    wxWindow* title = dialog.previewWindow()->FindWindow(kTemplateTitleId + 1);
    ASSERT_NE(title, nullptr);
    // The motion goes to the title, yet the panel around it is checked, so hovering over a child
    // counts for the whole item.
    ci::test::sendMouse(*title, wxEVT_MOTION, wxPoint(2, 2));
    const wxColour background = dialog.GetBackgroundColour();
    for (int i = 0; i < 3; ++i)
    {
        wxWindow* panel = dialog.previewWindow()->FindWindow(kTemplatePanelId + i);
        ASSERT_NE(panel, nullptr);
        // Lightness is taken from the dialog's background, where 100 would mean unchanged: 180 for
        // the hovered item and 140 for its neighbours.
        EXPECT_EQ(panel->GetBackgroundColour(), background.ChangeLightness(i == 1 ? 180 : 140)) << i;
    }
    // Five templates fill two columns row by row.
    const bfs::path more = m_tree.folder("Five");
    for (const char* name : {"t1", "t2", "t3", "t4", "t5"})
        Tree::add(more, name, "");
    // A second dialog is needed, since the new category was written after the first one had been
    // built. "Five" sorts before "Floors" and is therefore shown without choosing it.
    TemplateDlg five(m_parent, settings(), m_tree.root());
    ASSERT_EQ(five.folderChoice()->GetString(0), "Five") << "the first category in key order is shown";
    ASSERT_EQ(five.listedTemplates().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(five.previewWindow()->FindWindow(kTemplatePanelId + i), nullptr) << i;
}

TEST(TemplateDlgEmptyTest, WithoutATemplatesFolderTheDialogStillOffersItsButtons)
{
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    {
        // The dialog lives on the stack inside its own block, so it is gone before its parent is
        // destroyed. A parent deletes its children, and this one was not made with new.
        TemplateDlg dialog(parent, settings(), bfs::temp_directory_path() / "no-such-templates-folder");
        EXPECT_EQ(dialog.categoryCount(), 0u);
        EXPECT_TRUE(dialog.listedTemplates().empty());
        int buttons = 0;
        // Counts direct children only, so buttons nested deeper would not be included.
        for (wxWindow* child : dialog.GetChildren())
            if (dynamic_cast<wxButton*>(child))
                ++buttons;
        EXPECT_EQ(buttons, 2);
        EXPECT_TRUE(dialog.getTemplatePath().empty());
    }
    parent->Destroy();
}

TEST(TransformationDlgTest, TitleEmptyStartAndTheScaleItRefuses)
{
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    {
        TransformationDlg dialog(parent, boost::shared_ptr<ci::UnitsManager>());
        EXPECT_EQ(dialog.GetTitle(), "Transformation");
        // Without a transformation in the map there is nothing to refuse.
        EXPECT_FALSE(TransformationDlg::refusal(ci::ParameterMap()).has_value());
    }
    // Builds the map for a scale around the origin. The types matter, because the values are read
    // back by exact type: the name is a std::string and both pairs are vec2<float>.
    const auto scale = [](float x, float y)
    {
        return ci::ParameterMap{{"transformation", ci::ParameterMap{{"__descriptor_name__", std::string("__scale__")},
                                                                     {"scale", ci::math::vec2<float>(x, y)},
                                                                     {"center", ci::math::vec2<float>(0, 0)}}}};
    };
    EXPECT_TRUE(TransformationDlg::refusal(scale(0.0f, 1.0f)).has_value());
    // Not exactly zero, but too close to it, and the negative sign makes no difference: the size
    // of the factor decides.
    EXPECT_TRUE(TransformationDlg::refusal(scale(1.0f, -1e-10f)).has_value());
    // A mirroring scale of -1 is a real transformation and passes.
    EXPECT_FALSE(TransformationDlg::refusal(scale(-1.0f, 2.0f)).has_value());
    // The message has to name the refused numbers, so the user can see which value is meant.
    EXPECT_NE(TransformationDlg::refusal(scale(0.0f, 1.0f))->Find("(0, 1)"), wxNOT_FOUND);
    // A rotation is never refused here: its control checks its own number.
    const ci::ParameterMap rotation{
        {"transformation", ci::ParameterMap{{"__descriptor_name__", std::string("__rotation__")}, {"rotation", 0.0f}}}};
    EXPECT_FALSE(TransformationDlg::refusal(rotation).has_value());

    parent->Destroy();
}

// The transformation as a user enters it: the type choice switched to the rotation, a typed "nan"
// that its field refuses, a scale the transform would ignore refused with a message, Cancel.
TEST(TransformationDlgTest, TypedValuesReachTheMapOnlyWhenTheTransformTakesThem)
{
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    parent->Show();
    // Declared outside both blocks, because the messages it records are checked after the dialogs
    // are gone.
    ci::test::ModalDialogAnswers dialogs;
    {
        TransformationDlg dialog(parent, boost::shared_ptr<ci::UnitsManager>());
        // Shown without a modal loop, so the test can work on the controls step by step. The
        // events are run before the panel is searched.
        dialog.Show();
        ci::test::processPendingEvents();
        auto* panel = Veltrin::test::findIn<TorviKastelworksWidgets::TorviParamsPanel>(
            &dialog, [](TorviKastelworksWidgets::TorviParamsPanel&) { return true; });
        ASSERT_NE(panel, nullptr);
        wxWindow* choice = nullptr;
        // The choice is found by the parameter its descriptor is bound to. The key is looked for
        // first, since at() throws on a descriptor without it.
        for (const auto& [id, entry] : panel->getTypeChoices())
            if (entry.first && entry.first->getDescriptor().count("bind") != 0 &&
                boost::any_cast<std::string>(entry.first->getDescriptor().at("bind")) == "transformation")
                choice = entry.second;
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(ci::test::chooseAlternative(choice, "__rotation__"));
        // Lets the chosen alternative build its panel before the search for the rotation field.
        ci::test::processPendingEvents();

        // The rotation's field, in the panel of the chosen alternative.
        auto* nested = Veltrin::test::findIn<TorviKastelworksWidgets::TorviParamsPanel>(
            &dialog, [](TorviKastelworksWidgets::TorviParamsPanel& p) { return p.getControls().count("rotation") != 0; });
        ASSERT_NE(nested, nullptr);
        auto* field = dynamic_cast<TorviKastelworksWidgets::StringDescriptorGUI*>(
            nested->getControls().at("rotation").get());
        ASSERT_NE(field, nullptr);
        wxTextCtrl* angle = field->getTextCtrl();
        ASSERT_NE(angle, nullptr);
        using ci::test::typeAndLeave;
        // "nan" can be read as a floating point number, so a check for valid syntax alone would
        // let it through.
        typeAndLeave(*angle, "nan");
        const boost::any refused = nested->getControls().at("rotation")->get();
        // Checked before the cast, as any_cast throws on another type. It must be an assertion for
        // that reason.
        ASSERT_EQ(refused.type(), typeid(float));
        EXPECT_TRUE(std::isfinite(boost::any_cast<float>(refused))) << "the field keeps a number";

        typeAndLeave(*angle, "30");
        // OK is sent to the button directly. The dialog is not modal here, so the result is read
        // from its parameters instead of a return value.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.getOkButton());
        dialog.getOkButton()->ProcessWindowEvent(ok);
        const ci::ParameterMap* transformation = ci::pparam("transformation", dialog.getParameters());
        ASSERT_NE(transformation, nullptr);
        // Starts as NaN, so a value that was not written could not equal 30 by chance.
        float rotation = std::numeric_limits<float>::quiet_NaN();
        ASSERT_TRUE(ci::get_param("rotation", *transformation, rotation));
        EXPECT_FLOAT_EQ(rotation, 30.0f);
        std::string name;
        EXPECT_TRUE(ci::get_param("__descriptor_name__", *transformation, name));
        // The stored name shows that the switch of type arrived in the map along with the number.
        EXPECT_EQ(name, "__rotation__");
    }
    {
        // A scale of (0, 1): OK says why and the dialog stays open; Cancel ends it.
        TransformationDlg dialog(parent, boost::shared_ptr<ci::UnitsManager>());
        // The scale is set from code, so the refusal tested here comes from OK and not from typing
        // into a field.
        dialog.setParameters(ci::ParameterMap{
            {"transformation", ci::ParameterMap{{"__descriptor_name__", std::string("__scale__")},
                                                {"scale", ci::math::vec2<float>(0.0f, 1.0f)},
                                                {"center", ci::math::vec2<float>(0.0f, 0.0f)}}}});
        dialogs.whileShown(
            [&](wxDialog& shown)
            {
                // The cast to a reference throws if some other dialog is the one being shown.
                auto& transform = dynamic_cast<TransformationDlg&>(shown);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(transform.getOkButton());
                transform.getOkButton()->ProcessWindowEvent(ok);
                ci::test::processPendingEvents();
                EXPECT_TRUE(transform.IsModal()) << "still open after the refusal";
                // After the refusal nothing else would end the modal loop, so Cancel is pressed to
                // let ShowModal() return.
                wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                cancel.SetEventObject(transform.getCancelButton());
                transform.getCancelButton()->ProcessWindowEvent(cancel);
            });
        // The message box comes while the dialog is up: its answer follows the dialog's.
        dialogs.answer(wxID_OK);
        EXPECT_NE(dialog.ShowModal(), wxID_OK);
    }
    // back() on an empty list is not allowed, so the test stops here if no message came.
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_NE(dialogs.messages().back().Find("(0, 1)"), wxNOT_FOUND) << dialogs.messages().back();
    // No prepared answer is left, so the message box really appeared and was answered.
    EXPECT_EQ(dialogs.pending(), 0u);
    parent->Destroy();
}

} // namespace
