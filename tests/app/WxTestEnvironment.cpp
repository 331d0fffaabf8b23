// The toolkit is initialised once for the whole test program, as a console
// application: threads, event handlers and the pending-event queue need it,
// no window or display does.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace
{

class WxEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(wxInitialize()) << "the toolkit could not be initialised"; }
    void TearDown() override { wxUninitialize(); }
};

const ::testing::Environment* const wxEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace
