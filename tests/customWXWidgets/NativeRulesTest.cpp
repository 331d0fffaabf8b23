/*
 * Exercises the native style rules that widgets take per layer, checking the combined rule text,
 * the number of times a layer was loaded, and the colours that GTK then shows. The helpers build
 * rule text around the selector handed to them, and the fixture supplies a dark panel on which
 * fields are placed and sampled. The load counters and texts are read per layer rather than per
 * widget, so the tests compare against a count taken beforehand. Pixels are read only after the
 * window has settled, and a batch must have gone out of scope before its rules are expected in the
 * applied text.
 */
#include "wxTorviGraphicLayout/NativeRules.h"
#include "wxTorviGraphicLayout/NativeStyleSheets.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Named: the test files share translation units in a unity build.
namespace native_rules_test
{

using namespace TorviKastelworksWidgets;
using native::RuleLayer;
using widgets_test::describe;

const wxColour kHolder(20, 20, 20);

// The name the rules give the window's native widget.
std::string selectorOf(wxWindow& window)
{
    // This must match the naming used by the rules themselves, since the tests search the applied
    // text for it. The name comes from the native handle's address, so it can be taken only while
    // the widget exists.
    char name[48];
    std::snprintf(name, sizeof name, "#torvi-%p", window.GetHandle());
    return name;
}

// Counts matches that do not overlap, because the search resumes behind the last one: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would not advance.
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The caret colour can be read back from the widget's style without drawing, which lets a test
// look at it while a batch is still open. With the transition off, the new value holds at once
// instead of being blended in.
void setCaret(wxWindow& field, const wxColour& colour, RuleLayer layer = RuleLayer::control)
{
    native::setRules(
        field, layer,
        [&](const std::string& selector)
        { return selector + " { caret-color: " + native::cssColour(colour) + "; transition: none; }\n"; });
}

// A theme's background image would be painted over the colour, and a transition would let a
// sampled pixel show a blend of old and new, so both are switched off.
void setBackground(wxWindow& field, RuleLayer layer, const wxColour& colour)
{
    native::setRules(field, layer,
                     [&](const std::string& selector)
                     {
                         return selector + " { background-color: " + native::cssColour(colour) +
                                "; background-image: none; transition: none; }\n";
                     });
}

// The rule reaches labels at any depth below the window's node. Set on a panel and on a checkbox
// inside it, two such rules match the same label with equal specificity, so their order alone
// decides the colour.
void setLabelColour(wxWindow& window, const wxColour& colour)
{
    native::setRules(window, RuleLayer::control,
                     [&](const std::string& selector)
                     { return selector + " label { color: " + native::cssColour(colour) + "; }\n"; });
}

class NativeRulesTest : public ::testing::Test
{
protected:
    NativeRulesTest() : frame(wxSize(420, 200))
    {
        panel = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(420, 200));
        panel->SetBackgroundColour(kHolder);
        widgets_test::settle(*panel);
    }

    wxTextCtrl* addField(int column = 0)
    {
        // Columns start at x = 10, 140 and 270, so three fields of width 120 end at 390, inside
        // the panel's 420. Two fields in the same column would cover each other.
        auto* field =
            new wxTextCtrl(panel, wxID_ANY, "Text", wxPoint(10 + 130 * column, 10), wxSize(120, 34));
        widgets_test::settle(*field);
        return field;
    }

    // Samples at half the height and near the right end of the 120 by 34 field, clear of the short
    // text at its left and of the border.
    wxColour fieldBackground(wxTextCtrl& field)
    {
        widgets_test::settle(field);
        return widgets_test::pixelAt(field, wxPoint(110, 17));
    }

    widgets_test::TestFrame frame;
    wxPanel* panel = nullptr;
};

TEST_F(NativeRulesTest, ABatchAppliesEveryRuleOnceAtItsEnd)
{
    const wxColour carets[] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
    wxTextCtrl* fields[] = {addField(0), addField(1), addField(2)};
    // Loads from earlier tests in the same process may already be counted, so only differences
    // from this value mean anything.
    const std::size_t loadsBefore = native::appliedRules(RuleLayer::control).loads;
    {
        const native::RuleBatch outer;
        {
            const native::RuleBatch inner;
            for (int i = 0; i < 3; ++i)
                setCaret(*fields[i], carets[i]);
            // Restyled in the batch: only the last rules count.
            setCaret(*fields[0], wxColour(1, 2, 3));
            // Ends on the field's first colour again, so the loop's expectations still hold and
            // the colour in between must leave no trace.
            setCaret(*fields[0], carets[0]);
        }
        EXPECT_EQ(native::appliedRules(RuleLayer::control).loads, loadsBefore) << "an inner batch applied";
        const std::string text = native::appliedRules(RuleLayer::control).text;
        for (wxTextCtrl* field : fields)
            EXPECT_EQ(occurrences(text, selectorOf(*field)), 0u);
        // What the layout inside a batch sees of the widget itself is there.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(widgets_test::caretColour(*fields[i]), carets[i]) << i;
    }
    const native::AppliedRules applied = native::appliedRules(RuleLayer::control);
    // Five calls to setCaret inside the nested batches add up to a single load.
    EXPECT_EQ(applied.loads, loadsBefore + 1);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(occurrences(applied.text, selectorOf(*fields[i])), 1u) << i;
        EXPECT_EQ(widgets_test::caretColour(*fields[i]), carets[i]) << i;
    }
    EXPECT_EQ(occurrences(applied.text, native::cssColour(wxColour(1, 2, 3))), 0u);

    // The batch's rules are the screen's alone now: a later change outside a
    // batch shows at once.
    setCaret(*fields[1], wxColour(250, 250, 0));
    EXPECT_EQ(widgets_test::caretColour(*fields[1]), wxColour(250, 250, 0));
    EXPECT_EQ(native::appliedRules(RuleLayer::control).loads, loadsBefore + 2);
}

TEST_F(NativeRulesTest, ALaterLayerWinsInAndOutOfABatch)
{
    const wxColour control(200, 30, 30);
    const wxColour state(30, 200, 30);
    const wxColour ownPaint(30, 30, 200);
    for (const bool batched : {false, true})
    {
        SCOPED_TRACE(batched ? "batched" : "at once");
        wxTextCtrl* field = addField();
        {
            // The optional lets one block serve both passes: filled, it holds a batch open until
            // the closing brace; empty, each call takes effect by itself. The checks come after
            // the block for that reason.
            std::optional<native::RuleBatch> batch;
            if (batched)
                batch.emplace();
            // Set from the top layer down, so that arrival does not decide.
            setBackground(*field, RuleLayer::ownPaint, ownPaint);
            setBackground(*field, RuleLayer::state, state);
            setBackground(*field, RuleLayer::control, control);
        }
        EXPECT_TRUE(widgets_test::near(fieldBackground(*field), ownPaint))
            << describe(fieldBackground(*field));
        // Taking the layers away from the top down uncovers the next one each time, which shows
        // that the lower rules were kept although they were not visible.
        native::clearRules(*field, RuleLayer::ownPaint);
        EXPECT_TRUE(widgets_test::near(fieldBackground(*field), state)) << describe(fieldBackground(*field));
        native::clearRules(*field, RuleLayer::state);
        EXPECT_TRUE(widgets_test::near(fieldBackground(*field), control))
            << describe(fieldBackground(*field));
        {
            std::optional<native::RuleBatch> batch;
            if (batched)
                batch.emplace();
            // Only the control rule is left at this point. Setting a top rule and clearing it in
            // the same batch must leave nothing of it, so the state colour shows.
            setBackground(*field, RuleLayer::ownPaint, ownPaint);
            setBackground(*field, RuleLayer::state, state);
            native::clearRules(*field, RuleLayer::ownPaint);
        }
        EXPECT_TRUE(widgets_test::near(fieldBackground(*field), state)) << describe(fieldBackground(*field));
        // The next pass puts its field in the same place, so this one has to go first.
        field->Destroy();
    }
}

// Of two widgets' rules for the same node, the later widget's win; a widget
// styled again keeps its place, one cleared and styled again comes last. With
// many widgets styled between the two, their rules lie in different providers.
TEST_F(NativeRulesTest, WidgetsKeepTheOrderTheyTookTheirRulesIn)
{
    const wxColour outer(250, 60, 60);
    const wxColour inner(60, 250, 60);
    const struct
    {
        bool batched;
        int between;
    } cases[] = {{false, 0}, {true, 0}, {false, 150}, {true, 150}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.batched ? "batched" : "at once") +
                     ", widgets between: " + std::to_string(c.between));
        auto* holder = new wxPanel(panel, wxID_ANY, wxPoint(0, 60), wxSize(300, 60));
        auto* check = new wxCheckBox(holder, wxID_ANY, "Check me", wxPoint(10, 10), wxSize(150, 30));
        widgets_test::settle(*holder);
        const auto shows = [&](const wxColour& colour)
        {
            // Looks right of the check mark, where the label is drawn. Smoothed glyph edges mix
            // with the background, so a few pixels within the tolerance are enough.
            widgets_test::settle(*check);
            return widgets_test::countPixels(*check, wxRect(25, 0, 120, 30), colour, 16) >= 5;
        };
        const auto styleOuterAgain = [&]
        {
            std::optional<native::RuleBatch> batch;
            if (c.batched)
                batch.emplace();
            setLabelColour(*holder, outer);
        };
        std::vector<wxWindow*> between;
        {
            std::optional<native::RuleBatch> batch;
            if (c.batched)
                batch.emplace();
            // Gives the holder its place ahead of the checkbox, in a colour that neither
            // expectation looks for.
            setLabelColour(*holder, wxColour(0, 0, 250));
            for (int i = 0; i < c.between; ++i)
            {
                // These panels lie outside the holder, and their rule changes nothing visible;
                // they only take up places in the order between holder and checkbox.
                between.push_back(new wxPanel(panel, wxID_ANY, wxPoint(400, 0), wxSize(4, 4)));
                native::setRules(*between.back(), RuleLayer::control,
                                 [](const std::string& selector) { return selector + " { opacity: 1; }\n"; });
            }
            setLabelColour(*check, inner);
        }
        EXPECT_TRUE(shows(inner));
        styleOuterAgain();
        EXPECT_TRUE(shows(inner)) << "a restyled widget moved behind a later one";
        // Clearing gives up the holder's place. Styling it again then puts it behind the checkbox,
        // so the outer colour wins on the shared label.
        native::clearRules(*holder, RuleLayer::control);
        styleOuterAgain();
        EXPECT_TRUE(shows(outer)) << "a widget styled anew did not come last";
        EXPECT_FALSE(shows(inner));
        holder->Destroy();
        for (wxWindow* window : between)
            window->Destroy();
        widgets_test::settle(*panel);
    }
}

// Closing a window takes all its widgets' rules away with one restyle.
TEST_F(NativeRulesTest, DestroyedWidgetsLeaveTheirRulesOnceAtIdleTime)
{
    wxTextCtrl* fields[] = {addField(0), addField(1), addField(2)};
    std::string selectors[3];
    for (int i = 0; i < 3; ++i)
    {
        setCaret(*fields[i], wxColour(200, 0, 0));
        setBackground(*fields[i], RuleLayer::state, wxColour(0, 200, 0));
        // Saved now, because the handle that the name is made from is gone once the field is
        // destroyed.
        selectors[i] = selectorOf(*fields[i]);
    }
    // Taken after all styling, so that the difference counts only the removal: three fields with
    // rules in both layers should cost one load per layer, not three.
    const std::size_t controlLoads = native::appliedRules(RuleLayer::control).loads;
    const std::size_t stateLoads = native::appliedRules(RuleLayer::state).loads;
    for (wxTextCtrl* field : fields)
        field->Destroy();
    // Lets idle processing run, which is when the rules of destroyed widgets are dropped.
    widgets_test::settle(*panel);
    EXPECT_EQ(native::appliedRules(RuleLayer::control).loads, controlLoads + 1);
    EXPECT_EQ(native::appliedRules(RuleLayer::state).loads, stateLoads + 1);
    for (const std::string& selector : selectors)
        for (const RuleLayer layer : {RuleLayer::control, RuleLayer::state})
            EXPECT_EQ(occurrences(native::appliedRules(layer).text, selector), 0u)
                << selector << " in layer " << static_cast<int>(layer);
}

// The toolkit hands a destroyed widget's memory, and so its name, to a later
// widget of its kind: the new one must not show the rules of the old one,
// whether it takes its own inside a batch or not.
TEST_F(NativeRulesTest, ANewWidgetAtADestroyedWidgetsAddressGetsOnlyItsOwnRules)
{
    const wxColour hover(30, 200, 30);
    const wxColour own(200, 30, 200);
    const struct
    {
        const char* what;
        bool batched;
        bool idleBetween;
    } cases[] = {{"at once, idle time between", false, true},
                 {"at once, no idle time between", false, false},
                 {"in one batch", true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::set<std::string> styledAndGone;
        wxTextCtrl* next = nullptr;
        {
            std::optional<native::RuleBatch> batch;
            if (c.batched)
                batch.emplace();
            // Reuse of an address is up to the allocator, so it is provoked by creating and
            // destroying fields until a name comes back, with a limit on the attempts.
            for (int attempt = 0; attempt < 40 && !next; ++attempt)
            {
                auto* field = new wxTextCtrl(panel, wxID_ANY, "Text", wxPoint(10, 10), wxSize(120, 34));
                if (styledAndGone.count(selectorOf(*field)))
                {
                    next = field;
                    // Only the control layer is set. A leftover hover rule would lie in the state
                    // layer above it and hide this colour, so stale rules become visible.
                    setBackground(*next, RuleLayer::control, own);
                    break;
                }
                setBackground(*field, RuleLayer::control, wxColour(200, 30, 30));
                setBackground(*field, RuleLayer::state, hover);
                styledAndGone.insert(selectorOf(*field));
                field->Destroy();
                // With idle time the old rules are removed before the next field exists; without
                // it, the new field can take the name while that removal is still pending.
                if (c.idleBetween)
                    widgets_test::settle(*panel);
            }
        }
        // Stops here if no address came back, since the checks below dereference the field.
        ASSERT_NE(next, nullptr) << "no address was taken again";
        EXPECT_EQ(occurrences(native::appliedRules(RuleLayer::control).text, selectorOf(*next)), 1u);
        EXPECT_EQ(occurrences(native::appliedRules(RuleLayer::state).text, selectorOf(*next)), 0u);
        EXPECT_TRUE(widgets_test::near(fieldBackground(*next), own)) << describe(fieldBackground(*next));
        next->Destroy();
        widgets_test::settle(*panel);
    }
}

} // namespace native_rules_test
