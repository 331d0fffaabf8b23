#pragma once

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class wxRect;
class wxWindow;

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;
class TorviParamsPanel;

// A window that edits a descriptor list and its parameter map in a parameter
// panel it owns (as a child window); the two parameter dialogs. Every
// operation goes to the panel.
class TorviParamsWindow
{
public:
    virtual ~TorviParamsWindow() = default;

    virtual const std::vector<ci::ParameterMap>& getDescriptors() const = 0;
    virtual void setParamsChangedCallback(const boost::function0<void>& callback) = 0;
    virtual void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager) = 0;
    virtual void setParameters(const ci::ParameterMap& parameters) = 0;
    // The whole map, not only the changed keys.
    virtual const ci::ParameterMap& getParameters() const = 0;
    virtual bool showParameter(const std::vector<std::string>& path) = 0;
    virtual wxWindow* getParameterMainWidget(const std::vector<std::string>& path) const = 0;
    TorviParamsPanel* getParamsPanel() const { return m_pParamsPanel; }
    virtual void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout) = 0;
    virtual void closeChildWindows() = 0;
    // Gives the window `rect` on screen and keeps it there while a window
    // manager places the window as it shows.
    virtual void place(const wxRect& rect) = 0;

protected:
    TorviParamsWindow() = default;
    TorviParamsWindow(const TorviParamsWindow&) = delete;
    TorviParamsWindow& operator=(const TorviParamsWindow&) = delete;

    TorviParamsPanel* m_pParamsPanel = nullptr;
};

} // namespace TorviKastelworksWidgets
