#pragma once

#include <string>
#include <vector>

namespace hex::device {

// The device's list of installed applications, by package name.
class PackageManager {
public:
    virtual ~PackageManager() = default;
    virtual std::vector<std::string> GetInstalledApplications() const = 0;
};

// A list given by a setting: the simulated device's, or none on a desktop.
class ListedPackageManager : public PackageManager {
public:
    explicit ListedPackageManager(std::vector<std::string> installed)
        : packages(std::move(installed)) {}
    std::vector<std::string> GetInstalledApplications() const override { return packages; }

private:
    std::vector<std::string> packages;
};

} // namespace hex::device
