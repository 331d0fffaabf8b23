#pragma once

class wxGLCanvas;

namespace ci::test
{

// The GL canvas of the test process: a shown frame with a canvas whose
// compatibility-profile context is current for every test. Created by a
// GuiTestEnvironment constructed with GuiTestEnvironment::GLCanvas::shown;
// throws std::logic_error in an executable without one.
wxGLCanvas& testCanvas();

} // namespace ci::test
