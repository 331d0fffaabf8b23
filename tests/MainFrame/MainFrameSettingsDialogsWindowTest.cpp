// View > "Settings" and View > "Project settings" on the real main window
// under Xvfb with the example wall: what the dialogs show, what OK and Cancel
// leave in the settings and the project, the warnings after an edit, and the
// deferred application with the settings as they were before.

#include "../app/PlaneWallDocument.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "ScreenLabelValidator.h"
#include "Settings.h"
#include "ValidatorGraphInst.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "NativeWindowInput.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <optional>
#include <set>

namespace
{

using namespace Veltrin;
namespace fs = std::filesystem;
using TorviKastelworksWidgets::TorviParamsDlg;
using TorviKastelworksWidgets::TorviParamsPanel;

// weakly_canonical folds the ".." away and doesn't need the file to exist, so a missing example
// goes unnoticed here and is reported by the existence check in SetUp.
const fs::path kExample =
    fs::weakly_canonical(fs::path(VELTRIN_RESOURCE_DIR) / ".." / "examples" / "plane-wall.plq");

// Compared for exact equality with the text of the message boxes, so a reworded message in the
// program has to be changed here too.
const wxString languageWarning = wxT("The new selected language will be fully applied at next program run.");
const wxString nextRunWarning = wxT("New settings will be applied at next program run.");

// The real main window with two virtual calls recorded on the way through. Both overrides forward
// to MainFrame, so the tests see the true effects (units switched, labels invalidated) as well as
// the fact and number of the calls.
class RecordingWindow : public MainFrame
{
public:
    explicit RecordingWindow(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application)
    {
    }

    // The previous settings of every application, in order.
    std::vector<ci::ParameterMap> applied;
    // Counts from the end of SetUp, which sets it back to 0 after the project is loaded.
    int reportTagUpdates = 0;

    void applySettings(const ci::ParameterMap& previous) override
    {
        // Copied before the base class runs, so the entry holds the settings as they were handed
        // in, whatever the application does afterwards.
        applied.push_back(previous);
        MainFrame::applySettings(previous);
    }
    void updateReportTags() override
    {
        ++reportTagUpdates;
        MainFrame::updateReportTags();
    }
};

// The group nested in `settings` under `bind`, by reference: writing through it changes the map
// passed in, be it the stored settings or the copy a dialog edits. The group must be there, as the
// pointer is dereferenced at once.
ci::ParameterMap& group(ci::ParameterMap& settings, const char* bind)
{
    return *ci::pparam(bind, settings);
}

// Reads groupBind/bind as type T. A missing group, or a value that get_param can't deliver,
// records a non-fatal failure naming the path and gives back an empty or zero T, so the test runs
// on to its own comparison.
template <class T> T valueIn(const ci::ParameterMap& map, const char* groupBind, const char* bind)
{
    T value{};
    const ci::ParameterMap* found = ci::pparam(groupBind, map);
    EXPECT_TRUE(found && ci::get_param(bind, *found, value)) << groupBind << "/" << bind;
    return value;
}

// Reads what is stored in the settings, which can be ahead of what is applied: after OK the stored
// units are new while the shared units object still has the old set.
template <class T> T settingOf(const Settings& settings, const char* groupBind, const char* bind)
{
    return valueIn<T>(settings.m_parameters, groupBind, bind);
}

// The control of `bind` in the dialog's panels (the settings groups have
// panels of their own).
TorviKastelworksWidgets::ParamDescriptorGUI* controlOf(wxDialog& dialog, const std::string& bind)
{
    // The predicate picks the panel that holds the bind, so at() below can't throw. The pointer
    // returned stays owned by the panel's control map; use it while the dialog is open and don't
    // keep it.
    auto* panel = test::findIn<TorviParamsPanel>(
        &dialog, [&bind](TorviParamsPanel& p) { return p.getControls().count(bind) != 0; });
    return panel ? panel->getControls().at(bind).get() : nullptr;
}

// Null both when no panel has the bind and when its control isn't a text one, so callers test the
// result before typing.
wxTextCtrl* fieldOf(wxDialog& dialog, const std::string& bind)
{
    auto* text = dynamic_cast<TorviKastelworksWidgets::StringDescriptorGUI*>(controlOf(dialog, bind));
    return text ? text->getTextCtrl() : nullptr;
}

// The settings group of `field` chosen among the dialog's pages, as a click on its tab does.
void choosePageOf(wxWindow& field)
{
    // Climbs from the field towards the dialog. When the parent is a book, `child` is the page
    // itself, which is what FindPage needs. The climb goes on after a hit, so with nested books
    // the page is chosen at each level.
    for (wxWindow* child = &field; child && !child->IsTopLevel(); child = child->GetParent())
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child->GetParent()))
        {
            const int page = book->FindPage(child);
            // A failed assertion leaves just this helper; the caller carries on with the field.
            ASSERT_NE(page, wxNOT_FOUND);
            // SetSelection sends the page change events, as a click would, where ChangeSelection
            // would not.
            book->SetSelection(static_cast<size_t>(page));
        }
    // Lets the page change finish before the caller types into the field.
    ci::test::processPendingEvents();
}

// The page is chosen first because a field on a hidden page can't take keyboard input.
void typeAndLeave(wxTextCtrl& field, const wxString& text)
{
    choosePageOf(field);
    // The qualification matters: the bare name would find this very function and recurse.
    ci::test::typeAndLeave(field, text);
}

// Answers the next parameter dialog with OK after `edit` changed its parameters.
ci::test::ModalDialogAnswers::Answer acceptEdited(std::function<void(ci::ParameterMap&)> edit)
{
    // `edit` is captured by value, since the answer runs later, when the dialog comes up, long
    // after this function has returned.
    return [edit](wxDialog& dialog)
    {
        auto* params = dynamic_cast<TorviParamsDlg*>(&dialog);
        if (!params)
        {
            // Cancel still closes the unexpected dialog, so the command that opened it returns and
            // the failure gets reported.
            ADD_FAILURE() << "not a parameter dialog: " << dialog.GetTitle();
            return wxID_CANCEL;
        }
        // The edit works on a copy, and setParameters hands it back to the dialog before OK. No
        // field is typed into on this path; tests about typing use whileShown instead.
        ci::ParameterMap parameters = params->getParameters();
        edit(parameters);
        params->setParameters(parameters);
        return wxID_OK;
    };
}

// Each test gets its own window with the example project loaded and a scripted answerer for the
// dialogs. Answers are queued before the command is sent, because the command doesn't return until
// its dialog has closed.
class MainFrameSettingsDialogsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::registerProjectValueTypes();
        frame = test::showNewWindow(new RecordingWindow(shared));
        ASSERT_TRUE(fs::exists(kExample)) << kExample;
        ASSERT_TRUE(frame->loadProject(wxString(kExample.wstring()), true, false));
        // Comes before the resets below: a task still running from the load could otherwise dirty
        // the project or add to the records after they were cleared.
        test::settleTasks(*frame);
        // From here on a dirty project, a recorded application or a tag update can come only from
        // what the test itself does.
        shared.project->makeUndirty();
        frame->applied.clear();
        frame->reportTagUpdates = 0;
    }

    void TearDown() override
    {
        // The window was built on the objects in `shared`, so it goes here, while that member is
        // still alive.
        test::destroyWindow(frame);
    }

    // A View command chosen by its label; the deferred calls it queued are
    // left for the test to run.
    void viewCommand(const wxString& item)
    {
        // An id lookup by menu and label, so a renamed or moved item fails here with its label
        // rather than as a dialog that never came.
        const int id = frame->GetMenuBar()->FindMenuItem(wxT("View"), item);
        ASSERT_NE(id, wxNOT_FOUND) << item.utf8_string();
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        // Handled synchronously: on return the dialog has been shown and answered. Whatever the
        // handler deferred waits for processPendingEvents, which lets a test look at the state in
        // between.
        frame->ProcessWindowEvent(event);
    }

    // A label on the boundary, drawn and valid.
    boost::shared_ptr<ScreenLabelValidator> validLabel()
    {
        const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            shared.project->getValidatorGraph()->getDictionaryValidator(0, 0, 0));
        // Null tells the caller that the project has no such dictionary; the callers assert on it.
        if (!dictionary)
            return nullptr;
        auto label = boost::make_shared<ScreenLabelValidator>(L"label");
        dictionary->connect(label, "labels");
        std::set<ci::AlgorithmValidator*> done;
        test::markValidUpstream(label, done);
        // The tests later expect the label to be invalid, which would prove nothing if it had
        // never been valid.
        EXPECT_TRUE(label->isValid());
        return label;
    }

    // Declared before `frame` and destroyed after TearDown has removed the window that uses it.
    test::SharedObjects shared;
    RecordingWindow* frame = nullptr;
    ci::test::ModalDialogAnswers dialogs;
};

TEST_F(MainFrameSettingsDialogsWindowTest, OkAppliesTheEditAfterTheDialogAgainstTheSettingsBefore)
{
    const std::vector<std::wstring> favourites{L"/Reports/mine.xml"};
    // Stored before the dialog opens. The edit below replaces the list with an empty one and the
    // test expects these favourites to survive OK, so the dialog's version of this entry must not
    // win.
    ci::set_param("favourite_templates", group(shared.settings->m_parameters, "print"), favourites);
    const std::string unitsBefore = settingOf<std::string>(*shared.settings, "localization", "units");
    const int intervalBefore = settingOf<int>(*shared.settings, "backup", "auto_backup_interval");
    // The edit must be a real change: starting from "US" or 7, the checks on old and new values
    // could not tell them apart.
    ASSERT_NE(unitsBefore, "US");
    ASSERT_NE(intervalBefore, 7);
    const auto label = validLabel();
    ASSERT_NE(label, nullptr);

    dialogs.answer(acceptEdited(
        [](ci::ParameterMap& edited)
        {
            ci::set_param("units", group(edited, "localization"), std::string("US"));
            ci::set_param("auto_backup_interval", group(edited, "backup"), 7);
            ci::set_param("favourite_templates", group(edited, "print"), std::vector<std::wstring>());
        }));
    viewCommand(wxT("Settings"));
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Settings"));

    // Stored at once, applied only once the command's event is over.
    EXPECT_EQ(settingOf<std::string>(*shared.settings, "localization", "units"), "US");
    // viewCommand has returned, yet nothing is applied: the store holds "US" while the units
    // object still has its old set. The next call to processPendingEvents runs the deferred
    // application.
    EXPECT_TRUE(frame->applied.empty());
    EXPECT_NE(shared.units->getCurrentUnitsSet(), L"US");
    ci::test::processPendingEvents();
    ASSERT_EQ(frame->applied.size(), 1u);
    // Applied against the settings before the dialog.
    const ci::ParameterMap& previous = frame->applied[0];
    // Had the new settings been passed as the previous ones, these would read "US" and 7, and a
    // comparison of old with new would find no change.
    EXPECT_EQ(valueIn<std::string>(previous, "localization", "units"), unitsBefore);
    EXPECT_EQ(valueIn<int>(previous, "backup", "auto_backup_interval"), intervalBefore);
    EXPECT_EQ(shared.units->getCurrentUnitsSet(), L"US");
    EXPECT_FALSE(label->isValid()) << "the label still shows lengths in the old units";
    EXPECT_EQ(settingOf<int>(*shared.settings, "backup", "auto_backup_interval"), 7);
    EXPECT_EQ((settingOf<std::vector<std::wstring>>(*shared.settings, "print", "favourite_templates")),
              favourites);
    // Units need no warning.
    EXPECT_EQ(dialogs.titles().size(), 1u);
}

// The rows share one window and one settings object, so each starts from what the row before
// stored. The last row's "dark" follows the "light" of the second and is therefore a real change,
// leaving the verbose flag as the reason for the silence.
TEST_F(MainFrameSettingsDialogsWindowTest, WarningsFollowTheEditAndTheVerboseFlag)
{
    struct Case
    {
        const char* what;
        bool verbose;
        const char* groupBind;
        const char* bind;
        std::string value;
        std::vector<wxString> messages;
    };
    const std::vector<Case> cases{
        {"the language", true, "localization", "language", "it_IT", {languageWarning}},
        {"the colour scheme", true, "gui", "color_scheme", "light", {nextRunWarning}},
        {"the multisampling", true, "gui", "fsaa", "medium", {nextRunWarning}},
        {"the colour scheme, quietly", false, "gui", "color_scheme", "dark", {}},
    };
    for (const Case& c : cases)
    {
        frame->setVerbose(c.verbose);
        frame->applied.clear();
        // The message list grows over the whole test, so the row's own messages start at this
        // index. The second row, for example, starts at 1, after the language warning.
        const std::size_t shown = dialogs.messages().size();
        dialogs.answer(acceptEdited([&c](ci::ParameterMap& edited)
                                    { ci::set_param(c.bind, group(edited, c.groupBind), c.value); }));
        // One OK for each expected warning, queued behind the answer for the dialog itself: two
        // answers for the language row, one for the quiet row.
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            dialogs.answer(wxID_OK);
        viewCommand(wxT("Settings"));
        ci::test::processPendingEvents();
        const std::vector<wxString> messages(dialogs.messages().begin() + static_cast<long>(shown),
                                             dialogs.messages().end());
        EXPECT_EQ(messages, c.messages) << c.what;
        // A warning that failed to appear would leave its OK in the queue, where it would answer
        // the next row's settings dialog.
        EXPECT_EQ(dialogs.pending(), 0u) << c.what;
        EXPECT_EQ(settingOf<std::string>(*shared.settings, c.groupBind, c.bind), c.value) << c.what;
        EXPECT_EQ(frame->applied.size(), 1u) << c.what << ": applied with or without the warning";
    }
}

TEST_F(MainFrameSettingsDialogsWindowTest, CancelChangesNothing)
{
    const std::string units = settingOf<std::string>(*shared.settings, "localization", "units");
    dialogs.answer([](wxDialog& dialog)
                   {
                       // Runs the accepting answer just to put the edit into the dialog, drops its
                       // OK and cancels instead. Cancel is thus tested with a changed value in the
                       // dialog, not with an untouched one.
                       acceptEdited([](ci::ParameterMap& edited) {
                           ci::set_param("units", group(edited, "localization"), std::string("US"));
                       })(dialog);
                       return wxID_CANCEL;
                   });
    viewCommand(wxT("Settings"));
    ci::test::processPendingEvents();
    EXPECT_EQ(settingOf<std::string>(*shared.settings, "localization", "units"), units);
    EXPECT_TRUE(frame->applied.empty());

    const std::wstring name = valueIn<std::wstring>(shared.project->getUserParams(), "project_tags", "project_name");
    dialogs.answer([](wxDialog& dialog)
                   {
                       acceptEdited([](ci::ParameterMap& edited) {
                           ci::set_param("project_name", group(edited, "project_tags"), std::wstring(L"Changed"));
                       })(dialog);
                       return wxID_CANCEL;
                   });
    viewCommand(wxT("Project settings"));
    ci::test::processPendingEvents();
    EXPECT_EQ(valueIn<std::wstring>(shared.project->getUserParams(), "project_tags", "project_name"), name);
    EXPECT_FALSE(shared.project->isDirty()) << "a clean project stays clean";
    EXPECT_EQ(frame->reportTagUpdates, 0);
}

// A value typed and left, then Escape: the dialog ends as with Cancel and the edit reaches neither
// the settings nor the project.
TEST_F(MainFrameSettingsDialogsWindowTest, EscapeAfterAnEditChangesNothing)
{
    // Queues the interaction for the next dialog and returns before it runs. `closed` therefore
    // has to refer to a variable that outlives the viewCommand call, while `bind` and `text` are
    // copied.
    const auto typedThenEscape = [this](const std::string& bind, const wxString& text, bool& closed)
    {
        dialogs.whileShown(
            [bind, text, &closed](wxDialog& dialog)
            {
                if (wxTextCtrl* field = fieldOf(dialog, bind))
                    typeAndLeave(*field, text);
                else
                    ADD_FAILURE() << "no field " << bind;
                ci::test::pressEscape(dialog);
                // The Escape has to be handled before IsModal tells whether it ended the dialog.
                ci::test::processPendingEvents();
                closed = !dialog.IsModal();
                // If Escape did nothing, the dialog is ended by hand, so the test fails on
                // `closed` instead of hanging in the modal loop.
                if (!closed)
                    dialog.EndModal(wxID_CANCEL);
            });
    };
    const float gridSize = settingOf<float>(*shared.settings, "grid_and_axis", "grid_size");
    bool closed = false;
    typedThenEscape("grid_size", "0.25", closed);
    viewCommand(wxT("Settings"));
    ci::test::processPendingEvents();
    EXPECT_TRUE(closed) << "Escape ends the settings dialog";
    EXPECT_EQ(settingOf<float>(*shared.settings, "grid_and_axis", "grid_size"), gridSize);
    EXPECT_TRUE(frame->applied.empty());

    const std::wstring name =
        valueIn<std::wstring>(shared.project->getUserParams(), "project_tags", "project_name");
    // Reset so that the first dialog's success can't stand in for the second's.
    closed = false;
    typedThenEscape("project_name", "Changed", closed);
    viewCommand(wxT("Project settings"));
    ci::test::processPendingEvents();
    EXPECT_TRUE(closed) << "Escape ends the project settings dialog";
    EXPECT_EQ(valueIn<std::wstring>(shared.project->getUserParams(), "project_tags", "project_name"), name);
    EXPECT_FALSE(shared.project->isDirty());
    EXPECT_EQ(frame->reportTagUpdates, 0);
}

TEST_F(MainFrameSettingsDialogsWindowTest, MultisamplingOffersWhatTheDeviceSupports)
{
    // A stored choice that no device offers is reset before the dialog shows.
    ci::set_param("fsaa", group(shared.settings->m_parameters, "gui"), std::string("ultra"));
    // Stays empty if the dialog never came up, which the assertion after the command catches
    // before the value is read.
    std::optional<std::string> shownValue;
    std::vector<std::string> offered;
    dialogs.answer(
        [&](wxDialog& dialog)
        {
            // Read while the dialog is open, because the reset has to be in the stored settings by
            // then and not just after closing.
            shownValue = settingOf<std::string>(*shared.settings, "gui", "fsaa");
            if (auto* choice = dynamic_cast<TorviKastelworksWidgets::ChoiceDescriptorGUI*>(controlOf(dialog, "fsaa")))
                for (const auto& entry : choice->getChoices())
                    offered.push_back(entry.second);
            return wxID_CANCEL;
        });
    viewCommand(wxT("Settings"));
    ASSERT_TRUE(shownValue);
    EXPECT_EQ(*shownValue, "none");

    std::set<std::string> expected;
    const ci::DeviceInfoOGL* device = frame->getGLCanvas() ? frame->getGLCanvas()->getDeviceInfo() : nullptr;
    // Without multisampling the limit is 0, so just the rows with no samples are expected. With a
    // limit of 4, rows of up to 4 samples are in and one of 8 is out.
    const int maxSamples = device && device->m_bMultisample ? device->m_iMaxSamples : 0;
    for (const Settings::FSAASample& row : Settings::fsaaSamples())
        if (device ? row.samples <= maxSamples : true)
            expected.insert(row.value);
    // Without device information there is no limit to compare with, and the test asks only that
    // "none" is offered.
    if (device)
    {
        // Compared as sets: the order of the choices doesn't matter, and a repeated one would not
        // show.
        EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), expected)
            << "the device offers up to " << maxSamples << " samples";
    }
    EXPECT_NE(std::find(offered.begin(), offered.end(), "none"), offered.end());
}

TEST_F(MainFrameSettingsDialogsWindowTest, TheBetaCodeIsMaskedAndStoredAsItsDigest)
{
    const std::wstring digest = Settings::secretDigest(L"open sesame");
    ci::set_param("betas_password", group(shared.settings->m_parameters, "updates"), digest);

    // OK without typing keeps the stored digest.
    bool masked = false;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            // A missing field leaves `masked` false, so the check after the command reports it.
            if (wxTextCtrl* field = fieldOf(dialog, "betas_password"))
                masked = field->HasFlag(wxTE_PASSWORD);
            // Presses the real button instead of returning an id, so the dialog's own OK handling
            // takes part.
            ci::test::pressDialogButton(dialog, wxID_OK);
        });
    viewCommand(wxT("Settings"));
    ci::test::processPendingEvents();
    EXPECT_TRUE(masked) << "the beta code field is masked";
    // Equality shows that the stored digest isn't taken for a typed code and digested a second
    // time on OK.
    EXPECT_EQ(settingOf<std::wstring>(*shared.settings, "updates", "betas_password"), digest);

    // A code typed in its place is stored as the digest of that code.
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            wxTextCtrl* field = fieldOf(dialog, "betas_password");
            if (!field)
            {
                ADD_FAILURE() << "no beta code field";
                dialog.EndModal(wxID_CANCEL);
                return;
            }
            typeAndLeave(*field, wxT("new code"));
            ci::test::pressDialogButton(dialog, wxID_OK);
        });
    viewCommand(wxT("Settings"));
    ci::test::processPendingEvents();
    const std::wstring stored = settingOf<std::wstring>(*shared.settings, "updates", "betas_password");
    // Checked apart from the value, so a code stored as plain text fails here in its own right.
    EXPECT_TRUE(Settings::isSecretDigest(stored));
    EXPECT_EQ(stored, Settings::secretDigest(L"new code"));
}

TEST_F(MainFrameSettingsDialogsWindowTest, ValuesOutsideTheLimitsAreRefused)
{
    struct Case
    {
        const char* bind;
        wxString typed;
        wxString message;
        // Another group's page is chosen before OK.
        bool lookAway;
    };
    // The interval runs from 1 to 60 minutes, the decimal figures from 1 to 10.
    const std::vector<Case> cases{
        {"auto_backup_interval", wxT("-3"), wxT("Auto backup interval must be between 1 and 60."), false},
        {"num_auto_backup_files", wxT("many"), wxT("Number of auto backup files must be a number."), false},
        {"dim_d_fig", wxT("11"), wxT("Dimensions decimal figures must be between 1 and 10."), true},
    };
    const int interval = settingOf<int>(*shared.settings, "backup", "auto_backup_interval");
    for (const Case& c : cases)
    {
        std::optional<wxString> refusal;
        bool stayedOpen = false;
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                wxTextCtrl* field = fieldOf(dialog, c.bind);
                if (!field)
                {
                    ADD_FAILURE() << "no field " << c.bind;
                    dialog.EndModal(wxID_CANCEL);
                    return;
                }
                typeAndLeave(*field, c.typed);
                if (c.lookAway)
                    if (auto* book = test::findIn<wxBookCtrlBase>(&dialog, [](wxBookCtrlBase&) { return true; }))
                    {
                        // Page 0 must not be the field's own page; the assertion below confirms
                        // that the field really is hidden before OK.
                        book->SetSelection(0);
                        ci::test::processPendingEvents();
                        ASSERT_FALSE(field->IsShownOnScreen());
                    }
                // Queued from inside the open dialog, since the refusal is a message box of its
                // own that comes up while the button press is being handled.
                dialogs.answer(wxID_OK);
                ci::test::pressDialogButton(dialog, wxID_OK);
                // Messages add up over the rows, so the last one counts. The three texts differ,
                // so one left over from an earlier row can't pass for this row's.
                if (!dialogs.messages().empty())
                    refusal = dialogs.messages().back();
                // Read before EndModal below, which closes the dialog in any case.
                stayedOpen = dialog.IsModal();
                // For the row that looked away this means that the refusal brought the field's
                // page back to the front.
                EXPECT_TRUE(field->IsShownOnScreen()) << c.bind << ": the refused field is shown";
                dialog.EndModal(wxID_CANCEL);
            });
        viewCommand(wxT("Settings"));
        ci::test::processPendingEvents();
        EXPECT_TRUE(stayedOpen) << c.bind << " took " << c.typed.utf8_string();
        ASSERT_TRUE(refusal) << c.bind;
        EXPECT_EQ(*refusal, c.message);
    }
    EXPECT_EQ(settingOf<int>(*shared.settings, "backup", "auto_backup_interval"), interval);
    EXPECT_TRUE(frame->applied.empty());
}

TEST_F(MainFrameSettingsDialogsWindowTest, ProjectSettingsStoreTheTagsAndRefreshTagsAndLabels)
{
    const auto label = validLabel();
    ASSERT_NE(label, nullptr);

    dialogs.answer(acceptEdited(
        [](ci::ParameterMap& edited)
        {
            // Two tags change in a single OK, yet one refresh is expected further down: updates go
            // by the dialog, not by the tag.
            ci::set_param("project_name", group(edited, "project_tags"), std::wstring(L"Wall of the north side"));
            ci::set_param("client_name", group(edited, "project_tags"), std::wstring(L"M. Rossi"));
        }));
    viewCommand(wxT("Project settings"));
    ci::test::processPendingEvents();
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Project Settings"));

    const ci::ParameterMap* tags = ci::pparam("project_tags", shared.project->getUserParams());
    ASSERT_NE(tags, nullptr);
    std::wstring name;
    std::wstring client;
    EXPECT_TRUE(ci::get_param("project_name", *tags, name));
    EXPECT_TRUE(ci::get_param("client_name", *tags, client));
    EXPECT_EQ(name, L"Wall of the north side");
    EXPECT_EQ(client, L"M. Rossi");
    EXPECT_TRUE(shared.project->isDirty());
    EXPECT_EQ(frame->reportTagUpdates, 1);
    EXPECT_FALSE(label->isValid()) << "the label still shows the old tags";
    // Pending events have already been processed, so a deferred application would have been
    // recorded by now.
    EXPECT_TRUE(frame->applied.empty()) << "the application settings are not applied again";
}

} // namespace
