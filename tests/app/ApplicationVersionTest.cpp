/*
 * Pins the version text and checks how the system information map is filled, first without a
 * graphics device and then with one. Both calls work on the same map, so the second also shows
 * that earlier entries survive.
 */
#include "ApplicationVersion.h"

#include "rendering/DeviceInfoOGL.h"

#include <gtest/gtest.h>

namespace
{

using TorviKastelworksWidgets::ApplicationVersion;

TEST(ApplicationVersionTest, VersionText)
{
    EXPECT_EQ(TorviKastelworksWidgets::versionText(ApplicationVersion{}), "4.0.5 b831 64bit");
    EXPECT_STREQ(TorviKastelworksWidgets::buildDate, "03/04/2019");
}

TEST(ApplicationVersionTest, SystemInformationGainsTheDeviceKeysOnceTheyExist)
{
    std::map<std::string, std::string> info{{"kept", "yes"}, {"version", "old"}};
    TorviKastelworksWidgets::systemInformation(ApplicationVersion{}, nullptr, info);
    // Two entries go in: "version" is overwritten, "kept" stays and "os" is new, which makes
    // three.
    EXPECT_EQ(info.size(), 3u);
    EXPECT_EQ(info["version"], "4.0.5 b831 64bit");
    EXPECT_FALSE(info["os"].empty());
    EXPECT_EQ(info["kept"], "yes");

    ci::DeviceInfoOGL device;
    device.m_strVendor = "Mesa";
    device.m_strRenderer = "llvmpipe";
    device.m_strVersion = "4.5";
    TorviKastelworksWidgets::systemInformation(ApplicationVersion{}, &device, info);
    EXPECT_EQ(info.size(), 6u);
    EXPECT_EQ(info["ogl_vendor"], "Mesa");
    EXPECT_EQ(info["ogl_renderer"], "llvmpipe");
    EXPECT_EQ(info["ogl_version"], "4.5");
}

} // namespace
