#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "host/platform/files.h"

namespace host {

// Stored preferences: integers and strings by key. A key holds one type; asking
// for the other type gives the default.
class IPrefs {
public:
    virtual ~IPrefs() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Writes the values out where the store keeps them.
    virtual bool Save(std::string* error = nullptr) = 0;
};

using PrefValue = std::variant<int, std::string>;
using PrefTable = std::map<std::string, PrefValue, std::less<>>;

// Preferences that live only as long as the object: for headless runs and tests.
class MemoryPrefs : public IPrefs {
public:
    MemoryPrefs() = default;
    explicit MemoryPrefs(PrefTable values) : values_(std::move(values)) {}

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    bool Save(std::string* error = nullptr) override;

    const PrefTable& Values() const { return values_; }

protected:
    PrefTable values_;
};

// Preferences kept in a text file of the data folder (format: prefs_text.h).
// A file that cannot be read or parsed counts as empty and stays untouched
// until the next successful Save, which first keeps it as
// "<name>.damaged-<UTC time>".
class FilePrefs final : public MemoryPrefs {
public:
    explicit FilePrefs(Files folder, std::string fileName = "prefs.txt");

    // Why the file was not loaded ("prefs.txt:3: ..."); empty when it was, or
    // when there was none yet.
    const std::string& LoadError() const { return loadError_; }

    bool Save(std::string* error = nullptr) override;

private:
    Files folder_;
    std::string fileName_;
    std::string loadError_;
    bool keepDamaged_ = false;
};

}  // namespace host
