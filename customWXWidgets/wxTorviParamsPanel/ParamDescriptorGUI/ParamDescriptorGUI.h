#pragma once

#include "parameter/ParameterMap.h"

#include <boost/any.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/event.h>

#include <string>

class wxGridBagSizer;
class wxPoint;
class wxWindow;

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class ControlsCreator;
struct ParamDescriptorGUIStyle;

// The control of one descriptor in a parameter panel: it keeps a copy of the
// descriptor, lays its widgets out in the panel's grid (createGUI), shows the
// value the panel gives it (set), hands the panel the value it holds (get) and
// reports every edit with the descriptor's "bind" (changed).
//
// This base is also the control of descriptors that no control shows: it
// makes no widget, occupies no cell and carries its value through unchanged.
// The widgets a control makes belong to the panel window (wx destroys them);
// the control keeps plain pointers to them.
class ParamDescriptorGUI : public wxEvtHandler
{
public:
    // Called with the descriptor's "bind" after every edit.
    using ChangedCallback = boost::function<void(const std::string&)>;
    // Called with the "bind" and the control when a control's own button is
    // pressed; may be empty.
    using ButtonCallback = boost::function<void(const std::string&, ParamDescriptorGUI*)>;

    // `descriptorChoice` is 1 when the descriptor is one of several
    // alternatives of its bind (the panel then puts a type choice after the
    // label), -1 otherwise. Creates no window.
    ParamDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                       const ButtonCallback& buttonCallback, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                       int descriptorChoice);
    ~ParamDescriptorGUI() override;
    ParamDescriptorGUI(const ParamDescriptorGUI&) = delete;
    ParamDescriptorGUI& operator=(const ParamDescriptorGUI&) = delete;

    // The value the control holds; the panel reads it after set and after
    // every changed.
    virtual const boost::any& get() const;
    // Replaces a value the control cannot show by the descriptor's "default"
    // in the control's value type; the base keeps every value.
    virtual void checkValue(boost::any& value) const;
    // Shows a value. Controls check a copy, show it, then keep it.
    virtual void set(const boost::any& value);
    // Position of the control's first widget (its label as a rule); left
    // unchanged by a control without widgets.
    virtual void getTopLeftCorner(wxPoint& corner) const;
    // The widget that takes input; null without one.
    virtual wxWindow* getMainWidget() const;
    virtual void enableInputs(bool enable);
    // Shows that there is nothing to show (the owner has no object selected):
    // an empty field, a cleared box. The value held stays and nothing is
    // reported; the next set shows a value again. The base has nothing to clear.
    virtual void showNoValue();
    // Focuses the main widget and selects its content.
    virtual void selectInputContent(bool select);
    // Closes popups and sub-dialogs the control opened.
    virtual void closeChildWindows();
    virtual bool hasSubDlgOpen() const;
    // Makes the widgets in `sizer` from cell (row, col) on and records the
    // cells taken (getRows, getCols). The base makes nothing and takes none.
    virtual void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                           int col);
    // Reports an edit: the changed callback with the descriptor's "bind" (a
    // wide bind as UTF-8). Controls store the widgets' value first. Without a
    // callback (controls made only to check values) nothing is reported.
    virtual void changed();

    // Stores the factory that made the control; called before createGUI.
    void init(ControlsCreator* creator);
    ControlsCreator* getControlsCreator() const { return m_pControlsCreator; }
    // The panel hosting the control: the creator's parent window, null before init.
    wxWindow* getParentPanel() const;

    const ci::ParameterMap& getDescriptor() const { return m_descriptor; }
    // Grid cells taken by createGUI; 0 until it ran.
    int getRows() const { return m_iRows; }
    int getCols() const { return m_iCols; }
    int getDescriptorChoice() const { return m_iDescriptorChoice; }
    // Whether the main widget is one of the themed custom widgets.
    bool isCustomWidget() const { return m_bCustomWidget; }

    // While true, controls make the themed custom widgets wherever a theme is
    // available. Set by the application before it builds its main window's
    // panels; GUI thread only.
    static bool m_bUseCustomControls;

protected:
    ci::ParameterMap m_descriptor;
    ChangedCallback m_changedCallback;
    ButtonCallback m_buttonCallback;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    int m_iRows = 0;
    int m_iCols = 0;
    int m_iDescriptorChoice;
    boost::any m_value;
    ControlsCreator* m_pControlsCreator = nullptr;
    bool m_bCustomWidget = false;
};

} // namespace TorviKastelworksWidgets
