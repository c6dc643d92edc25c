#pragma once

#include <string>
#include <vector>

namespace annelid {

// One thing wrong with a level file: where it is (the file, the object id and
// the field, when the problem has one) and what is wrong.
struct LevelError {
    std::string file;
    std::string object;
    std::string field;
    std::string message;

    // "file: object 'b1', field 'at': message"
    std::string ToString() const;
};

// The errors of one file, all of them, in the order they were found.
class LevelErrors {
public:
    explicit LevelErrors(std::string file) : file_(std::move(file)) {}

    void Add(std::string object, std::string field, std::string message);
    bool Empty() const { return errors_.empty(); }
    size_t Count() const { return errors_.size(); }
    const std::vector<LevelError>& All() const { return errors_; }
    const std::string& File() const { return file_; }
    // Every error on its own line.
    std::string ToString() const;

private:
    std::string file_;
    std::vector<LevelError> errors_;
};

}  // namespace annelid
