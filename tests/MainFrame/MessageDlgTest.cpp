/*
 * Checks the yes/no and OK message boxes at three levels: the mapping of a native dialog result to
 * an answer, the reading and writing of the entry that silences a warning, and the real box ended
 * by a click, Escape or a close request. The box tests work on a Settings object and read its
 * "warnings" group back, so the answer and the stored entry are checked against each other. What
 * the user does is registered before ShowModal is called, because that call returns only once the
 * dialog has ended.
 */
#include "MessageDlg.h"
#include "MessageDlgAnswer.h"

#include "MarkingCatalogue.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "Settings.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/dialog.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Veltrin;

// A wrong row here either runs a destructive action the user backed out of
// or silences a warning for good.
TEST(MessageDlgAnswerTest, NativeResultsMapToAnswers)
{
    struct Row
    {
        int native;
        long style;
        // False stands for settings without a "warnings" group, where the choice not to be asked
        // again cannot be kept.
        bool group;
        int answer;
        bool silence;
    };
    // Backing out depends on the style: wxID_CANCEL becomes wxID_NO with wxYES_NO and wxID_OK with
    // wxOK. wxID_HELP becomes wxID_YES with silence in both styles, but wxID_CANCEL without
    // silence when there is no group. The last row adds an icon flag, so a mapping that compared
    // the whole style with wxYES_NO would fail.
    const Row rows[] = {
        {wxID_YES, wxYES_NO, true, wxID_YES, false},
        {wxID_NO, wxYES_NO, true, wxID_NO, false},
        {wxID_HELP, wxYES_NO, true, wxID_YES, true},
        {wxID_CANCEL, wxYES_NO, true, wxID_NO, false},
        {wxID_OK, wxOK, true, wxID_OK, false},
        {wxID_HELP, wxOK, true, wxID_YES, true},
        {wxID_CANCEL, wxOK, true, wxID_OK, false},
        {wxID_HELP, wxYES_NO, false, wxID_CANCEL, false},
        {wxID_HELP, wxOK, false, wxID_CANCEL, false},
        {wxID_CANCEL, wxYES_NO, false, wxID_NO, false},
        {wxID_CANCEL, wxYES_NO | wxICON_WARNING, true, wxID_NO, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "native " << row.native << ", style " << row.style);
        const MessageDlgAnswer got = messageDlgAnswer(row.native, row.style, row.group);
        EXPECT_EQ(got.answer, row.answer);
        EXPECT_EQ(got.silence, row.silence);
    }
}

TEST(MessageDlgAnswerTest, OnlyAStoredFalseSilences)
{
    // Four entries that differ in value or type: the string "false" and the integer 0 must not
    // count as a stored false, since only a bool does.
    ci::ParameterMap warnings;
    ci::set_param("off", warnings, false);
    ci::set_param("on", warnings, true);
    ci::set_param("text", warnings, std::string("false"));
    ci::set_param("zero", warnings, 0);
    ci::ParameterMap settings;
    ci::set_param("warnings", settings, warnings);

    EXPECT_TRUE(isWarningSilenced(settings, "off"));
    for (const char* key : {"on", "text", "zero", "missing"})
        EXPECT_FALSE(isWarningSilenced(settings, key)) << key;
    EXPECT_FALSE(isWarningSilenced(ci::ParameterMap(), "off"));

    // Silencing replaces an entry of another type, here the string stored above.
    ASSERT_TRUE(silenceWarning(settings, "text"));
    EXPECT_TRUE(isWarningSilenced(settings, "text"));
    // Without the group the call reports failure and must not create one on the way.
    ci::ParameterMap withoutGroup;
    EXPECT_FALSE(silenceWarning(withoutGroup, "off"));
    EXPECT_TRUE(withoutGroup.empty());
}

// What a user does on the real box: a click on the button that answers
// wxID_YES, wxID_NO, wxID_OK or wxID_HELP ("don't show anymore"), or one of
// these two ways of backing out.
constexpr int escapeKey = -1;
// Both markers are negative while the wx ids of the buttons are positive, so act() can tell them
// from a click.
constexpr int closeBox = -2;

void act(wxDialog& dialog, int action)
{
    if (action == escapeKey)
        ci::test::pressEscape(dialog);
    else if (action == closeBox)
        ci::test::requestClose(dialog);
    else
        EXPECT_TRUE(ci::test::clickNativeDialogButton(dialog, action)) << "no button for " << action;
}

constexpr const char* testKey = "message_box_test";

// Gives nullopt when the group or the entry cannot be read as asked, so "nothing stored" stays
// distinct from a stored true or false.
std::optional<bool> storedEntry(const Settings& settings)
{
    const ci::ParameterMap* warnings = nullptr;
    if (!ci::get_param("warnings", settings.m_parameters, warnings))
        return std::nullopt;
    // Starts as true so that a false result can only have come from the map.
    bool value = true;
    if (!ci::get_param(testKey, *warnings, value))
        return std::nullopt;
    return value;
}

// Shows a box with the test key on real settings and lets `action` end it.
int answerOf(const boost::shared_ptr<Settings>& settings, int style, int action)
{
    ci::test::ModalDialogAnswers answers;
    answers.whileShown([action](wxDialog& dialog) { act(dialog, action); });
    MessageDlg box(nullptr, "Delete the lines?", "Warning", settings, testKey, style);
    // A box that was silenced from the start would make the action meaningless, so each caller
    // must pass settings without a false entry for the test key.
    EXPECT_FALSE(box.dontShowAnymore());
    return box.ShowModal();
}

TEST(MessageDlgTest, EveryWayOutOfTheBoxAnswersAsTheUserMeant)
{
    struct Row
    {
        int style;
        int action;
        int answer;
        // nullopt means that nothing may be written; false is the entry that silences later boxes,
        // expected only after wxID_HELP.
        std::optional<bool> stored;
    };
    const Row rows[] = {
        {wxYES_NO, wxID_YES, wxID_YES, std::nullopt}, {wxYES_NO, wxID_NO, wxID_NO, std::nullopt},
        {wxYES_NO, wxID_HELP, wxID_YES, false},       {wxYES_NO, escapeKey, wxID_NO, std::nullopt},
        {wxYES_NO, closeBox, wxID_NO, std::nullopt},  {wxOK, wxID_OK, wxID_OK, std::nullopt},
        {wxOK, wxID_HELP, wxID_YES, false},           {wxOK, escapeKey, wxID_OK, std::nullopt},
        {wxOK, closeBox, wxID_OK, std::nullopt},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "style " << row.style << ", action " << row.action);
        // Fresh settings for each row: the false stored by a wxID_HELP row would otherwise silence
        // the next box and fail the check in answerOf().
        const auto settings = boost::make_shared<Settings>();
        EXPECT_EQ(answerOf(settings, row.style, row.action), row.answer);
        EXPECT_EQ(storedEntry(*settings), row.stored);
        // A later box with the same key is silenced exactly when the choice was kept.
        const MessageDlg next(nullptr, "Again?", "Warning", settings, testKey, row.style);
        EXPECT_EQ(next.dontShowAnymore(), row.stored.has_value());
    }
}

TEST(MessageDlgTest, TheStoredEntryDecidesWhetherTheBoxShows)
{
    const auto settings = boost::make_shared<Settings>();
    // The pointer leads into the settings' own map, so the entries set through it are the ones the
    // boxes below read.
    ci::ParameterMap* warnings = nullptr;
    ASSERT_TRUE(ci::get_param("warnings", settings->m_parameters, warnings));
    ci::set_param("shown", *warnings, true);
    ci::set_param("silenced", *warnings, false);
    ci::set_param("other_type", *warnings, std::string("no"));
    for (const auto& [key, silenced] : {std::pair{"shown", false}, {"silenced", true}, {"other_type", false}})
        EXPECT_EQ(MessageDlg(nullptr, "m", "c", settings, key, wxYES_NO).dontShowAnymore(), silenced) << key;
    // With null settings there is no entry to consult, so even the key silenced above leaves the
    // box to be shown.
    EXPECT_FALSE(MessageDlg(nullptr, "m", "c", nullptr, "silenced", wxYES_NO).dontShowAnymore());
}

TEST(MessageDlgTest, WithoutAWarningsGroupDontShowCancelsAndKeepsNothing)
{
    const auto settings = boost::make_shared<Settings>();
    settings->m_parameters.erase("warnings");
    const ci::ParameterMap before = settings->m_parameters;
    for (const int style : {wxYES_NO, wxOK})
    {
        // The choice cannot be kept, so the answer is a cancel in both styles and not the wxID_YES
        // given when the entry is stored.
        EXPECT_EQ(answerOf(settings, style, wxID_HELP), wxID_CANCEL);
        EXPECT_EQ(settings->m_parameters.size(), before.size());
        EXPECT_EQ(settings->m_parameters.count("warnings"), 0u);
    }
}

TEST(MessageDlgTest, TheButtonsCarryTheTranslatedLabels)
{
    using ci::test::MarkingCatalogue;
    // The labels are compared with the catalogue's marked form, so a button text that bypasses
    // translation does not match.
    const MarkingCatalogue catalogue({"Yes", "No", "Yes, don't show anymore", "OK", "Don't show anymore"});
    struct Row
    {
        int style;
        std::vector<std::pair<int, const char*>> labels;
    };
    const Row rows[] = {
        {wxYES_NO, {{wxID_YES, "Yes"}, {wxID_NO, "No"}, {wxID_HELP, "Yes, don't show anymore"}}},
        {wxOK, {{wxID_OK, "OK"}, {wxID_HELP, "Don't show anymore"}}},
    };
    for (const Row& row : rows)
    {
        ci::test::ModalDialogAnswers answers;
        answers.whileShown(
            [&row](wxDialog& dialog)
            {
                for (const auto& [id, label] : row.labels)
                    EXPECT_EQ(ci::test::nativeDialogButtonLabel(dialog, id), MarkingCatalogue::marked(label))
                        << label;
                // The box has no cancel button of its own; an empty label stands for a button that
                // is not there.
                EXPECT_TRUE(ci::test::nativeDialogButtonLabel(dialog, wxID_CANCEL).empty());
                ci::test::pressEscape(dialog);
            });
        MessageDlg box(nullptr, "m", "c", boost::make_shared<Settings>(), testKey, row.style);
        box.ShowModal();
    }
}

} // namespace
