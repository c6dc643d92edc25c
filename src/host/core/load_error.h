#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

// One thing wrong with a file a loader read: where it is (the file, and the
// object and the field when the problem has them) and what is wrong.
struct LoadError {
    std::string file;
    std::string object;
    std::string field;
    std::string message;

    // "file: object 'b1', field 'at': message", or "file: message" without a place.
    std::string ToString() const;
};

// Every problem a load found, in the order it found them. A load with any
// problem builds nothing.
class LoadErrors {
public:
    LoadErrors() = default;
    // The file that Add(object, field, message) speaks of.
    explicit LoadErrors(std::string file) : file_(std::move(file)) {}

    void Add(std::string object, std::string field, std::string message);
    void Add(LoadError error) { errors_.push_back(std::move(error)); }
    bool Empty() const { return errors_.empty(); }
    std::size_t Count() const { return errors_.size(); }
    const std::vector<LoadError>& All() const { return errors_; }
    const std::string& File() const { return file_; }
    // Every error on its own line.
    std::string ToString() const;

private:
    std::string file_;
    std::vector<LoadError> errors_;
};

}  // namespace host
