#pragma once

#include <boost/shared_ptr.hpp>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// A window that themes its own children: initWindowChildren hands it the
// layout instead of descending into it.
class GraphicLayoutReceiver
{
public:
    virtual void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout) = 0;

protected:
    ~GraphicLayoutReceiver() = default;
};

} // namespace TorviKastelworksWidgets
