// Every Windows test starts with the real pointer in the screen's far
// corner. Tests that post button messages would otherwise also get the mouse
// moves of a pointer that an earlier program left over their windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "MessagePump.h"

namespace {
class PointerParking : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        PumpMessages(0);
    }
};

// Registered before main runs the tests.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerParking);
    return true;
}();
}  // namespace
