// Report tags in labels, through the real label tool: the tag under a field's
// caret edited in its option dialog, tags picked in the browser appended to
// the selected label, the tool's enabling and the browser's lifetime.

#include "LabelToolFixture.h"

#include "FrameIds.h"

namespace
{

using namespace label_library_test;
using Veltrin::ID_LABEL_INSERT_TAG;

using LabelToolTagsTest = LabelToolFixture;

// Runs one label through a table of texts and caret positions. Each row expects either the option
// dialog and no browser, or the browser and no dialog.
TEST_F(LabelToolTagsTest, CaretDecidesBetweenOptionDialogAndBrowser)
{
    const struct
    {
        const char* name;
        const wchar_t* text;
        // Counts the characters before the caret. In "U = <u_value>" the "<" is character 4 and
        // the text is 13 long, so 4 still belongs to the tag while 13, just past the ">", does
        // not.
        long caret;
        bool editsTag;
    } cases[] = {
        {"caret at the end after \">\"", L"U = <u_value>", 13, false},
        {"caret just before \"<\"", L"U = <u_value>", 4, true},
        {"caret inside the tag", L"U = <u_value?f=3>", 8, true},
        {"caret between two tags", L"<u_value> and <delta_t>", 11, false},
        {"pair split across lines", L"<u_val\nue>", 3, false},
        {"unknown tag", L"<nothing>", 3, false},
        {"no tag at all", L"plain text", 2, false},
    };
    const LabelPtr label = drawingLabel("__world__", L"");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set on the label rather than in the field; select() then refreshes the tool so that the
        // field shows the new row's text.
        label->setLabelParam("text", std::wstring(c.text));
        select({label});
        wxTextCtrl* text = field("text");
        ASSERT_NE(text, nullptr);
        focus(text);
        ASSERT_EQ(labelTool->getFocusedField(), text);
        text->SetInsertionPoint(c.caret);
        // Drops a browser left by an earlier row. The first row opens one, and the second expects
        // none after its edit.
        labelTool->tagFactoryUpdated();
        const std::size_t shown = answers.titles().size();
        // Queued only for rows that open the dialog, so that no unused answer is left for a later
        // row.
        if (c.editsTag)
            answers.answer(wxID_CANCEL);
        pressTool(ID_LABEL_INSERT_TAG);
        ci::test::processPendingEvents();
        if (c.editsTag)
        {
            ASSERT_EQ(answers.titles().size(), shown + 1);
            EXPECT_EQ(answers.classes().back(), "TorviKastelworksWidgets::TorviParamsDlg");
            EXPECT_EQ(browser(), nullptr) << "no browser after an edit";
        }
        else
        {
            EXPECT_EQ(answers.titles().size(), shown) << "no option dialog";
            ASSERT_NE(browser(), nullptr);
            EXPECT_TRUE(browser()->IsShown());
        }
        // Holds for both outcomes: a cancelled dialog writes nothing, and opening the browser
        // inserts nothing until a tag is picked.
        EXPECT_EQ(textOf(label, "text"), c.text) << "Cancel and the browser change nothing";
    }
}

TEST_F(LabelToolTagsTest, OptionsEditedInPlace)
{
    const struct
    {
        const char* name;
        const wchar_t* text;
        // Values changed in the dialog before it is accepted; an empty map accepts it as it
        // stands. In the first row f goes from 1 to 3, and unit=K is written too although the text
        // had none, K being the unit registered for delta_t.
        ci::ParameterMap changes;
        const wchar_t* expected;
    } cases[] = {
        {"an alias is rewritten under the full name", L"dT <in_ex_dt?f=1> K", {{"f", std::string("3")}},
         L"dT <delta_t?unit=K:f=3> K"},
        {"unchanged values leave the text", L"<u_value?unit=W/m2K:f=2>", {}, L"<u_value?unit=W/m2K:f=2>"},
        {"a bare tag takes its options", L"<u_value>!", {{"unit", std::wstring(L"W")}},
         L"<u_value?unit=W:f=2>!"},
    };
    const LabelPtr label = drawingLabel("__screen__", L"");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        label->setLabelParam("text", std::wstring(c.text));
        select({label});
        focus(field("text"));
        // Position 5 lies inside the tag in all three texts: the tag starts at 3 in the first and
        // at 0 in the others.
        field("text")->SetInsertionPoint(5);
        answers.answer(acceptOptions(c.changes));
        pressTool(ID_LABEL_INSERT_TAG);
        ci::test::processPendingEvents();
        EXPECT_EQ(field("text")->GetValue(), c.expected);
        // The field and the label are checked separately, since an edit could change the shown
        // text without reaching the label.
        EXPECT_EQ(textOf(label, "text"), c.expected) << "the field's edit reached the label";
        EXPECT_EQ(browser(), nullptr);
    }
}

TEST_F(LabelToolTagsTest, PickedTagsGoToTheRememberedField)
{
    const LabelPtr label = drawingLabel("__world__", L"");
    // The name is cleared because only a label without one takes its name from the picked tag.
    label->setLabelParam("name", std::wstring());
    select({label});
    pressTool(ID_LABEL_INSERT_TAG); // no field had the focus: the browser opens
    ASSERT_NE(browser(), nullptr);

    answers.answer(wxID_OK); // the option dialog of the pick, unchanged
    // Options accepted unchanged give the bare tag <u_value>. The next pick changes f, and then
    // unit and f are both written out.
    pick("u_value");
    EXPECT_EQ(textOf(label, "text"), L"<u_value>") << "before any field had the focus, to \"text\"";
    EXPECT_EQ(textOf(label, "name"), L"Name of u_value") << "an empty label is named after the tag";
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.back(), label);

    answers.answer(acceptOptions({{"f", std::string("4")}}));
    pick("delta_t");
    EXPECT_EQ(textOf(label, "text"), L"<u_value><delta_t?unit=K:f=4>") << "appended at the end";
    EXPECT_EQ(textOf(label, "name"), L"Name of u_value") << "the name stays";

    // The list box takes the focus last but cannot hold tags, so the background field must stay
    // the remembered target.
    focus(field("background_image"));
    focus(labelTool->getLabelsListBox());
    answers.answer(wxID_OK);
    pick("u_value");
    EXPECT_EQ(textOf(label, "background_image"), L"<u_value>")
        << "the background field had the focus last among the taggable ones";
    EXPECT_EQ(textOf(label, "text"), L"<u_value><delta_t?unit=K:f=4>");

    answers.answer(wxID_CANCEL); // a cancelled option dialog picks nothing
    pick("u_value");
    EXPECT_EQ(textOf(label, "background_image"), L"<u_value>");
}

TEST_F(LabelToolTagsTest, OpenBrowserServesLabelsTheToolIsDisabledFor)
{
    const LabelPtr world = drawingLabel("__world__", L"w");
    const LabelPtr sample = drawingLabel("__world_sample__", L"s");
    const LabelPtr dimension = drawingLabel("__world_dimension__", L"d");
    select({world});
    EXPECT_TRUE(toolEnabled(ID_LABEL_INSERT_TAG));
    // The browser is opened while the tool is enabled for the world label and stays open through
    // the selections that follow.
    pressTool(ID_LABEL_INSERT_TAG);
    ASSERT_NE(browser(), nullptr);

    for (const LabelPtr& label : {sample, dimension})
    {
        select({label});
        EXPECT_FALSE(toolEnabled(ID_LABEL_INSERT_TAG));
    }
    // Needs exactly one selected label: two disable the tool even though one of them would enable
    // it alone.
    select({world, sample});
    EXPECT_FALSE(toolEnabled(ID_LABEL_INSERT_TAG)) << "two labels";
    select({});
    EXPECT_FALSE(toolEnabled(ID_LABEL_INSERT_TAG)) << "none";

    answers.answer(wxID_OK);
    pick("u_value"); // with no label selected nothing happens
    // The tool is disabled for a sample label, yet a pick in the open browser still reaches it:
    // "s" becomes "s<u_value>".
    select({sample});
    answers.answer(wxID_OK);
    pick("u_value");
    EXPECT_EQ(textOf(sample, "text"), L"s<u_value>");
    // The pick made without a selection must not have gone to the label selected when the browser
    // was opened.
    EXPECT_EQ(textOf(world, "text"), L"w");
}

TEST_F(LabelToolTagsTest, BrowserLifetime)
{
    const LabelPtr label = drawingLabel("__world__", L"");
    select({label});
    const int before = topLevelWindows();
    pressTool(ID_LABEL_INSERT_TAG);
    ASSERT_NE(browser(), nullptr);
    // Kept to compare identity while the browser lives. It must not be used once the tool is
    // pressed again after closing, as that press replaces the hidden browser.
    wxWindow* first = browser();
    EXPECT_EQ(topLevelWindows(), before + 1);

    pressTool(ID_LABEL_INSERT_TAG);
    EXPECT_EQ(browser(), first) << "a shown browser is kept";

    ci::test::processPendingEvents();
    first->Close();
    ci::test::processPendingEvents();
    EXPECT_EQ(browser(), first) << "closing hides it";
    EXPECT_FALSE(first->IsShown());

    pressTool(ID_LABEL_INSERT_TAG);
    // Lets the delayed deletion of the old browser happen before the windows are counted; a leaked
    // one would make the count before + 2.
    ci::test::processPendingEvents();
    ASSERT_NE(browser(), nullptr);
    EXPECT_TRUE(browser()->IsShown());
    EXPECT_EQ(topLevelWindows(), before + 1) << "the hidden browser was destroyed, not leaked";

    // Called twice in a row, so the second call meets a browser that is already on its way out and
    // must cope with that.
    labelTool->tagFactoryUpdated();
    labelTool->tagFactoryUpdated();
    ci::test::processPendingEvents();
    EXPECT_EQ(browser(), nullptr);
    EXPECT_EQ(topLevelWindows(), before);
}

} // namespace
