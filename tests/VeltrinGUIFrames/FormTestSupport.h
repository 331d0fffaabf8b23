#pragma once

#include "MarkingCatalogue.h"

#include <gtest/gtest.h>

#include <wx/defs.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class wxAuiToolBar;
class wxEvent;
class wxEvtHandler;
class wxWindow;

namespace frames_test
{

// Overrides a handler of a form to record its name instead of skipping.
#define VELTRIN_RECORD_HANDLER(Handler, Event)                                                               \
    void Handler(Event&) override                                                                            \
    {                                                                                                        \
        calls.push_back(#Handler);                                                                           \
    }

const int SEPARATOR = -2; // a tool bar separator in a table of tools

// One expected entry of a form's tool bar. A null label is the empty label,
// which is not translated.
struct ToolRow
{
    int id;
    const char* label;
    const char* file; // under Icons/
    wxItemKind kind;
    const char* tooltip;
};

// The key's translation under the test's catalogue.
wxString marked(const char* english);

// Checks the tool bar against the rows: kinds, ids, labels, tooltips, empty
// long help and the pictures of the named files.
void expectToolBar(wxAuiToolBar& toolBar, const std::vector<ToolRow>& rows, int iconSize);

// The names recorded in `calls` while `target` processes `event`.
std::vector<std::string> dispatch(std::vector<std::string>& calls, wxEvtHandler& target, wxEvent& event);

// Closes the window as its close box would; true when that destroyed it.
bool closeDestroys(wxWindow& window);

// The direct children of a window that are not top-level windows, in
// creation order.
std::vector<wxWindow*> childrenOf(const wxWindow& window);

// Works in the resource folder (pictures are read relative to it) with the
// given keys marked by the catalogue.
class FormTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void markTexts(const std::vector<wxString>& keys);

private:
    wxString m_savedFolder;
    std::unique_ptr<ci::test::MarkingCatalogue> m_catalogue;
};

} // namespace frames_test
