/*
 * Creates, shows, saves and replaces the label library window and carries labels between it and
 * the current label editor. The window calls back into this owner: one callback puts a library
 * label into the editor, three others collect copies of editor labels for the library. The editor
 * is asked for at each callback rather than stored, so a missing one is handled every time. Saving
 * goes through the window's tree, so it has to happen while m_window still refers to the frame.
 */
#include "LabelLibraryOwner.h"

#include "AuiArt.h"
#include "LibraryFileBoxes.h"
#include "LabelGUIManager.h"
#include "LabelTreeLibrary.h"
#include "LabelValidator.h"

#include "Translation.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/msgdlg.h>

namespace Veltrin
{

namespace
{
wxString translatedText(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

LabelLibraryFrame* frameOf(wxWindow* window)
{
    // Null both when there is no window and when it is of another class, so callers need just one
    // test.
    return dynamic_cast<LabelLibraryFrame*>(window);
}
} // namespace

LabelLibraryOwner::LabelLibraryOwner(wxWindow* parent, EditorSource editor, LabelSent sent)
    : m_parent(parent), m_editor(std::move(editor)), m_sent(std::move(sent))
{
}

LabelLibraryOwner::~LabelLibraryOwner() = default;

wxWindow* LabelLibraryOwner::getWindow() const
{
    return m_window.get();
}

void LabelLibraryOwner::initLibrary()
{
    if (LabelLibraryFrame* old = frameOf(m_window.get()))
    {
        // Saved first, because the labels live in the old frame's tree and saveLibraries reaches
        // it through m_window.
        saveLibraries();
        if (old->IsShown())
            old->Close(false);
        // Closing a shown window forgets it already; a hidden one (or one
        // whose close was refused) is destroyed without a second save and
        // without clearing the reference to the new window.
        if (frameOf(m_window.get()) == old)
        {
            old->m_closeCallback.clear();
            m_window = nullptr;
            old->Destroy();
        }
    }

    // The only library given to the frame, so it has index 0, the index saveLibraries writes.
    LabelLibraryFrame::SubLibrary user;
    user.name = ci::Translation::getTranslation("User Labels");
    user.path = (m_userFolder + "/labels.bin").ToStdWstring();
    user.readOnly = false;

    // The callbacks hold a plain pointer to this owner, which therefore has to outlive the frame.
    auto* frame = new LabelLibraryFrame(
        m_parent, [this](const LibraryLabel& item) { setLabelCallback(item); },
        [this](LibraryLabel& item) { return getLabelCallback(item); },
        [this](std::vector<LibraryLabel>& items) { getAllLabelsCallback(items); },
        [this](std::vector<LibraryLabel>& items) { getMultipleLabelsCallback(items); },
        ci::Translation::getTranslation("Labels"), {user}, AuiArt::getGraphicLayout(),
        [this] { libraryCloseCallback(); }, {}, {}, wxID_ANY, translatedText("Label library"), wxDefaultPosition,
        wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT);
    TorviKastelworksWidgets::TorviGraphicLayout::resizeFontRelative(20, frame);
    // Speaks up only when a write failed. Capturing the frame is enough, as the callback is kept
    // in the frame's own tree.
    frame->m_pPanel->m_pTree->m_editWriteCallback = [frame](int subLibrary, bool written)
    {
        if (!written)
            tellLibrarySaveFailure(*frame->m_pPanel->m_pTree, subLibrary,
                                   "The label library could not be saved.", frame);
    };
    m_window = frame;
}

void LabelLibraryOwner::openLibrary()
{
    // An existing window, hidden or not, is shown again with its contents; a new one is built only
    // after a close has reset the reference.
    if (!m_window)
        initLibrary();
    m_window->Show();
    m_window->Raise();
    // Comes after Show, so the message about unreadable files has a visible window to belong to.
    if (LabelLibraryFrame* frame = frameOf(m_window.get()))
        tellLibraryReadFailures(*frame->m_pPanel->m_pTree, m_toldReadFailures,
                                "The label library could not be read; it is shown empty.", frame);
}

bool LabelLibraryOwner::saveLibraries(bool tellUser)
{
    LabelLibraryFrame* frame = frameOf(m_window.get());
    // Without a window there is nothing to write, which counts as success.
    if (!frame)
        return true;
    if (frame->m_pPanel->m_pTree->saveLibrary(0, wxString()))
        return true;
    // The flag governs the message only; a failed write returns false either way.
    if (tellUser)
        tellLibrarySaveFailure(*frame->m_pPanel->m_pTree, 0, "The label library could not be saved.", frame);
    return false;
}

void LabelLibraryOwner::hideLibrary()
{
    if (m_window)
        m_window->Hide();
}

void LabelLibraryOwner::setLabelCallback(const LibraryLabel& item)
{
    if (!item.getLabel())
        return;
    const boost::shared_ptr<LabelGUIManager> editor = m_editor ? m_editor() : boost::shared_ptr<LabelGUIManager>();
    // The editor receives a clone and the library keeps its own label. A missing editor gives a
    // null label too, so both cases end in the same message.
    const boost::shared_ptr<LabelValidator> label =
        editor ? editor->cloneLabel(item.getLabel(), true) : boost::shared_ptr<LabelValidator>();
    if (!label)
    {
        // Without a label group (no simulation yet) the editor makes no label.
        wxMessageDialog error(nullptr, translatedText("Unable to create label; you must perform a simulation first."),
                              translatedText("Error"), wxOK | wxCENTRE | wxICON_ERROR);
        error.ShowModal();
        return;
    }
    // A label that is not null proves that the editor exists, so no second test is needed.
    editor->invalidateViewTags(label);
    if (m_sent)
        m_sent(label);
}

bool LabelLibraryOwner::getLabelCallback(LibraryLabel& item)
{
    const boost::shared_ptr<LabelGUIManager> editor = m_editor ? m_editor() : boost::shared_ptr<LabelGUIManager>();
    const LabelGUIManager::Selection selection =
        editor ? editor->getSelectedLabels() : LabelGUIManager::Selection();
    // Exactly one label is required: with none or with two selected the user is told, `item` stays
    // unchanged and false is returned.
    if (selection.size() != 1 || !*selection.begin())
    {
        wxMessageDialog error(nullptr, translatedText("Please select just one label. Operation aborted."),
                              translatedText("Error"), wxOK | wxCENTRE);
        error.ShowModal();
        return false;
    }
    // The library stores a clone, so it does not share the label object that stays in the editor.
    item.setLabel((*selection.begin())->cloneDisconnected());
    return true;
}

void LabelLibraryOwner::getAllLabelsCallback(std::vector<LibraryLabel>& items)
{
    const boost::shared_ptr<LabelGUIManager> editor = m_editor ? m_editor() : boost::shared_ptr<LabelGUIManager>();
    if (!editor)
        return;
    // Clones are appended to whatever `items` already holds, and entries that have expired or are
    // no labels are passed over.
    for (const auto& entry : editor->getLabels())
        if (const auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
            items.emplace_back(label->cloneDisconnected());
}

void LabelLibraryOwner::getMultipleLabelsCallback(std::vector<LibraryLabel>& items)
{
    const boost::shared_ptr<LabelGUIManager> editor = m_editor ? m_editor() : boost::shared_ptr<LabelGUIManager>();
    if (!editor)
        return;
    const LabelGUIManager::Selection selection = editor->getSelectedLabels();
    // Takes a selection of any size; an empty one adds nothing and, unlike getLabelCallback, shows
    // no message.
    for (const auto& label : selection)
        if (label)
            items.emplace_back(label->cloneDisconnected());
}

void LabelLibraryOwner::libraryCloseCallback()
{
    // Must precede the reset below: with m_window already null, saveLibraries would find no frame
    // and report success without writing.
    saveLibraries(true);
    m_window = nullptr;
}

} // namespace Veltrin
