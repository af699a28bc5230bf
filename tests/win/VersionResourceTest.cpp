// The built library's version resource carries the project version
// (VELMORA_VERSION, from the top-level CMakeLists.txt), in the fixed numbers
// the system's file properties show and in the strings installers read.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestPaths.h"

namespace {
// Reads one string from the 040904b0 table of the version block; a failed lookup or null value
// yields "<missing>", so an absent entry shows up in the failure message.
std::string StringValue(std::vector<char>& info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string key = std::string("\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        !value)
        return "<missing>";
    // The returned length may include the terminating NUL; one trailing NUL is trimmed so a value
    // such as "1.2.3" plus NUL compares equal to "1.2.3".
    return std::string(value, length > 0 && value[length - 1] == '\0' ? length - 1 : length);
}

TEST(VersionResource, MatchesTheProjectVersion) {
    const std::string path = PluginPath();
    DWORD ignored = 0;
    // Zero means the file has no version resource or could not be read; the handle out-parameter
    // is unused.
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource in " << path;
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_NE(fixed, nullptr);
    char numbers[64];
    // Only three parts are compared: dwFileVersionMS 0x00010002 and LS 0x00030000 print "1.2.3";
    // the low word of LS is not checked here.
    std::snprintf(numbers, sizeof numbers, "%u.%u.%u", unsigned(HIWORD(fixed->dwFileVersionMS)),
                  unsigned(LOWORD(fixed->dwFileVersionMS)),
                  unsigned(HIWORD(fixed->dwFileVersionLS)));
    EXPECT_EQ(numbers, std::string(VELMORA_VERSION));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));

    EXPECT_EQ(StringValue(info, "FileVersion"), VELMORA_VERSION);
    EXPECT_EQ(StringValue(info, "ProductVersion"), VELMORA_VERSION);
    EXPECT_EQ(StringValue(info, "OriginalFilename"), "XVelmora.8bf");
}
}  // namespace
