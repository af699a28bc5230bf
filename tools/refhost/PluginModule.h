// PluginModule: a .8bf loaded the way hosts load it. The entry point is found
// through the library's PiPL: a filter ('8BFM') whose 'mode' includes RGB,
// taking the entry name from the key of this process's architecture.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "HostInterface.h"
#include "PiplReader.h"

class PluginModule {
public:
    PluginModule() = default;
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    bool Load(const std::string& path, std::string& error);

    HMODULE Module() const { return module_; }
    ps::PluginEntryProc Entry() const { return entry_; }
    const std::string& EntryName() const { return entryName_; }
    const std::vector<std::uint8_t>& PiplBytes() const { return piplBytes_; }
    const std::vector<PiplProperty>& Properties() const { return properties_; }

private:
    HMODULE module_ = nullptr;
    ps::PluginEntryProc entry_ = nullptr;
    std::string entryName_;
    std::vector<std::uint8_t> piplBytes_;
    std::vector<PiplProperty> properties_;
};

// Every PiPL resource of a module, as raw bytes.
std::vector<std::vector<std::uint8_t>> ReadPiplResources(HMODULE module);

// The entry key hosts read for their own architecture: 'wx86' or '8664'.
std::uint32_t NativeEntryKey();
