#include "interface/InterfaceId.h"
#include "interface/Task.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

TEST(InterfaceIdTest, TextFormsOfOneIdentifierAreEqual)
{
    const ci::iid_t braced("{851F2D36-F966-4ec5-9C24-251390A3B744}");
    EXPECT_EQ(braced, ci::iid_task);
    EXPECT_EQ(ci::iid_t("{851f2d36-f966-4ec5-9c24-251390a3b744}"), braced);
    EXPECT_EQ(ci::iid_t("851F2D36-F966-4ec5-9C24-251390A3B744"), braced);
    EXPECT_EQ(ci::iid_t("851F2D36F9664ec59C24251390A3B744"), braced);
    EXPECT_NE(ci::iid_t("{851F2D36-F966-4ec5-9C24-251390A3B745}"), braced);
}

TEST(InterfaceIdTest, MalformedTextIsRefused)
{
    for (const char* text : {"{851F2D36-F966-4ec5-9C24-251390A3B74}", "{851F2D36-F966-4ec5-9C24-251390A3B7G4}",
                             "851F2D36-F9664ec5-9C24-251390A3B744", ""})
    {
        try
        {
            ci::iid_t id(text);
            ADD_FAILURE() << "accepted " << text;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "invalid uuid string") << text;
        }
    }
}

// A task that answers only for its own interface.
class ProbeTask : public ci::i_task_t, public boost::enable_shared_from_this<ProbeTask>
{
public:
    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        if (iid != ci::iid_task)
            return false;
        *static_cast<boost::shared_ptr<ci::i_task_t>*>(out) = shared_from_this();
        return true;
    }
    bool doWork(const boost::shared_ptr<ci::i_unknown_t>&, const ci::ParameterMap&, const ci::DescriptorList&,
                ci::ParameterMap&, ci::DescriptorList&, ProgressCallback, std::string&) override
    {
        return true;
    }
};

TEST(InterfaceIdTest, QueryAnswersOnlyListedIdentifiers)
{
    const auto task = boost::make_shared<ProbeTask>();
    boost::shared_ptr<ci::i_task_t> asTask;
    ASSERT_TRUE(task->query_interface(ci::iid_task, &asTask));
    EXPECT_EQ(asTask.get(), task.get());

    boost::shared_ptr<ci::i_task_t> untouched;
    EXPECT_FALSE(task->query_interface(ci::iid_t("{00000000-0000-0000-0000-000000000001}"), &untouched));
    EXPECT_FALSE(untouched);
}

} // namespace
