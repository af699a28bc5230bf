/*
 * Loads a plug-in library and picks its entry point through its PiPL resources. All PIPL resources
 * are collected as raw bytes and parsed in turn; the first that parses, marks a filter, lists RGB
 * in its 'mode' and names an entry for this process's architecture decides, and its bytes and
 * properties are kept. The library stays loaded until the PluginModule is destroyed.
 */
#include "PluginModule.h"

namespace {
// Called once per PIPL resource by EnumResourceNamesA, with `param` carrying the vector to fill; a
// resource that cannot be found, loaded or locked is skipped, and TRUE keeps the enumeration
// going.
BOOL CALLBACK CollectPipl(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
    auto* out = reinterpret_cast<std::vector<std::vector<std::uint8_t>>*>(param);
    HRSRC info = FindResourceA(module, name, type);
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->emplace_back(bytes, bytes + SizeofResource(module, info));
    }
    return TRUE;
}
}  // namespace

std::vector<std::vector<std::uint8_t>> ReadPiplResources(HMODULE module) {
    std::vector<std::vector<std::uint8_t>> all;
    // A module with no PIPL resources leaves the vector empty.
    EnumResourceNamesA(module, "PIPL", &CollectPipl, reinterpret_cast<LONG_PTR>(&all));
    return all;
}

// The pointer size of this build decides which entry key is read: 8 bytes gives '8664', else
// 'wx86'.
std::uint32_t NativeEntryKey() {
    return sizeof(void*) == 8 ? Key("8664") : Key("wx86");
}

PluginModule::~PluginModule() {
    if (module_) FreeLibrary(module_);
}

bool PluginModule::Load(const std::string& path, std::string& error) {
    // After a failure further on, module_ still holds the library and the destructor frees it.
    module_ = LoadLibraryA(path.c_str());
    if (!module_) {
        error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    for (const auto& bytes : ReadPiplResources(module_)) {
        std::vector<PiplProperty> props;
        std::string why;
        // A PiPL that does not parse is passed over, not reported.
        if (!ParsePipl(bytes.data(), bytes.size(), props, why)) continue;
        bool isFilter = false, hasRgb = false;
        std::string entry;
        for (const auto& p : props) {
            // Only properties of the '8BIM' vendor decide anything.
            if (p.vendor != Key("8BIM")) continue;
            if (p.key == Key("kind") && p.data.size() >= 4 && p.data[0] == 'M' &&
                p.data[1] == 'F' && p.data[2] == 'B' && p.data[3] == '8')
                isFilter = true;
            if (p.key == Key("mode") && !p.data.empty() && (p.data[0] & 0x10)) hasRgb = true;
            // If several properties carry the native entry key, the last one's name is used.
            if (p.key == NativeEntryKey()) entry = PropertyCString(p);
        }
        if (!isFilter || !hasRgb || entry.empty()) continue;
        auto proc = reinterpret_cast<ps::PluginEntryProc>(
            reinterpret_cast<void*>(GetProcAddress(module_, entry.c_str())));
        // A PiPL that names a missing export ends the whole load, without trying later PiPLs.
        if (!proc) {
            error = "entry point " + entry + " named by the PiPL is not exported";
            return false;
        }
        entry_ = proc;
        entryName_ = entry;
        piplBytes_ = bytes;
        properties_ = std::move(props);
        return true;
    }
    error = "no PiPL describes an RGB filter for this architecture";
    return false;
}
