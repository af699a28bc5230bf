// Pins the binary layout of the host interface: hosts read and write these
// offsets whatever our compiler thinks. Runs in every tree; the native build
// has the x64 layout (LP64 and LLP64 agree here: no `long` is used).
#include <gtest/gtest.h>

#include <cstddef>

#include "HostInterface.h"

namespace {
using ps::FilterRecord;

// One row of the expected layout: the offset measured in this build, and the offsets hosts use in
// 32-bit and 64-bit processes. The name is only for the failure message.
struct FieldOffset {
    const char* name;
    std::size_t actual;
    std::size_t x86;
    std::size_t x64;
};

// The field's own name, stringised, labels the row. offsetof gives a defined result only for
// standard-layout types, so the structures must stay standard-layout.
#define FIELD(type, field, o86, o64) \
    { #field, offsetof(type, field), o86, o64 }

// The expected column is chosen by pointer size, and any build whose pointers are not eight bytes
// is checked against the 32-bit column.
constexpr bool k64 = sizeof(void*) == 8;

// In the 64-bit column, abortProc, progressProc and parameters step by eight bytes from offset 4
// (4, 12, 20), so this record has no padding to eight-byte boundaries. Gaps also follow the sizes
// pinned in the next test: monitor to platformData is 40 bytes in both columns, the size of
// PlugInMonitor, and filterRect to background is 8, the size of Rect.
TEST(HostInterfaceLayout, FilterRecordFieldsSitWhereHostsPutThem) {
    const FieldOffset fields[] = {
        FIELD(FilterRecord, serialNumber, 0, 0),
        FIELD(FilterRecord, abortProc, 4, 4),
        FIELD(FilterRecord, progressProc, 8, 12),
        FIELD(FilterRecord, parameters, 12, 20),
        FIELD(FilterRecord, imageSize, 16, 28),
        FIELD(FilterRecord, planes, 20, 32),
        FIELD(FilterRecord, filterRect, 22, 34),
        FIELD(FilterRecord, background, 30, 42),
        FIELD(FilterRecord, foreground, 36, 48),
        FIELD(FilterRecord, maxSpace, 44, 56),
        FIELD(FilterRecord, bufferSpace, 48, 60),
        FIELD(FilterRecord, inRect, 52, 64),
        FIELD(FilterRecord, inLoPlane, 60, 72),
        FIELD(FilterRecord, inHiPlane, 62, 74),
        FIELD(FilterRecord, outRect, 64, 76),
        FIELD(FilterRecord, outLoPlane, 72, 84),
        FIELD(FilterRecord, outHiPlane, 74, 86),
        FIELD(FilterRecord, inData, 76, 88),
        FIELD(FilterRecord, inRowBytes, 80, 96),
        FIELD(FilterRecord, outData, 84, 100),
        FIELD(FilterRecord, outRowBytes, 88, 108),
        FIELD(FilterRecord, isFloating, 92, 112),
        FIELD(FilterRecord, haveMask, 93, 113),
        FIELD(FilterRecord, autoMask, 94, 114),
        FIELD(FilterRecord, maskRect, 96, 116),
        FIELD(FilterRecord, maskData, 104, 124),
        FIELD(FilterRecord, maskRowBytes, 108, 132),
        FIELD(FilterRecord, backColor, 112, 136),
        FIELD(FilterRecord, foreColor, 116, 140),
        FIELD(FilterRecord, hostSig, 120, 144),
        FIELD(FilterRecord, hostProc, 124, 148),
        FIELD(FilterRecord, imageMode, 128, 156),
        FIELD(FilterRecord, imageHRes, 132, 160),
        FIELD(FilterRecord, imageVRes, 136, 164),
        FIELD(FilterRecord, floatCoord, 140, 168),
        FIELD(FilterRecord, wholeSize, 144, 172),
        FIELD(FilterRecord, monitor, 148, 176),
        FIELD(FilterRecord, platformData, 188, 216),
        FIELD(FilterRecord, bufferProcs, 192, 224),
        FIELD(FilterRecord, resourceProcs, 196, 232),
        FIELD(FilterRecord, processEvent, 200, 240),
        FIELD(FilterRecord, displayPixels, 204, 248),
        FIELD(FilterRecord, handleProcs, 208, 256),
        FIELD(FilterRecord, supportsDummyChannels, 212, 264),
        FIELD(FilterRecord, supportsAlternateLayouts, 213, 265),
        FIELD(FilterRecord, wantLayout, 214, 266),
        FIELD(FilterRecord, filterCase, 216, 268),
        FIELD(FilterRecord, dummyPlaneValue, 218, 270),
        FIELD(FilterRecord, premiereHook, 220, 272),
        FIELD(FilterRecord, advanceState, 224, 280),
        FIELD(FilterRecord, supportsAbsolute, 228, 288),
        FIELD(FilterRecord, wantsAbsolute, 229, 289),
        FIELD(FilterRecord, getPropertyObsolete, 232, 292),
        FIELD(FilterRecord, cannotUndo, 236, 300),
        FIELD(FilterRecord, supportsPadding, 237, 301),
        FIELD(FilterRecord, inputPadding, 238, 302),
        FIELD(FilterRecord, outputPadding, 240, 304),
        FIELD(FilterRecord, maskPadding, 242, 306),
        FIELD(FilterRecord, samplingSupport, 244, 308),
        FIELD(FilterRecord, reservedByte, 245, 309),
        FIELD(FilterRecord, inputRate, 248, 312),
        FIELD(FilterRecord, maskRate, 252, 316),
        FIELD(FilterRecord, colorServices, 256, 320),
        FIELD(FilterRecord, inLayerPlanes, 260, 328),
        FIELD(FilterRecord, inTransparencyMask, 262, 330),
        FIELD(FilterRecord, inNonLayerPlanes, 268, 336),
        FIELD(FilterRecord, outPostDummyPlanes, 296, 364),
        FIELD(FilterRecord, inColumnBytes, 300, 368),
        FIELD(FilterRecord, outPlaneBytes, 312, 380),
        FIELD(FilterRecord, imageServicesProcs, 316, 384),
        FIELD(FilterRecord, propertyProcs, 320, 392),
        FIELD(FilterRecord, inTileHeight, 324, 400),
        FIELD(FilterRecord, maskTileOrigin, 352, 428),
        FIELD(FilterRecord, descriptorParameters, 356, 432),
        FIELD(FilterRecord, errorString, 360, 440),
        FIELD(FilterRecord, channelPortProcs, 364, 448),
        FIELD(FilterRecord, documentInfo, 368, 456),
        FIELD(FilterRecord, sSPBasic, 372, 464),
        FIELD(FilterRecord, plugInRef, 376, 472),
        FIELD(FilterRecord, depth, 380, 480),
        FIELD(FilterRecord, iCCprofileData, 384, 484),
        FIELD(FilterRecord, iCCprofileSize, 388, 492),
        FIELD(FilterRecord, canUseICCProfiles, 392, 496),
    };
    // EXPECT_EQ goes on after a mismatch, so one run reports every field that moved, each named by
    // the streamed field name.
    for (const auto& f : fields) EXPECT_EQ(f.actual, k64 ? f.x64 : f.x86) << f.name;
    // The total size also catches a change after the last listed field or in trailing padding.
    EXPECT_EQ(sizeof(FilterRecord), k64 ? 556u : 452u);
}

// These tables, unlike FilterRecord, keep their fields aligned. After the two two-byte fields at 0
// and 2, newProc sits at 4 in 32-bit builds but at 8 in 64-bit builds.
TEST(HostInterfaceLayout, TablesKeepNaturalAlignment) {
    using ps::HandleProcs;
    const FieldOffset fields[] = {
        FIELD(HandleProcs, handleProcsVersion, 0, 0),
        FIELD(HandleProcs, numHandleProcs, 2, 2),
        FIELD(HandleProcs, newProc, 4, 8),
        FIELD(HandleProcs, disposeProc, 8, 16),
        FIELD(HandleProcs, getSizeProc, 12, 24),
        FIELD(HandleProcs, setSizeProc, 16, 32),
        FIELD(HandleProcs, lockProc, 20, 40),
        FIELD(HandleProcs, unlockProc, 24, 48),
        FIELD(HandleProcs, recoverSpaceProc, 28, 56),
        FIELD(HandleProcs, disposeRegularHandleProc, 32, 64),
        FIELD(ps::AboutRecord, platformData, 0, 0),
        FIELD(ps::AboutRecord, sSPBasic, 4, 8),
        FIELD(ps::AboutRecord, plugInRef, 8, 16),
        FIELD(ps::AboutRecord, reserved, 12, 24),
    };
    for (const auto& f : fields) EXPECT_EQ(f.actual, k64 ? f.x64 : f.x86) << f.name;
    // Eight pointer-sized entries from offset 8 end at 72 in 64-bit builds. In 32-bit builds they
    // run from offset 4 and end at 36.
    EXPECT_EQ(sizeof(HandleProcs), k64 ? 72u : 36u);
    EXPECT_EQ(sizeof(ps::AboutRecord), k64 ? 272u : 256u);
    // The platform data is expected to be exactly one pointer wide in either build.
    EXPECT_EQ(sizeof(ps::PlatformData), sizeof(void*));
    EXPECT_EQ(sizeof(ps::Rect), 8u);
    EXPECT_EQ(sizeof(ps::Point), 4u);
    EXPECT_EQ(sizeof(ps::RGBColor), 6u);
    EXPECT_EQ(sizeof(ps::PlugInMonitor), 40u);
}

TEST(HostInterfaceLayout, FourCharCodesReadBigEndian) {
    // The expected value holds the four characters' codes in order from the most significant byte
    // down, so the first character is the high byte.
    EXPECT_EQ(ps::FourCC('8', 'B', 'I', 'M'), 0x3842494Du);
}
}  // namespace
