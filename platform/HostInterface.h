// Binary declarations of the filter plug-in interface that image editors offer
// to .8bf libraries: the parameter block, its callback tables, the about record,
// selectors and result codes. Written from the published binary layout; it must
// stay byte compatible with real hosts on x86 and x64.
//
// Layout rules that hosts rely on:
//  - FilterRecord is packed to 4 bytes. On x64 that puts pointers on 4-byte
//    boundaries (abortProc at 4, not 8); natural alignment would shift every
//    field after serialNumber.
//  - The callback tables, AboutRecord and PlatformData keep natural alignment.
//  - Rectangles are 16-bit, top/left/bottom/right, bottom and right exclusive.
//
// This header is portable: on Linux the same layout as the x64 library results
// (int32_t everywhere, pointers 8 bytes), so native code and tests share it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ps {

using int16 = std::int16_t;
using int32 = std::int32_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using Boolean = unsigned char;  // non-zero is true; returned in AL only
using OSErr = int16;
using Fixed = int32;    // 16.16; 1.0 is 0x00010000
using OSType = uint32;  // four-char code, big-endian character value
using Handle = char**;  // opaque host token; use lockProc to reach the data
using Ptr = char*;

constexpr Fixed kFixedOne = 0x00010000;

// Host callbacks use the C convention; __cdecl only matters on x86.
#if defined(_WIN32) && !defined(_WIN64)
#define PS_CALLBACK __cdecl
#else
#define PS_CALLBACK
#endif

constexpr OSType FourCC(char a, char b, char c, char d) {
    return (OSType(std::uint8_t(a)) << 24) | (OSType(std::uint8_t(b)) << 16) |
           (OSType(std::uint8_t(c)) << 8) | OSType(std::uint8_t(d));
}

struct Point {
    int16 v;  // vertical first
    int16 h;
};

struct Rect {
    int16 top;
    int16 left;
    int16 bottom;
    int16 right;
};

struct RGBColor {
    uint16 red;
    uint16 green;
    uint16 blue;
};

using FilterColor = unsigned char[4];

struct PlugInMonitor {
    Fixed gamma, redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY, ambient;
};

struct PlatformData {
    void* hwnd;  // the host's main window (HWND)
};

using TestAbortProc = Boolean(PS_CALLBACK*)();
using ProgressProc = void(PS_CALLBACK*)(int32 done, int32 total);
using AdvanceStateProc = OSErr(PS_CALLBACK*)();

using NewPIHandleProc = Handle(PS_CALLBACK*)(int32 size);
using DisposePIHandleProc = void(PS_CALLBACK*)(Handle h);
using GetPIHandleSizeProc = int32(PS_CALLBACK*)(Handle h);
using SetPIHandleSizeProc = OSErr(PS_CALLBACK*)(Handle h, int32 newSize);
using LockPIHandleProc = Ptr(PS_CALLBACK*)(Handle h, Boolean moveHigh);
using UnlockPIHandleProc = void(PS_CALLBACK*)(Handle h);
using RecoverSpaceProc = void(PS_CALLBACK*)(int32 size);
using DisposeRegularHandleProc = void(PS_CALLBACK*)(Handle h);

// Natural alignment. numHandleProcs counts the routine pointers the host filled,
// newProc being routine 1.
struct HandleProcs {
    int16 handleProcsVersion;
    int16 numHandleProcs;
    NewPIHandleProc newProc;
    DisposePIHandleProc disposeProc;
    GetPIHandleSizeProc getSizeProc;
    SetPIHandleSizeProc setSizeProc;
    LockPIHandleProc lockProc;
    UnlockPIHandleProc unlockProc;
    RecoverSpaceProc recoverSpaceProc;
    DisposeRegularHandleProc disposeRegularHandleProc;
};

// 1-based routine numbers within HandleProcs, for the numHandleProcs check.
enum HandleRoutine : int16 {
    kNewProc = 1,
    kDisposeProc,
    kGetSizeProc,
    kSetSizeProc,
    kLockProc,
    kUnlockProc,
    kRecoverSpaceProc,
    kDisposeRegularHandleProc,
};

// Record handed with the About selector instead of a FilterRecord.
struct AboutRecord {
    PlatformData* platformData;
    void* sSPBasic;
    void* plugInRef;
    char reserved[244];
};

#pragma pack(push, 4)
struct FilterRecord {
    int32 serialNumber;
    TestAbortProc abortProc;
    ProgressProc progressProc;
    Handle parameters;
    Point imageSize;
    int16 planes;
    Rect filterRect;
    RGBColor background;
    RGBColor foreground;
    int32 maxSpace;
    int32 bufferSpace;
    Rect inRect;
    int16 inLoPlane;
    int16 inHiPlane;
    Rect outRect;
    int16 outLoPlane;
    int16 outHiPlane;
    void* inData;
    int32 inRowBytes;
    void* outData;
    int32 outRowBytes;
    Boolean isFloating;
    Boolean haveMask;
    Boolean autoMask;
    Rect maskRect;
    void* maskData;
    int32 maskRowBytes;
    FilterColor backColor;
    FilterColor foreColor;
    OSType hostSig;
    void* hostProc;
    int16 imageMode;
    Fixed imageHRes;
    Fixed imageVRes;
    Point floatCoord;
    Point wholeSize;
    PlugInMonitor monitor;
    PlatformData* platformData;
    void* bufferProcs;
    void* resourceProcs;
    void* processEvent;
    void* displayPixels;
    HandleProcs* handleProcs;
    Boolean supportsDummyChannels;
    Boolean supportsAlternateLayouts;
    int16 wantLayout;
    int16 filterCase;
    int16 dummyPlaneValue;
    void* premiereHook;
    AdvanceStateProc advanceState;
    Boolean supportsAbsolute;
    Boolean wantsAbsolute;
    void* getPropertyObsolete;
    Boolean cannotUndo;
    Boolean supportsPadding;
    int16 inputPadding;
    int16 outputPadding;
    int16 maskPadding;
    char samplingSupport;  // 0 ignores rates, 1 integer rates, 2 fractional
    char reservedByte;
    Fixed inputRate;
    Fixed maskRate;
    void* colorServices;
    int16 inLayerPlanes;
    int16 inTransparencyMask;
    int16 inLayerMasks;
    int16 inInvertedLayerMasks;
    int16 inNonLayerPlanes;
    int16 outLayerPlanes;
    int16 outTransparencyMask;
    int16 outLayerMasks;
    int16 outInvertedLayerMasks;
    int16 outNonLayerPlanes;
    int16 absLayerPlanes;
    int16 absTransparencyMask;
    int16 absLayerMasks;
    int16 absInvertedLayerMasks;
    int16 absNonLayerPlanes;
    int16 inPreDummyPlanes;
    int16 inPostDummyPlanes;
    int16 outPreDummyPlanes;
    int16 outPostDummyPlanes;
    int32 inColumnBytes;
    int32 inPlaneBytes;
    int32 outColumnBytes;
    int32 outPlaneBytes;
    void* imageServicesProcs;
    void* propertyProcs;
    int16 inTileHeight;
    int16 inTileWidth;
    Point inTileOrigin;
    int16 absTileHeight;
    int16 absTileWidth;
    Point absTileOrigin;
    int16 outTileHeight;
    int16 outTileWidth;
    Point outTileOrigin;
    int16 maskTileHeight;
    int16 maskTileWidth;
    Point maskTileOrigin;
    void* descriptorParameters;
    unsigned char* errorString;  // host-owned 256-byte Pascal string buffer, may be null
    void* channelPortProcs;
    void* documentInfo;
    void* sSPBasic;
    void* plugInRef;
    int32 depth;
    Handle iCCprofileData;
    int32 iCCprofileSize;
    int32 canUseICCProfiles;
    // Hosts disagree on anything after canUseICCProfiles; the plug-in never
    // touches it. The reserve keeps host allocations at least this large.
    char reserved[54];
};
#pragma pack(pop)

// Selectors (int16).
enum Selector : int16 {
    kSelectorAbout = 0,
    kSelectorParameters = 1,
    kSelectorPrepare = 2,
    kSelectorStart = 3,
    kSelectorContinue = 4,
    kSelectorFinish = 5,
};

// Result codes (int16).
constexpr OSErr noErr = 0;
constexpr OSErr userCanceledErr = -128;
constexpr OSErr memFullErr = -108;
constexpr OSErr nilHandleErr = -109;
constexpr OSErr paramErr = -50;
constexpr OSErr filterBadParameters = -30100;
constexpr OSErr filterBadMode = -30101;
constexpr OSErr errPlugInHostInsufficient = -30900;
constexpr OSErr errReportString = -30904;
constexpr OSErr kGenericFailure = -1;

// Entry point signature: selector, FilterRecord (AboutRecord for About), the
// host's pointer-sized data word, the result word.
using PluginEntryProc = void(PS_CALLBACK*)(int16 selector, void* record, std::intptr_t* data,
                                           int16* result);

}  // namespace ps
