// A fresh folder under the system's temporary directory for one test, removed with all its
// contents afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velorin_app_XXXXXX");
        char* made = ::mkdtemp(pattern.data());
        if (made) path = made;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }

    bool Made() const { return !path.empty(); }
    std::string Path(const std::string& name) const { return (path / name).string(); }

    /// Names of everything in the folder, so a test can see stray temporary files.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path;
};
