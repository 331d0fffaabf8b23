#pragma once

// Builds the 3D window in the 2D window's order with its own tab pages: the
// 3D subclasses of the five tabs and the 3D structure tab, inserted between
// the Areas and Boundary tabs; then the 3D tab's theming and layout, and the
// bindings of the window's section handling.

#include "MainFrameInitializer.h"

namespace Veltrin
{

class MainFrame3D;

class MainFrameInitializer3D : public MainFrameInitializer
{
public:
    explicit MainFrameInitializer3D(MainFrame3D& frame);

protected:
    void initAui() override;
    void initLayout() override;
    void initPanels(const boost::shared_ptr<ReportTagFactory>& factory) override;
    void initConnect() override;
    void createPanels() override;

private:
    MainFrame3D& frame3D() const;
};

} // namespace Veltrin
