/*
 * Checks that bindFormHandler, which binds when its first argument is true and unbinds when it is
 * false, removes just the binding that agrees in handler, sink and id. The tests bind handlers to
 * a plain event source, send it button events through click, and compare the names that the sink's
 * handlers pushed into calls.
 */
#include "FormBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A form and a subclass binding the same source and event type: removing
// the form's binding must leave the subclass's in place.
class Form : public wxEvtHandler
{
public:
    std::vector<std::string> calls;
    virtual void OnButton(wxCommandEvent& event)
    {
        calls.push_back("form");
        // Skipping lets ProcessEvent go on to the next matching binding; without it a click would
        // stop at the first one.
        event.Skip();
    }
};

class Subclass : public Form
{
public:
    void OnOwn(wxCommandEvent& event)
    {
        calls.push_back("own");
        event.Skip();
    }
};

std::vector<std::string> click(wxEvtHandler& source, Form& sink)
{
    // A sink also records clicks meant for another one: other already holds two "form" entries
    // when its own check begins.
    sink.calls.clear();
    wxCommandEvent event(wxEVT_BUTTON, 7);
    source.ProcessEvent(event);
    return sink.calls;
}

TEST(FormBindingTest, UnbindingRemovesExactlyTheFormsBinding)
{
    wxEvtHandler source;
    Subclass sink;
    Subclass other;
    ASSERT_TRUE(Veltrin::bindFormHandler(true, source, wxEVT_BUTTON, &Form::OnButton, &sink));
    source.Bind(wxEVT_BUTTON, &Subclass::OnOwn, &sink);
    // The same handler for another sink is another binding.
    source.Bind(wxEVT_BUTTON, &Form::OnButton, static_cast<Form*>(&other));
    EXPECT_EQ(click(source, sink), (std::vector<std::string>{"own", "form"}));

    EXPECT_TRUE(Veltrin::bindFormHandler(false, source, wxEVT_BUTTON, &Form::OnButton, &sink));
    EXPECT_EQ(click(source, sink), (std::vector<std::string>{"own"}));
    EXPECT_EQ(click(source, other), (std::vector<std::string>{"form"}));
    // A second removal finds nothing and says so.
    EXPECT_FALSE(Veltrin::bindFormHandler(false, source, wxEVT_BUTTON, &Form::OnButton, &sink));
    EXPECT_TRUE(source.Unbind(wxEVT_BUTTON, &Subclass::OnOwn, &sink));
    EXPECT_TRUE(source.Unbind(wxEVT_BUTTON, &Form::OnButton, static_cast<Form*>(&other)));
}

TEST(FormBindingTest, AnIdBoundBindingIsRemovedOnlyWithItsId)
{
    wxEvtHandler source;
    Form sink;
    Veltrin::bindFormHandler(true, source, wxEVT_BUTTON, &Form::OnButton, &sink, 7);
    // Unbinding without the id finds no match for the binding made with id 7, so the click below
    // still reaches the form.
    EXPECT_FALSE(Veltrin::bindFormHandler(false, source, wxEVT_BUTTON, &Form::OnButton, &sink));
    EXPECT_EQ(click(source, sink), (std::vector<std::string>{"form"}));
    EXPECT_TRUE(Veltrin::bindFormHandler(false, source, wxEVT_BUTTON, &Form::OnButton, &sink, 7));
    EXPECT_TRUE(click(source, sink).empty());
}

} // namespace
