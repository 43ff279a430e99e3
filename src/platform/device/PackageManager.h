#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hex::device {

// Letters, digits, "." and "_", not empty: what a package id may hold.
bool IsPackageId(std::string_view id);

// The device's list of installed applications, by package name.
class PackageManager {
public:
    virtual ~PackageManager() = default;
    virtual std::vector<std::string> GetInstalledApplications() const = 0;
    // The store installed `id`; false when this device cannot install.
    virtual bool Install(const std::string& /*id*/) { return false; }
};

// A list given by a setting: none on a desktop.
class ListedPackageManager : public PackageManager {
public:
    explicit ListedPackageManager(std::vector<std::string> installed)
        : packages(std::move(installed)) {}
    std::vector<std::string> GetInstalledApplications() const override { return packages; }

private:
    std::vector<std::string> packages;
};

// The simulated device's apps: those given at start, and those installed from the store sheet,
// which are kept in the data folder for later runs. The kept list is read afresh on every
// call, so a test can install an app from outside.
class SimulatedPackageManager : public PackageManager {
public:
    static constexpr std::string_view kFileName = "installed-packages.json";

    SimulatedPackageManager(std::vector<std::string> atStart, std::filesystem::path dataFolder);
    std::vector<std::string> GetInstalledApplications() const override;
    bool Install(const std::string& id) override;

private:
    std::vector<std::string> Kept() const;

    std::vector<std::string> given;
    std::filesystem::path path;
};

} // namespace hex::device
