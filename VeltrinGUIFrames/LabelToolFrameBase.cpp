/*
 * Builds a tool window with a toolbar on top, two lists side by side below it and a scrolled
 * property panel that takes the remaining height. The static tool table supplies the toolbar's
 * commands, and connectHandlers maps the same ids to virtual methods, so a command needs an entry
 * in both places. Binding comes after all controls exist, and the destructor runs the same list
 * again to unbind.
 */
#include "LabelToolFrameBase.h"

#include "FormBinding.h"
#include "FormParts.h"
#include "FormResources.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibar.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

// Needs no frame, so the table can be read without opening the window. Row order is the order in
// which the tools are handed to the toolbar.
const std::vector<FormTool>& LabelToolFrameBase::toolBarTools()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Separator rows have id 0 and null texts; code that walks the table must look at
    // the kind before it reads a text.
    static const std::vector<FormTool> tools = {
        {ID_LABEL_CREATE_SCREEN, "", "Icons/VeltrinLabelScreen_16x16.png", wxITEM_NORMAL, "Create new label"},
        {ID_LABEL_CREATE_WORLD, "", "Icons/VeltrinLabelWorld_16x16.png", wxITEM_NORMAL, "Create new label"},
        {ID_LABEL_CREATE_DIRECTED, "", "Icons/VeltrinLabelDirected_16x16.png", wxITEM_NORMAL,
         "Create new directed label"},
        {ID_LABEL_CREATE_DIMENSION, "", "Icons/VeltrinLabelDimension_16x16.png", wxITEM_NORMAL,
         "Create new dimension label"},
        {ID_LABEL_CREATE_SAMPLE, "", "Icons/VeltrinLabelSample_16x16.png", wxITEM_NORMAL,
         "Create new sample label"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_LABEL_REMOVE, "Remove Labels", "Icons/VeltrinLabelRemove_16x16.png", wxITEM_NORMAL,
         "Remove selected labels"},
        {ID_LABEL_CLONE, "", "Icons/VeltrinLabelClone_16x16.png", wxITEM_NORMAL, "Clone selected labels"},
        {ID_LABEL_MOVE_UP, "", "Icons/VeltrinUp_16x16.png", wxITEM_NORMAL, "Bring selected label to front"},
        {ID_LABEL_LOCK, "", "Icons/VeltrinLabelLock_16x16.png", wxITEM_CHECK, "Lock selected labels"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_LABEL_UNDO, "tool", "Icons/VeltrinUndo_16x16.png", wxITEM_NORMAL, "Undo last action"},
        {ID_LABEL_REDO, "tool", "Icons/VeltrinRedo_16x16.png", wxITEM_NORMAL, "Redo last action"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_LABEL_INSERT_TAG, "", "Icons/VeltrinTag_16x16.png", wxITEM_NORMAL, "Insert tag into label"},
        {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
        {ID_LABEL_LIBRARY, "", "Icons/VeltrinLibrary_16x16.png", wxITEM_NORMAL, "Open library"},
    };
    return tools;
}

namespace
{

// A captioned list: the caption above, the list below it taking the height.
wxListBox* addLabelToolList(wxWindow* frame, wxBoxSizer& row, const char* caption, wxStaticText*& label,
                            long listStyle, int listFlags)
{
    // Both columns are added to the row with proportion 1, so two lists share its width equally,
    // whatever their captions.
    auto* column = new wxBoxSizer(wxVERTICAL);
    label = new wxStaticText(frame, wxID_ANY, translated(caption), wxDefaultPosition, wxDefaultSize, 0,
                             "staticText");
    label->Wrap(-1);
    column->Add(label, 0, wxLEFT | wxTOP, 5);
    // The list starts with no items; its owner fills it later. Its parent is the frame, which
    // deletes it, so the returned pointer is not an owning one.
    auto* list = new wxListBox(frame, wxID_ANY, wxDefaultPosition, wxSize(-1, -1), 0, nullptr, listStyle,
                               wxDefaultValidator, "listBox");
    column->Add(list, 1, listFlags, 5);
    row.Add(column, 1, wxEXPAND, 5);
    return list;
}

} // namespace

LabelToolFrameBase::LabelToolFrameBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame")
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    m_labelToolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORZ_LAYOUT);
    // The table is static, so the pointer and length passed on stay usable after this constructor.
    const std::vector<FormTool>& tools = toolBarTools();
    addFormTools(*m_labelToolBar, tools.data(), tools.size(), 16);
    mainSizer->Add(m_labelToolBar, 0, wxEXPAND, 5);

    auto* listsRow = new wxBoxSizer(wxHORIZONTAL);
    // Sets a least height of 150 and leaves the width to be worked out from the columns. The row
    // is added with proportion 0, so extra window height goes to the properties below and not to
    // the lists.
    listsRow->SetMinSize(wxSize(-1, 150));
    // Sorting means that a row's index is not its insertion position, so a label has to be found
    // by something other than the order of adding. Extended selection allows ranges with Shift and
    // Ctrl.
    m_labelsListBox = addLabelToolList(this, *listsRow, "Labels list:", m_labelsStaticText,
                                       wxLB_EXTENDED | wxLB_SORT | wxBORDER_STATIC, wxEXPAND | wxLEFT);
    // Unsorted, so the layers keep the order in which they are added. Multiple selection toggles
    // each row by a click on it.
    m_layersListBox = addLabelToolList(this, *listsRow, "Layers list:", m_layersStaticText,
                                       wxLB_MULTIPLE | wxBORDER_STATIC, wxEXPAND | wxLEFT | wxRIGHT);
    mainSizer->Add(listsRow, 0, wxEXPAND | wxBOTTOM, 5);

    // The label's properties scroll when the window is as high as the display.
    m_labelParamsArea = formparts::scrolledArea(this, true);
    auto* areaSizer = new wxBoxSizer(wxVERTICAL);
    m_labelParamsPanel = new TorviKastelworksWidgets::TorviParamsPanel(
        m_labelParamsArea, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 6, 0, 0, 1, 5,
        "TorviParamsPanel", TorviKastelworksWidgets::ParamDescriptorGUIStyle(), {});
    areaSizer->Add(m_labelParamsPanel, 0, wxEXPAND, 5);
    // The sizer belongs to the scrolled area, so the panel keeps its full height inside while the
    // area may be lower.
    m_labelParamsArea->SetSizer(areaSizer);
    mainSizer->Add(formparts::scrolledBodyRow(this, m_labelParamsArea, &m_labelParamsScrollBar), 1, wxEXPAND,
                   5);

    SetSizer(mainSizer);
    Layout();
    // Replaces the size given to the constructor with the least size that holds the content.
    mainSizer->Fit(this);

    connectHandlers(true);
}

LabelToolFrameBase::~LabelToolFrameBase()
{
    // Runs before the wxWindow destructor deletes the children, because the last two entries
    // dereference the list boxes.
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the label tool form left handlers connected");
    wxUnusedVar(removed);
}

// The connect flag picks binding or unbinding for the one list below, which keeps the two in step.
// The count rises only for calls that report success: 2 frame events, 13 clicks, 10 updates and 2
// lists make 27 when all succeed. The destructor compares this with handlerCount, so adding an
// entry means changing that constant too.
int LabelToolFrameBase::connectHandlers(bool connect)
{
    wxEvtHandler& frame = *this;
    int count = 0;
    auto add = [&count](bool done) { count += done ? 1 : 0; };
    using Self = LabelToolFrameBase;
    // Toolbar clicks reach the frame as menu events that carry the tool's id, so the frame is the
    // source and the id picks the handler. The typed parameter makes the compiler reject an update
    // handler passed here by mistake.
    auto click = [&](int id, void (Self::*handler)(wxCommandEvent&))
    { add(bindFormHandler(connect, frame, wxEVT_MENU, handler, this, id)); };
    // Update events let a handler enable, disable or check a tool as the state changes.
    auto update = [&](int id, void (Self::*handler)(wxUpdateUIEvent&))
    { add(bindFormHandler(connect, frame, wxEVT_UPDATE_UI, handler, this, id)); };

    add(bindFormHandler(connect, frame, wxEVT_CLOSE_WINDOW, &Self::OnClose, this));
    add(bindFormHandler(connect, frame, wxEVT_KEY_DOWN, &Self::OnKeyDown, this));
    click(ID_LABEL_CREATE_SCREEN, &Self::OnCreateScreenLabel);
    update(ID_LABEL_CREATE_SCREEN, &Self::OnCreateScreenLabelUpdateUI);
    // This tool, the directed label and the library have no update entry, so the form offers no
    // hook for their state.
    click(ID_LABEL_CREATE_WORLD, &Self::OnCreateWorldLabel);
    click(ID_LABEL_CREATE_DIRECTED, &Self::OnCreateDirectedLabel);
    click(ID_LABEL_CREATE_DIMENSION, &Self::OnCreateDimensionLabel);
    update(ID_LABEL_CREATE_DIMENSION, &Self::OnCreateDimensionLabelUpdateUI);
    click(ID_LABEL_CREATE_SAMPLE, &Self::OnCreateSampleLabel);
    update(ID_LABEL_CREATE_SAMPLE, &Self::OnCreateSampleLabelUpdateUI);
    click(ID_LABEL_REMOVE, &Self::OnRemoveLabels);
    update(ID_LABEL_REMOVE, &Self::OnRemoveLabelsUpdateUI);
    click(ID_LABEL_CLONE, &Self::OnCloneLabels);
    update(ID_LABEL_CLONE, &Self::OnCloneLabelsUpdateUI);
    click(ID_LABEL_MOVE_UP, &Self::OnMoveLabelsUp);
    update(ID_LABEL_MOVE_UP, &Self::OnMoveLabelsUpUpdateUI);
    click(ID_LABEL_LOCK, &Self::OnLockLabels);
    update(ID_LABEL_LOCK, &Self::OnLockLabelsUpdateUI);
    click(ID_LABEL_UNDO, &Self::OnUndo);
    update(ID_LABEL_UNDO, &Self::OnUndoUpdateUI);
    click(ID_LABEL_REDO, &Self::OnRedo);
    update(ID_LABEL_REDO, &Self::OnRedoUpdateUI);
    click(ID_LABEL_INSERT_TAG, &Self::OnInsertTagIntoLabel);
    update(ID_LABEL_INSERT_TAG, &Self::OnInsertTagIntoLabelUpdateUI);
    click(ID_LABEL_LIBRARY, &Self::OnLibrary);
    // List selections are bound on the controls themselves and not by id on the frame, as both
    // lists were created with wxID_ANY.
    add(bindFormHandler(connect, *m_labelsListBox, wxEVT_LISTBOX, &Self::OnLabelsList, this));
    add(bindFormHandler(connect, *m_layersListBox, wxEVT_LISTBOX, &Self::OnLayersList, this));
    return count;
}

} // namespace Veltrin
